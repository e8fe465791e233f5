/*
 * Splits a scene change into a service interface, a loader manager and two loaders with a common
 * base. SceneMgr passes a request to SceneLoaderMgr, which makes the loader and, for background
 * loads, gives it the callback set. No state is shared between requests, so each background load
 * has its own operation, name and callbacks.
 */
#pragma once
// The scene service: changes scenes by name at once (after freeing unused assets) or in the
// background with progress and completion callbacks. Bound in the kernel under ISceneMgr.

#include "frame/ServiceContainer.h"

#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace OsrinFramework::Scene {

using LoadSceneSuccessCallback = std::function<void(const std::string& sceneName, void* userData)>;
using LoadSceneFailureCallback = std::function<void(
    const std::string& sceneName, const std::string& errorMessage, void* userData)>;
using LoadSceneUpdateCallback = std::function<void(const std::string& sceneName,
                                                   const engine::SceneLoad& async, void* userData)>;

class LoadSceneCallbacks {
public:
    LoadSceneCallbacks(LoadSceneSuccessCallback success, LoadSceneFailureCallback failure,
                       LoadSceneUpdateCallback update);
    // The three callback signatures take different arguments, so a typed callback selects its own
    // constructor. A bare nullptr would fit all three and be ambiguous.
    explicit LoadSceneCallbacks(LoadSceneSuccessCallback success);
    explicit LoadSceneCallbacks(LoadSceneFailureCallback failure);
    explicit LoadSceneCallbacks(LoadSceneUpdateCallback update);
    LoadSceneCallbacks(LoadSceneSuccessCallback success, LoadSceneUpdateCallback update);
    LoadSceneCallbacks(LoadSceneSuccessCallback success, LoadSceneFailureCallback failure);
    LoadSceneCallbacks(LoadSceneFailureCallback failure, LoadSceneUpdateCallback update);
    /// An empty set (logs that it has no success callback).
    LoadSceneCallbacks();

    // May be empty; test it before calling, because calling an empty std::function throws
    // std::bad_function_call.
    const LoadSceneSuccessCallback& LoadSceneSuccess() const { return m_LoadSceneSuccessCallback; }
    const LoadSceneFailureCallback& LoadSceneFailure() const { return m_LoadSceneFailureCallback; }
    const LoadSceneUpdateCallback& LoadSceneUpdate() const { return m_LoadSceneUpdateCallback; }

private:
    LoadSceneSuccessCallback m_LoadSceneSuccessCallback;
    LoadSceneFailureCallback m_LoadSceneFailureCallback;
    LoadSceneUpdateCallback m_LoadSceneUpdateCallback;
};

class AbstractSceneLoader {
public:
    virtual ~AbstractSceneLoader() = default;
    virtual void Load(const std::string& sceneName) = 0;
    /// The loader's callbacks, made empty on first read when it has none.
    LoadSceneCallbacks& Callbacks();
    // Null until set by the maker of the loader or filled by Callbacks(), so read it through
    // Callbacks().
    std::shared_ptr<LoadSceneCallbacks> m_LoadSceneCallbacks;
};

class SceneSyncLoader final : public AbstractSceneLoader {
public:
    void Load(const std::string& sceneName) override;
};

// Create it with std::make_shared: Load hands a shared pointer to itself to the coroutine, which
// then keeps the loader alive after the caller lets go.
class SceneAsyncLoader final : public AbstractSceneLoader,
                               public std::enable_shared_from_this<SceneAsyncLoader> {
public:
    void Load(const std::string& sceneName) override;
    // A copy, because the background work goes on after the caller's string may be gone.
    std::string m_SceneName;
    // Null until the coroutine starts the load. The update callback receives this object by
    // reference.
    std::shared_ptr<engine::SceneLoad> m_AsyncOperation;
};

/// Makes one new loader per request and keeps none.
class SceneLoaderMgr {
public:
    void LoadSync(const std::string& sceneName);
    // A null callbacks pointer is allowed; the loader makes an empty set when it first needs one.
    void LoadAsync(const std::string& sceneName, std::shared_ptr<LoadSceneCallbacks> callbacks);
};

class ISceneMgr {
public:
    virtual ~ISceneMgr() = default;
    virtual void LoadSceneSync(const std::string& sceneName) = 0;
    virtual void LoadSceneAsync(const std::string& sceneName) = 0;
    virtual void LoadSceneAsync(const std::string& sceneName, LoadSceneSuccessCallback success) = 0;
    virtual void LoadSceneAsync(const std::string& sceneName, LoadSceneSuccessCallback success,
                                LoadSceneUpdateCallback update) = 0;
};

// Both bases are needed: the container stores it as a Service, and a lookup casts that to
// ISceneMgr.
class SceneMgr final : public Base::Service, public ISceneMgr {
public:
    void LoadSceneSync(const std::string& sceneName) override;
    void LoadSceneAsync(const std::string& sceneName) override;
    void LoadSceneAsync(const std::string& sceneName, LoadSceneSuccessCallback success) override;
    void LoadSceneAsync(const std::string& sceneName, LoadSceneSuccessCallback success,
                        LoadSceneUpdateCallback update) override;

private:
    SceneLoaderMgr m_SceneLoaderMgr;
};

}  // namespace OsrinFramework::Scene
