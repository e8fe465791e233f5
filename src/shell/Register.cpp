#include "shell/Register.h"

#include "shell/ClearData.h"
#include "shell/LimitTimeMgr.h"
#include "shell/MainSceneGameLoder.h"

namespace pa::shell {

void Register() {
    engine::Components::Register<MainSceneGameLoder>();
    engine::Components::Register<ClearData>();
    engine::Components::Register<LimitTimeMgr>();
}

void SetBuildFlag(bool hub) { MainSceneGameLoder::data = hub ? "1" : "0"; }

}  // namespace pa::shell
