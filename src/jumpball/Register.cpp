/*
 * Registers the component types of the jumping-ball games with the engine in one pass, grouped as
 * shell, helix, menu and runner. The list is explicit: a component is registered by its own line
 * here, and the two calls at the end hand over to functions that do their own registering. Nothing
 * is returned, and no line depends on a setting or a condition.
 */
#include "jumpball/Register.h"

#include "jumpball/data/Kelb_Data.h"
#include "jumpball/data/Kelb_LogViewer.h"
#include "jumpball/runner/Kelb_TestData.h"
#include "jumpball/shell/Kelb_AudioManager.h"

#include "engine/core/Component.h"
#include "jumpball/helix/HelixSegments.h"
#include "jumpball/helix/Kelb_Ball.h"
#include "jumpball/helix/Kelb_HelixPanels.h"
#include "jumpball/helix/Kelb_HelixParts.h"
#include "jumpball/helix/Kelb_HelixScenery.h"
#include "jumpball/menu/Kelb_BackgroundPanel.h"
#include "jumpball/menu/Kelb_SettingPages.h"
#include "jumpball/menu/Kelb_SignPanel.h"
#include "jumpball/menu/Kelb_SkinPages.h"
#include "jumpball/runner/Kelb_RushGameControl.h"
#include "jumpball/runner/Kelb_RushPanels.h"
#include "jumpball/runner/RushRoad.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_AppStart.h"
#include "jumpball/shell/Kelb_EndPanels.h"
#include "jumpball/shell/Kelb_ScreenPanels.h"
#include "jumpball/shell/Kelb_TipPanel.h"
#include "jumpball/shell/Kelb_UIManager.h"

namespace pa::jumpball {

// The using-declaration in the body hides this function's own name, so Register<T>() below means
// the engine's template and not a call back into this function. To add a component, include the
// header that declares it and add a line to its group.
void Register() {
    using engine::Components::Register;
    // Shell.
    Register<ToAppStart>();
    Register<Kelb_AppStart>();
    Register<Kelb_ShowMainUI>();
    Register<Kelb_StartPanelUIBase>();
    Register<Kelb_AudioManager>();
    Register<Kelb_LocalDataCenter>();
    Register<LogViewerReceiver>();
    Register<Kelb_LogViewer>();
    Register<Kelb_ScreenFade>();
    Register<Kelb_LoadingPanel>();
    Register<Kelb_LogoPanel>();
    Register<Kelb_loading>();
    Register<Kelb_TipPanel>();
    Register<Kelb_FuHuoPanel>();
    Register<Kelb_RollballScor>();
    // Helix.
    Register<Kelb_HelixCreate>();
    Register<Kelb_HelixItem>();
    Register<Kelb_HelixRot>();
    Register<Kelb_CollapseItem>();
    Register<Kelb_ZhagaiCollapse>();
    Register<Kelb_effectsMove>();
    Register<Kelb_jumpControl>();
    Register<Kelb_BallJump>();
    Register<Kelb_BallTrigger>();
    Register<Kelb_BallRotate>();
    Register<Kelb_JumpBoard>();
    Register<Kelb_JumpDie>();
    Register<Kelb_CameraMove>();
    Register<Kelb_BackColorChange>();
    // A separate type from the one above, in spite of the shared prefix; registering one does not
    // cover the other.
    Register<Kelb_BackColorChangeSelf>();
    Register<Kelb_CylinderChange>();
    Register<Kelb_BackAudio>();
    Register<Kelb_Control>();
    Register<Kelb_RollballStop>();
    Register<Kelb_StopPanel>();
    // Menu and its pages.
    Register<Kelb_BackgroundPanel>();
    Register<Kelb_CustomToggle>();
    Register<Kelb_HelpPanel>();
    Register<Kelb_CommentsToUnlockPanel>();
    Register<Kelb_TabSelect>();
    Register<Kelb_EffectDepth>();
    // No build switch surrounds this line or the one for Kelb_TestData, so both types are
    // registered wherever this function runs.
    Register<TestSignPanel>();
    Register<Kelb_SignPanel>();
    Register<Kelb_SignLine>();
    Register<Kelb_SkinPanel>();
    Register<Kelb_CreateSkinList>();
    Register<Kelb_BallInfo>();
    Register<Kelb_SkinLockPanel>();
    Register<Kelb_TrySkinPanel>();
    Register<Kelb_UnLockSkinPanel>();
    Register<Kelb_SettingPanel>();
    Register<Kelb_RankingPanel>();
    Register<Kelb_RankInfo>();
    Register<Kelb_RanjLineInfo>();
    Register<Kelb_RankItem>();
    // Runner.
    Register<Kelb_RushDataControl>();
    Register<Kelb_RushGameControl>();
    Register<Kelb_PlayerDetection>();
    Register<Kelb_LaneShadow>();
    Register<Kelb_BarrierControl>();
    Register<Kelb_AddRushScore>();
    Register<Kelb_BarrierSkinChange>();
    Register<Kelb_DiamondControl>();
    Register<Kelb_DiamondPartical>();
    Register<Kelb_GlowEffect>();
    Register<Kelb_CameraFllow>();
    Register<Kelb_CameraShakeEffect>();
    Register<Kelb_Music>();
    Register<Kelb_RoadMesh>();
    Register<Kelb_MainColorChange>();
    Register<Kelb_RoadCreate>();
    Register<Kelb_RushMainUI>();
    Register<Kelb_ClickToStartGamePanel>();
    Register<Kelb_RushStopPanel>();
    Register<Kelb_TestData>();
    // These two are plain functions rather than uses of the template. What they add is decided in
    // their own bodies, so it does not show up in this list.
    RegisterHelixSegments();
    RegisterRushRoad();
}

}  // namespace pa::jumpball
