/*
 * Puts the game's component classes into the engine's registry in one pass, then lets the
 * behaviour-tree and content modules add their own entries. Nothing is kept here: a new component
 * class needs its header included above and one more line in the list.
 */
#include "hole/Register.h"

#include "hole/AI/EnemyAIHoleCtrl.h"
#include "hole/Car/Traffic.h"
#include "hole/Content/CityContent.h"
#include "hole/Debug/DebugComponents.h"
#include "hole/Global/Pelnu_DataSetter.h"
#include "hole/Global/Pelnu_GameLoader.h"
#include "hole/Loader/SceneLoader.h"
#include "hole/Managers/SceneChangeManager.h"
#include "hole/Managers/SoundManager.h"
#include "hole/Modes/BattleModes.h"
#include "hole/Modes/ClassicModes.h"
#include "hole/Modes/ModeStateCtrls.h"
#include "hole/Modes/SingleCtrl.h"
#include "hole/Player/PlayerComponents.h"
#include "hole/SceneObject/ObjBase.h"

#include "engine/core/Component.h"

namespace pa::hole {

// The using-declaration inside the body hides this function's own name, so the calls below reach
// the engine's template instead of pa::hole::Register. The directive for Gulvar lets Global,
// Managers, Player and the other nested namespaces be written without their prefix.
void Register() {
    using engine::Components::Register;
    using namespace Gulvar;
    // Rules.
    Register<Global::Pelnu_GameLoader>();
    Register<Global::Pelnu_DataSetter>();
    Register<Managers::SoundManager>();
    Register<Managers::SceneChangeManager>();
    Register<Loader::SceneLoader>();
    Register<Single::SingleCtrl>();
    Register<Classic::ClassicCtrl>();
    Register<Classic::ClassicRankManager>();
    Register<Battle::BattleCtrl>();
    Register<Battle::BattleRankManager>();
    Register<Modes::SingleModeCtrl>();
    Register<Modes::ClassicModeCtrl>();
    Register<Player::HoleConsumeCtrl>();
    Register<Player::EnemyAIHoleConsumeCtrl>();
    Register<Player::HoleLevelUpCtrl>();
    Register<Player::HoleMoveCtrl>();
    Register<Player::HoleDeathCtrl>();
    Register<Player::HoleReviveCtrl>();
    Register<Player::HoleSkinCtrl>();
    Register<Player::DefaultSkinCtrl>();
    Register<Player::PlayerHoleCtrl>();
    Register<Player::PlayerLevelUpCtrl>();
    Register<Player::PlayerMoveCtrl>();
    Register<Player::PlayerObscuredCtrl>();
    Register<Player::PlayerReviveCtrl>();
    Register<Player::PlayerUICtrl>();
    Register<Player::PlayerComponentInit>();
    Register<AI::EnemyAIHoleCtrl>();
    Register<AI::EnemyAIMoveCtrl>();
    // SceneObject means the namespace Gulvar::SceneObject here, not the class engine::SceneObject,
    // which this block does not import. ObjBase is registered in its own right besides being the
    // base of the next two classes.
    Register<SceneObject::ObjBase>();
    Register<SceneObject::Obj_BattleModeBuff>();
    Register<SceneObject::Obj_People>();
    Register<SceneObject::ObjLoader>();
    Register<Car::CarSpawnCtrl>();
    Register<Car::CarSelfCtrl>();
    Register<Car::CarDespawnCtrl>();
    Register<Car::CarTagAdd>();
    Register<Debug::TestManager>();
    Register<Debug::DebugUI>();
    // Tasks and generators are not component classes, so their own modules register them.
    AI::RegisterTasks();
    Content::RegisterGenerators();
}

}  // namespace pa::hole
