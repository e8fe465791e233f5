/*
 * Hands the component classes of the collection to the engine's registry, one template call per
 * class. Register is the single entry point and runs three helpers, one each for the frame, the
 * stacking game and the menu. The helpers share no state of their own and differ only in the
 * classes they list and the namespaces they look them up in. Since scene files refer to components
 * by name, Register has to run before a scene that uses these classes is loaded.
 */
#include "puzzle/Register.h"

#include "puzzle/frame/CameraController.h"
#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/DataSetter.h"
#include "puzzle/frame/Examples.h"
#include "puzzle/frame/FrameLab.h"
#include "puzzle/frame/GameController.h"
#include "puzzle/frame/GameLoader.h"
#include "puzzle/frame/GlobalManager.h"
#include "puzzle/frame/MatColorManager.h"
#include "puzzle/frame/ResourcesManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/frame/TextureManager.h"
#include "puzzle/frame/Tools.h"
#include "puzzle/frame/WObjectPool.h"
#include "puzzle/menu/MainPanelCol.h"
#include "puzzle/menu/RankListItem.h"
#include "puzzle/menu/RankUI.h"
#include "puzzle/menu/ScrollViewManager.h"
#include "puzzle/menu/SettingsPages.h"
#include "puzzle/menu/SignInPanelCol.h"
#include "puzzle/menu/SkinPage.h"
#include "puzzle/menu/UiBurst.h"
#include "puzzle/stacking/BgGradientCtrl.h"
#include "puzzle/stacking/DebugText.h"
#include "puzzle/stacking/SpawnPool.h"
#include "puzzle/stacking/StackBenchSetup.h"
#include "puzzle/stacking/StackController.h"
#include "puzzle/stacking/StackGameController.h"
#include "puzzle/stacking/StackLoader.h"
#include "puzzle/stacking/StackMainUI.h"
#include "puzzle/stacking/StackPanels.h"

#include "shell/SingletonExample.h"

#include "engine/core/Component.h"

namespace pa::puzzle {

namespace {
// The using directive is local to this function, so short names such as DataManager resolve here
// without being opened to the other helpers. Classes from the Pool, Tools and Example namespaces
// are spelled out instead. A component added to the frame needs its own line here, as nothing
// collects the classes automatically.
void RegisterFrame() {
    using namespace WFramework::Managers;
    engine::Components::Register<DataManager>();
    engine::Components::Register<DataSetter>();
    engine::Components::Register<GlobalManager>();
    engine::Components::Register<GameController>();
    engine::Components::Register<GameLoader>();
    engine::Components::Register<ResourcesManager>();
    engine::Components::Register<TextureManager>();
    engine::Components::Register<WFramework::Pool::WObjectPool>();
    engine::Components::Register<SoundManager>();
    engine::Components::Register<CameraController>();
    engine::Components::Register<MatColorManager>();
    engine::Components::Register<WFramework::Tools::CSVReader>();
    engine::Components::Register<WFramework::Example::PoolExample>();
    engine::Components::Register<WFramework::Example::PoolClearBall>();
    engine::Components::Register<WFramework::Example::ReceiverExample>();
    engine::Components::Register<WFramework::Example::SenderExample>();
    engine::Components::Register<WFramework::Example::FrameLab>();
    engine::Components::Register<WFramework::Example::SingletonExample>();
}

// Two namespaces meet here: the directive covers Tessarun::Modules, while the three classes from
// Tessarun::Managers carry their full names. Each stack controller variant is registered as a
// class of its own, so a scene can name the exact one it wants.
void RegisterStacking() {
    using namespace Tessarun::Modules;
    engine::Components::Register<Tessarun::Managers::StackGameController>();
    engine::Components::Register<Tessarun::Managers::StackGameLoader>();
    engine::Components::Register<Tessarun::Managers::StackGlobalManager>();
    engine::Components::Register<StackController>();
    engine::Components::Register<TextureStackController>();
    engine::Components::Register<MultiMeshStackController>();
    engine::Components::Register<MultiMeshTextureStackController>();
    engine::Components::Register<SpawnPool>();
    engine::Components::Register<StackMainUI>();
    engine::Components::Register<GameOverUI>();
    engine::Components::Register<PauseUI>();
    engine::Components::Register<ReviveUI>();
    engine::Components::Register<FloatUpText>();
    engine::Components::Register<BgGradientCtrl>();
    engine::Components::Register<MatchParticleCtrl>();
    engine::Components::Register<DebugText>();
    engine::Components::Register<StackBenchSetup>();
}

// There is no using directive here, so unqualified names are looked up in pa::puzzle and the
// namespaces around it; the WFramework classes need their full path.
void RegisterMenu() {
    engine::Components::Register<LogoScene>();
    engine::Components::Register<MainPanelCol>();
    engine::Components::Register<SignInPanelCol>();
    engine::Components::Register<SetPageCol>();
    engine::Components::Register<HelpPageCol>();
    engine::Components::Register<SkinPageCol>();
    engine::Components::Register<SkinItemBtnClick>();
    engine::Components::Register<WFramework::Modules::RankListItem>();
    engine::Components::Register<WFramework::Modules::RankUI>();
    engine::Components::Register<WFramework::Managers::StartPageScrollView>();
    engine::Components::Register<UiBurst>();
}
}  // namespace

// The helpers sit in an unnamed namespace, so this is the only way to reach them from another
// source file. A new helper takes effect only once it is called from here.
void Register() {
    RegisterFrame();
    RegisterStacking();
    RegisterMenu();
}

}  // namespace pa::puzzle
