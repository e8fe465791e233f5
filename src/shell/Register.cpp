/*
 * Hands the component types of the shell to the engine's registry and turns the start-up choice of
 * hub or single game into the text flag.
 */
#include "shell/Register.h"

#include "shell/AllGamesMainPanel.h"
#include "shell/AntiAddictionCol.h"
#include "shell/ClearData.h"
#include "shell/InfinityScrollbar.h"
#include "shell/LimitTimeMgr.h"
#include "shell/LoadGame.h"
#include "shell/MainSceneGameLoder.h"
#include "shell/MainUIPanelTest.h"
#include "shell/ScrollbarDemo.h"
#include "shell/SingletonExample.h"
#include "shell/SmallComponents.h"
#include "shell/UIHandle.h"

namespace pa::shell {

// The using-declaration hides this function's own name inside the body, so the calls below reach
// the engine's template. A new shell component needs its own line here.
void Register() {
    using engine::Components::Register;
    Register<LoadGame>();
    Register<MainUIPanelTest>();
    Register<AllGamesMainPanel>();
    Register<MainSceneGameLoder>();
    Register<ClearData>();
    Register<LimitTimeMgr>();
    Register<AntiAddictionCol>();
    Register<UIHandle>();
    Register<InfinityScrollbar>();
    Register<ScrollbarDemo>();
    Register<FPSDisplay>();
    Register<Delay>();
    Register<BgColorSetter>();
    Register<TestScript>();
    Register<OutFitSafeArea>();
    Register<CallPool>();
    Register<GetTestFindReferencer>();
    Register<MonoSingletonExample>();
    Register<WFramework::Example::SingletonExample>();
}

// The flag is one static string for the whole process: the last call wins, and it must come before
// the gate reads the flag.
void SetBuildFlag(bool hub) {
    MainSceneGameLoder::data = hub ? "1" : "0";
}

}  // namespace pa::shell
