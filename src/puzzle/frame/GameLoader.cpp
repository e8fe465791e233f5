/*
 * Creates the managers, puts time and state back to normal, and moves on to the menu scene while
 * its own object lives on.
 */
#include "puzzle/frame/GameLoader.h"

#include "puzzle/frame/GameController.h"
#include "puzzle/frame/GlobalManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace WFramework::Managers {

void GameLoader::Init() {
    globalManager = GlobalManager::Instance();
    engine::Time::SetTimeScale(1.f);
    if (GameController* controller = GameController::Instance()) controller->OnNormal(GameController::GamePlayMode::Universal);
    // Must come before the load, or this object could go away with the scene it was placed in.
    engine::KeepAcrossLoads(Object());
    engine::Scenes::Load("ZarnMainScence");
    engine::Assets::UnloadUnused();
}

engine::Routine GameLoader::UpdateRankInfoDelay() { co_await engine::Seconds(60.f); }

}  // namespace WFramework::Managers
