/*
 * Registers the cannon game's component classes with the engine, one call per class, and then its
 * stage generator. Nothing is discovered automatically here, so a new component class needs its
 * own line in the list.
 */
#include "cannon/Register.h"

#include "cannon/play/Dorv_Audio.h"
#include "cannon/play/Dorv_GameCol.h"
#include "cannon/play/Dorv_Loaders.h"
#include "cannon/play/Fimu_CubeCol.h"
#include "cannon/play/GunCol.h"
#include "cannon/play/StageGenerator.h"
#include "cannon/play/TopLineCol.h"
#include "cannon/ui/Dorv_GamePanel.h"
#include "cannon/ui/Dorv_MainPanel.h"
#include "cannon/ui/Dorv_Menus.h"
#include "cannon/ui/Dorv_Panels.h"
#include "engine/core/Component.h"

namespace pa::cannon {

void Register() {
    using engine::Components::Register;
    // The using-declaration above hides the enclosing function, which is also called Register.
    // Without it, the unqualified name would find that plain function and Register<...> would not
    // compile.
    Register<Dorv_MusicMgr>();
    Register<Dorv_ResourseManager>();
    Register<Dorv_BtnClickMusic>();
    Register<Dorv_LVCol>();
    Register<Dorv_GameCol>();
    Register<Dorv_GameLoder>();
    Register<Dorv_MainManager>();
    Register<GunCol>();
    Register<BulletCol>();
    Register<Fimu_CubeCol>();
    Register<ZhuoMove>();
    Register<CubeT_Dcol>();
    Register<Fimu_CubeL_RCol>();
    Register<Fimu_CubeRotateCol>();
    Register<TopLineCol>();
    Register<TextAddBulletCol>();
    Register<TextPassCol>();
    Register<FireTxcOL>();
    Register<TXTimeCol>();
    Register<Fimu_ActiveZhen>();
    Register<Dorv_GamePanel>();
    Register<Dorv_JiShi>();
    Register<Dorv_JiShiImg>();
    Register<Dorv_AimPad>();
    Register<Dorv_PassPanelCol>();
    Register<Dorv_FailPanelCol>();
    Register<Dorv_RevivePanelCol>();
    Register<Dorv_PausePanel>();
    Register<Dorv_PingLunPanelCol>();
    Register<Dorv_GameOverPanel>();
    Register<Dorv_MainPanel>();
    Register<Dorv_SetPanel>();
    Register<Dorv_FitSafeArea>();
    Register<Dorv_SkinPanel>();
    Register<Dorv_SkinItemCol>();
    Register<Dorv_SkinTipPanel>();
    Register<Dorv_SliderControl>();
    Register<Dorv_InfinityGridLayoutGroup>();
    Register<Dorv_InfinityGridLayoutGroupRank>();
    Register<Dorv_LevelPanel>();
    Register<Dorv_LvPageCol>();
    Register<Dorv_LvItemCol>();
    Register<Dorv_RankPanel>();
    // A plain function call, since the generator is not registered as a component type. It
    // supplies stage templates, so keep it in this start-up step, before a stage is loaded.
    RegisterStageGenerator();
}

}  // namespace pa::cannon
