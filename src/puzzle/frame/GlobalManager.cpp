/*
 * Brings up the managers the collection relies on and keeps scores and switches, some of them
 * backed by stored preferences. Current scores live in memory only, while the best scores are read
 * at start and written through their setters. The music and sound getters read the preferences
 * again at each call, so they can change the flags they return.
 */
#include "puzzle/frame/GlobalManager.h"

#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/GameController.h"
#include "puzzle/frame/ResourcesManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/stacking/StackMainUI.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

#include <algorithm>

namespace WFramework::Managers {

void GlobalManager::OnSingletonInit() {
    WSingleton<GlobalManager>::OnSingletonInit();
    dataManager = DataManager::Instance();
    resManager = ResourcesManager::Instance();
    gameCtrl = GameController::Instance();
    soundManager = SoundManager::Instance();
    // Without a stored key the best score keeps its initial 0.
    if (engine::Prefs::HasKey("playerHighestScore")) playerHighestScore = engine::Prefs::GetInt("playerHighestScore");
    if (engine::Prefs::HasKey("PlayerIniHighScr")) playerIniHighScr = engine::Prefs::GetInt("PlayerIniHighScr");
}

void GlobalManager::InitializeUI() {
    engine::SceneObject* prefab =
        ResourcesManager::Instance()->CreateUI("UI_Tessarun", GameController::GamePlayMode::Tessarun);
    // With no template, both references stay as they were.
    if (!prefab) return;
    ui_Tessarun = engine::Instantiate(*prefab);
    stackMainUI = ui_Tessarun->GetComponentInChildren<Tessarun::Modules::StackMainUI>(true);
}

void GlobalManager::SetPlayerScore(int value) {
    playerScore = value;
    SetPlayerHighestScore(value);
}

void GlobalManager::SetPlayerHighestScore(int value) {
    // With a best of 50, a value of 30 leaves 50, which is still stored again.
    playerHighestScore = std::max(playerHighestScore, value);
    engine::Prefs::SetInt("playerHighestScore", playerHighestScore);
}

void GlobalManager::SetPlayerIniScore(int value) {
    playerIniScore = value;
    SetPlayerIniHighScr(value);
}

void GlobalManager::SetPlayerIniHighScr(int value) {
    // An equal or lower value returns before the store is touched.
    if (value <= playerIniHighScr) return;
    playerIniHighScr = value;
    engine::Prefs::SetInt("PlayerIniHighScr", value);
}

bool GlobalManager::IsMusicPlay() {
    // Any stored number but 1 means off. SetIsMusicPlay changes only the member, so an existing
    // stored value replaces it at the next call.
    if (engine::Prefs::HasKey("IsMusic")) isMusicPlay = engine::Prefs::GetInt("IsMusic") == 1;
    return isMusicPlay;
}

bool GlobalManager::IsSoundPlay() {
    // Follows the same rule as the music flag; with no key, the member's value stands, initially
    // true.
    if (engine::Prefs::HasKey("IsSound")) isSoundPlay = engine::Prefs::GetInt("IsSound") == 1;
    return isSoundPlay;
}

}  // namespace WFramework::Managers
