/*
 * Turns each scene request into a fresh loader and runs it. A direct load finishes its calls
 * before returning, while a background load starts a coroutine that polls the engine's operation
 * and reports through the request's callback set. That coroutine shares ownership of its loader,
 * and the loader owns the callbacks, so both last until the polling ends. Callbacks are optional
 * and are tested before use.
 */
#include "frame/SceneMgr.h"

#include "frame/CoroutineTask.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace OsrinFramework::Scene {

namespace {
constexpr const char* NoSuccessCallback = "loadSceneSuccessCallback is null";
}

LoadSceneCallbacks::LoadSceneCallbacks(LoadSceneSuccessCallback success,
                                       LoadSceneFailureCallback failure,
                                       LoadSceneUpdateCallback update)
    : m_LoadSceneSuccessCallback(std::move(success)),
      m_LoadSceneFailureCallback(std::move(failure)),
      m_LoadSceneUpdateCallback(std::move(update)) {
    // Tests the member because the parameter has already been moved from. A missing success
    // callback is only logged, so a set with just a failure or update callback is still built.
    if (!m_LoadSceneSuccessCallback) engine::Log::Info(NoSuccessCallback);
}
LoadSceneCallbacks::LoadSceneCallbacks(LoadSceneSuccessCallback success)
    : LoadSceneCallbacks(std::move(success), nullptr, nullptr) {}
LoadSceneCallbacks::LoadSceneCallbacks(LoadSceneFailureCallback failure)
    : LoadSceneCallbacks(nullptr, std::move(failure), nullptr) {}
LoadSceneCallbacks::LoadSceneCallbacks(LoadSceneUpdateCallback update)
    : LoadSceneCallbacks(nullptr, nullptr, std::move(update)) {}
LoadSceneCallbacks::LoadSceneCallbacks(LoadSceneSuccessCallback success,
                                       LoadSceneUpdateCallback update)
    : LoadSceneCallbacks(std::move(success), nullptr, std::move(update)) {}
LoadSceneCallbacks::LoadSceneCallbacks(LoadSceneSuccessCallback success,
                                       LoadSceneFailureCallback failure)
    : LoadSceneCallbacks(std::move(success), std::move(failure), nullptr) {}
LoadSceneCallbacks::LoadSceneCallbacks(LoadSceneFailureCallback failure,
                                       LoadSceneUpdateCallback update)
    : LoadSceneCallbacks(nullptr, std::move(failure), std::move(update)) {}
LoadSceneCallbacks::LoadSceneCallbacks() : LoadSceneCallbacks(nullptr, nullptr, nullptr) {}

LoadSceneCallbacks& AbstractSceneLoader::Callbacks() {
    // A request made without callbacks arrives with a null pointer, so the set is built here and
    // its log line appears at this first read.
    if (!m_LoadSceneCallbacks) m_LoadSceneCallbacks = std::make_shared<LoadSceneCallbacks>();
    return *m_LoadSceneCallbacks;
}

void SceneSyncLoader::Load(const std::string& sceneName) {
    // Unused assets are released before the new scene is asked for, so the cleanup runs ahead of
    // anything that load brings in.
    engine::Assets::UnloadUnused();
    engine::Scenes::Load(sceneName);
}

void SceneAsyncLoader::Load(const std::string& sceneName) {
    m_SceneName = sceneName;
    // The step task holds the loader: it runs on the kept host and sees the load complete.
    auto LoadAsyncScene = [](std::shared_ptr<SceneAsyncLoader> self) -> Base::Enumerator {
        // The loader comes in as a parameter, not a capture: the coroutine frame keeps its
        // parameters, while the lambda object is gone once Load returns.
        self->m_AsyncOperation = engine::Scenes::LoadInBackground(self->m_SceneName);
        LoadSceneCallbacks& callbacks = self->Callbacks();
        // Updates are sent only while the operation is unfinished, one per pass. If it is already
        // done at the first check, success is called with no update before it.
        while (self->m_AsyncOperation && !self->m_AsyncOperation->IsDone()) {
            if (callbacks.LoadSceneUpdate()) {
                callbacks.LoadSceneUpdate()(self->m_SceneName, *self->m_AsyncOperation, nullptr);
            }
            co_yield Base::YieldInstruction::WaitForEndOfFrame();
        }
        if (self->m_AsyncOperation && callbacks.LoadSceneSuccess()) {
            callbacks.LoadSceneSuccess()(self->m_SceneName, nullptr);
        }
    };
    // shared_from_this needs a loader already owned by a shared_ptr, otherwise it throws
    // std::bad_weak_ptr.
    Base::CoroutineTaskManager::CreateTask(LoadAsyncScene(shared_from_this()), nullptr, true);
}

void SceneLoaderMgr::LoadSync(const std::string& sceneName) {
    SceneSyncLoader().Load(sceneName);
}

void SceneLoaderMgr::LoadAsync(const std::string& sceneName,
                               std::shared_ptr<LoadSceneCallbacks> callbacks) {
    auto loader = std::make_shared<SceneAsyncLoader>();
    // Must be set before Load, since Callbacks() would fill a null slot with an empty set and the
    // coroutine keeps a reference to what it gets.
    loader->m_LoadSceneCallbacks = std::move(callbacks);
    loader->Load(sceneName);
}

void SceneMgr::LoadSceneSync(const std::string& sceneName) {
    m_SceneLoaderMgr.LoadSync(sceneName);
}

void SceneMgr::LoadSceneAsync(const std::string& sceneName) {
    m_SceneLoaderMgr.LoadAsync(sceneName, nullptr);
}

void SceneMgr::LoadSceneAsync(const std::string& sceneName, LoadSceneSuccessCallback success) {
    m_SceneLoaderMgr.LoadAsync(sceneName, std::make_shared<LoadSceneCallbacks>(std::move(success)));
}

void SceneMgr::LoadSceneAsync(const std::string& sceneName, LoadSceneSuccessCallback success,
                              LoadSceneUpdateCallback update) {
    m_SceneLoaderMgr.LoadAsync(
        sceneName, std::make_shared<LoadSceneCallbacks>(std::move(success), std::move(update)));
}

}  // namespace OsrinFramework::Scene
