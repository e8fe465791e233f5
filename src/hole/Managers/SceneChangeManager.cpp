/*
 * Runs scene changes as coroutines on a component. LoadLevel picks the scene name of a mode, opens
 * the loading window, loads in the background and then runs the caller's callback. ReloadLevel
 * loads the scene directly and calls SceneLoader itself, while BackToMainView goes to the loader
 * scene and opens the home window. The loading routines leave the loading window open; closing it
 * is a separate call to CloseLoadingView.
 */
#include "hole/Managers/SceneChangeManager.h"

#include "hole/Global/AppConst.h"
#include "hole/Global/Kernel.h"
#include "hole/Global/SceneSingleton.h"
#include "hole/Loader/SceneLoader.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/SoundManager.h"

#include "bridge/VyGame.h"
#include "holeui/core/UIManager.h"
#include "holeui/core/Notify.h"

#include "engine/assets/Assets.h"

namespace Gulvar::Managers {

using Global::AppConst;

SceneChangeManager& SceneChangeManager::Instance() {
    return Global::SceneSingleton<SceneChangeManager>("SceneChangeManager");
}

void SceneChangeManager::LoadLevel(SceneType type, SceneLoadedCallBack callBack) {
    switch (type) {
    case SceneType::Single: LoadSingleLevel(std::move(callBack)); break;
    case SceneType::Classic: LoadClassicLevel(std::move(callBack)); break;
    case SceneType::Battle: LoadBattleLevel(std::move(callBack)); break;
    }
}

void SceneChangeManager::LoadSingleLevel(SceneLoadedCallBack callBack) { LoadLevelAsync(AppConst::singleSceneName, std::move(callBack)); }
void SceneChangeManager::LoadClassicLevel(SceneLoadedCallBack callBack) { LoadLevelAsync(AppConst::classicSceneName, std::move(callBack)); }
void SceneChangeManager::LoadBattleLevel(SceneLoadedCallBack callBack) { LoadLevelAsync(AppConst::battleSceneName, std::move(callBack)); }

// The props' score count is zeroed before the arena loads, so the new scene counts from 0. With an
// empty scene name no window opens and the callback never runs.
void SceneChangeManager::LoadLevelAsync(const std::string& sceneName, SceneLoadedCallBack callBack) {
    Pelnu_DataManager::Instance().SceneObjsScorCount = 0;
    if (sceneName.empty()) return;
    ShowLoadingView();
    StartRoutine(LoadScene(sceneName, std::move(callBack)));
}

void SceneChangeManager::ShowLoadingView() { UI::UIManager::OpenUIWindow("LoadingNewView"); }

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references could dangle at the first wait.
engine::Routine SceneChangeManager::LoadScene(std::string sceneName, SceneLoadedCallBack callBack) {
    _async = engine::Scenes::LoadInBackground(sceneName);
    while (_async && !_async->IsDone()) co_await engine::EndOfFrame();
    if (callBack) callBack();
}

void SceneChangeManager::ReloadLevel(SceneType type) {
    const std::string* name = nullptr;
    switch (type) {
    case SceneType::Single: name = &AppConst::singleSceneName; break;
    case SceneType::Classic: name = &AppConst::classicSceneName; break;
    case SceneType::Battle: name = &AppConst::battleSceneName; break;
    }
    if (name) StartRoutine(ReloadLevelEnumerator(*name, type));
}

// ResumeView is closed once, but several VideoRevive windows may exist, so they are destroyed
// until the lookup finds none.
void SceneChangeManager::CloseRoundLeftovers() {
    if (UI::UIManager::IsOpen("ResumeView")) UI::UIManager::CloseUIWindow("ResumeView", true);
    while (auto* revive = UI::UIManager::GetUI("VideoRevive")) UI::UIManager::DestroyUI(revive);
}

engine::Routine SceneChangeManager::ReloadLevelEnumerator(std::string sceneName, SceneType type) {
    SoundManager::Instance().StopAllSfx();
    CloseRoundLeftovers();
    ShowLoadingView();
    // Gives the loading window a frame to appear before the scene is replaced.
    co_await engine::NextFrame();
    engine::Scenes::Load(sceneName);
    // StartLoad works on the new scene, so it waits until the frame after the load.
    co_await engine::NextFrame();
    Loader::SceneLoader::Instance().StartLoad(type);
}

void SceneChangeManager::BackToMainView(BackToMainCallBack callBack) {
    StartRoutine(BackToMain(std::move(callBack)));
    AndroidInvoke::VyGame::CloseAdBanner();
}

engine::Routine SceneChangeManager::BackToMain(BackToMainCallBack callBack) {
    SoundManager::Instance().StopAllSfx();
    CloseRoundLeftovers();
    engine::Scenes::Load(AppConst::loaderSceneName);
    // Comes after the scene change, when the arena no longer holds on to its assets and they can
    // be freed.
    engine::Assets::UnloadUnused();
    co_await engine::NextFrame();
    UI::UIManager::OpenUIWindow("CoverNewView");
    if (callBack) {
        callBack();
        // Ends whatever else this component still runs, such as a LoadScene that is waiting. It
        // covers this routine too, so nothing may follow it.
        StopAllRoutines();
    }
}

void SceneChangeManager::ChangeLoadProgress(float progress) { Global::Send("LOADINGP_ROGRESS", progress); }

void SceneChangeManager::CloseLoadingView() {
    // The progress is set back before the window closes, so the bar doesn't keep its last value.
    Global::Send("LOADINGP_ROGRESS", 0.f);
    if (UI::UIManager::IsOpen("LoadingNewView")) UI::UIManager::CloseUIWindow("LoadingNewView", true);
}

}  // namespace Gulvar::Managers
