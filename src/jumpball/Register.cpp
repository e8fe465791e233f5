#include "jumpball/Register.h"

#include "engine/core/Component.h"
#include "jumpball/helix/HelixSegments.h"
#include "jumpball/helix/Kelb_Ball.h"
#include "jumpball/helix/Kelb_HelixPanels.h"
#include "jumpball/helix/Kelb_HelixParts.h"
#include "jumpball/helix/Kelb_HelixScenery.h"
#include "jumpball/runner/Kelb_RushGameControl.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_AppStart.h"
#include "jumpball/shell/Kelb_EndPanels.h"
#include "jumpball/shell/Kelb_ScreenPanels.h"
#include "jumpball/shell/Kelb_TipPanel.h"
#include "jumpball/shell/Kelb_UIManager.h"

namespace pa::jumpball {

void Register() {
    using engine::Components::Register;
    // Shell.
    Register<ToAppStart>();
    Register<Kelb_AppStart>();
    Register<Kelb_ShowMainUI>();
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
    Register<Kelb_BackColorChangeSelf>();
    Register<Kelb_CylinderChange>();
    Register<Kelb_BackAudio>();
    Register<Kelb_Control>();
    Register<Kelb_RollballStop>();
    Register<Kelb_StopPanel>();
    // Runner.
    Register<Kelb_RushGameControl>();
    RegisterHelixSegments();
}

}  // namespace pa::jumpball
