/*
 * Brings up a playable arena by hand: kernel, stored player data, an active round, then a test
 * hole. The kernel comes first because writing a new player's data walks the skin table of one of
 * its services. The hole is found later by its object name, not through testPlayer.
 */
#include "hole/Debug/DebugComponents.h"

#include "hole/Global/Kernel.h"
#include "hole/Global/Pelnu_GameLoader.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/SoundManager.h"
#include "hole/Player/PlayerComponents.h"

#include "engine/scene/Scene.h"

namespace Gulvar::Debug {

void TestManager::OnStart() {
    InitFrameWork();
    InitSDK();
    InitTestEnvironment();
    InitTestPlayer();
}

void TestManager::InitFrameWork() {
    // A kernel that already runs is kept, with the state its services hold.
    if (!Global::KernelExists()) Global::CreateKernel();
}

void TestManager::InitSDK() { Global::ServerDataInit::Instance().InitServerData(); }

void TestManager::InitTestEnvironment() {
    dataMgr = &Managers::Pelnu_DataManager::Instance();
    soundMgr = &Managers::SoundManager::Instance();
    Managers::GameController::Instance().OnPlayGame();
}

void TestManager::InitTestPlayer() {
    auto hole = Managers::GameController::SpawnHole("Gulvar_BigEye");
    if (!hole) return;
    hole->SetParent(nullptr);
    hole->SetPosition({25.f, 0.f, 25.f});
    hole->AddComponent<Player::PlayerHoleCtrl>();
    hole->SetName("Player");
    testPlayer = hole;
}

void DebugUI::Describe(engine::Fields<DebugUI>& fields) { fields.Add("upgradeButton", &DebugUI::upgradeButton); }

// Looks every 0.1 seconds until an object named "Player" exists, then ends for good. If that
// object has no child yet, playerHoleCtrl keeps its earlier value.
engine::Routine DebugUI::FindPlayerHoleScript() {
    for (;;) {
        if (auto* player = engine::FindObject("Player")) {
            if (player->ChildCount() > 0) playerHoleCtrl = player->Child(0).GetComponent<Player::PlayerHoleCtrl>();
            co_return;
        }
        co_await engine::Seconds(0.1f);
    }
}

void TestAgent::SayHello() {}

}  // namespace Gulvar::Debug
