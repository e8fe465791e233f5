/*
 * Loads assets by path through a table that keeps one loader per path. The public load methods
 * pack their arguments into one parameter struct and pass it to the table, which finds or makes
 * the loader and raises its reference count. A sync loader reads inside the call; an async one
 * starts a step routine that polls a ResourceRequest and reports through callbacks. Initialize
 * must run before any load, and a loader stays in the table, even after a failed read, until it is
 * unloaded.
 */
#include "frame/ResourceMgr.h"

#include "frame/CoroutineTask.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace OsrinFramework::Res {

namespace {
constexpr const char* NoSuccessCallback = "loadAssetSuccessCallback is null";
}

// The other constructors pass null here for what they lack, so each callback may be empty and is
// tested before use. A missing success callback is only logged.
LoadAssetCallbacks::LoadAssetCallbacks(LoadAssetSuccessCallback success,
                                       LoadAssetFailureCallback failure,
                                       LoadAssetUpdateCallback update)
    : m_LoadAssetSuccessCallback(std::move(success)),
      m_LoadAssetFailureCallback(std::move(failure)),
      m_LoadAssetUpdateCallback(std::move(update)) {
    if (!m_LoadAssetSuccessCallback) engine::Log::Info(NoSuccessCallback);
}
LoadAssetCallbacks::LoadAssetCallbacks(LoadAssetSuccessCallback success)
    : LoadAssetCallbacks(std::move(success), nullptr, nullptr) {}
LoadAssetCallbacks::LoadAssetCallbacks(LoadAssetFailureCallback failure)
    : LoadAssetCallbacks(nullptr, std::move(failure), nullptr) {}
LoadAssetCallbacks::LoadAssetCallbacks(LoadAssetUpdateCallback update)
    : LoadAssetCallbacks(nullptr, nullptr, std::move(update)) {}
LoadAssetCallbacks::LoadAssetCallbacks(LoadAssetSuccessCallback success,
                                       LoadAssetUpdateCallback update)
    : LoadAssetCallbacks(std::move(success), nullptr, std::move(update)) {}
LoadAssetCallbacks::LoadAssetCallbacks(LoadAssetSuccessCallback success,
                                       LoadAssetFailureCallback failure)
    : LoadAssetCallbacks(std::move(success), std::move(failure), nullptr) {}
LoadAssetCallbacks::LoadAssetCallbacks(LoadAssetFailureCallback failure,
                                       LoadAssetUpdateCallback update)
    : LoadAssetCallbacks(nullptr, std::move(failure), std::move(update)) {}
LoadAssetCallbacks::LoadAssetCallbacks() : LoadAssetCallbacks(nullptr, nullptr, nullptr) {}

LoadAssetCallbacks& AssetInfoParams::Callbacks() {
    // Made on first use, so a sync load without callbacks gets an empty set here, which also logs
    // the missing success callback. The async loader tests the pointer itself instead.
    if (!m_LoadAssetCallbacks) m_LoadAssetCallbacks = std::make_shared<LoadAssetCallbacks>();
    return *m_LoadAssetCallbacks;
}

// A type of void means the caller does not know the kind: a template is tried first, then text.
// For a path that holds only text, void therefore yields the text, while SceneObject yields null.
Asset LoadFromResources(const std::string& path, std::type_index type) {
    if (type == typeid(engine::SceneObject) || type == typeid(void)) {
        engine::SceneObject* templ = engine::Assets::LoadTemplate(path);
        // The empty deleter makes this a borrowed pointer: releasing the last Asset does not
        // destroy the template.
        if (templ)
            return Asset(std::shared_ptr<engine::SceneObject>(templ, [](engine::SceneObject*) {}));
        if (type != typeid(void)) return nullptr;
        return engine::Assets::LoadText(path);
    }
    if (type == typeid(engine::TextAsset)) return engine::Assets::LoadText(path);
    if (type == typeid(engine::BinaryAsset)) return engine::Assets::LoadBinary(path);
    return engine::Assets::LoadAny(type, path);
}

engine::SceneObject* AsTemplate(const Asset& asset) {
    // The cast is unchecked, so the asset must hold a SceneObject, not the text that a void
    // request can return. Null stays null.
    return static_cast<engine::SceneObject*>(asset.get());
}

void AbstractAssetLoader::UnLoad() {
    m_assetObject.reset();
    // Forgetting the loader destroys it: nothing of it may be touched afterwards.
    const std::string name = AssetName;
    AbstractAssetLoaderMgr* table = Mgr;
    if (table) table->Forget(name);
    // Runs last, when the loader's own reference to the asset is gone and no longer keeps it in
    // use.
    engine::Assets::UnloadUnused();
}

void ResourceAssetSyncLoader::Load(const std::string& assetName) {
    State = LoadState::State_Ready;
    AssetName = assetName;
    m_assetObject = LoadFromResources(assetName, AIParams.Type);
    LoadAssetCallbacks& callbacks = AIParams.Callbacks();
    if (m_assetObject) {
        // The asset is stored before this call but State is still State_Ready during it; the async
        // loader sets its state first.
        if (callbacks.LoadAssetSuccess())
            callbacks.LoadAssetSuccess()(assetName, m_assetObject, nullptr);
        State = LoadState::State_Success;
        return;
    }
    if (callbacks.LoadAssetFailure()) {
        callbacks.LoadAssetFailure()(assetName, LoadResourceStatus::NotExist,
                                     assetName + " is not exist", nullptr);
    }
    State = LoadState::State_Error;
}

void ResourceAssetAsyncLoader::Load(const std::string& assetName) {
    // Already loaded: the callback stored in this loader runs inside the call, with no new read.
    if (State == LoadState::State_Success) {
        auto& callbacks = AIParams.m_LoadAssetCallbacks;
        if (callbacks && callbacks->LoadAssetSuccess())
            callbacks->LoadAssetSuccess()(AssetName, m_assetObject, nullptr);
        return;
    }
    // Ready and Loading mean a read is under way. State_Error also stops here, so a failed path is
    // not tried again while its loader remains.
    if (State != LoadState::State_None) return;
    AssetName = assetName;
    // Ready at once: the task's first step comes a frame later, and a second request for the
    // path before then must not start a second read.
    State = LoadState::State_Ready;
    // The loader and its life token are parameters, not captures: parameters are copied into the
    // coroutine's frame, while captures would die with this closure when Load returns. The weak
    // pointer lets the routine notice that the loader is gone without keeping the token alive.
    auto AsyncLoad = [](ResourceAssetAsyncLoader* self,
                        std::weak_ptr<bool> life) -> Base::Enumerator {
        // The first step comes a frame later; the loader may have been unloaded by then.
        if (life.expired()) co_return;
        self->State = LoadState::State_Ready;
        auto request = std::make_shared<ResourceRequest>(self->AssetName, self->AIParams.Type);
        self->m_ResourceRequest = request;
        // IsDone is false in the frame that made the request, so this body runs at least once and
        // progress is reported before the result.
        while (!request->IsDone()) {
            self->State = LoadState::State_Loading;
            // A copy of the shared pointer keeps the callbacks alive during the call, even if it
            // unloads the loader.
            auto callbacks = self->AIParams.m_LoadAssetCallbacks;
            if (callbacks && callbacks->LoadAssetUpdate())
                callbacks->LoadAssetUpdate()(self->AssetName, request->Progress(), nullptr);
            co_yield Base::YieldInstruction::WaitForEndOfFrame();
            if (life.expired()) co_return;
        }
        self->Finish(request->GetAsset());
    };
    Base::CoroutineTaskManager::CreateTask(AsyncLoad(this, m_life), nullptr, true);
}

ResourceRequest::ResourceRequest(std::string path, std::type_index type)
    : m_path(std::move(path)), m_type(type), m_startFrame(engine::Time::FrameCount()) {}

// Polling does the work: the first call in a later frame reads the whole asset at once. A request
// made in frame 100 answers false during 100, reads and answers true at the first poll in 101, and
// then keeps its result. A null asset also counts as done.
bool ResourceRequest::IsDone() {
    if (m_done) return true;
    if (engine::Time::FrameCount() <= m_startFrame) return false;
    m_asset = LoadFromResources(m_path, m_type);
    m_done = true;
    return true;
}

void ResourceAssetAsyncLoader::Finish(Asset loaded) {
    m_assetObject = std::move(loaded);
    auto& callbacks = AIParams.m_LoadAssetCallbacks;
    if (m_assetObject) {
        // Set before the callback, so a request for the same path from inside it is answered from
        // the held asset.
        State = LoadState::State_Success;
        if (callbacks && callbacks->LoadAssetSuccess())
            callbacks->LoadAssetSuccess()(AssetName, m_assetObject, nullptr);
        return;
    }
    State = LoadState::State_Error;
    if (callbacks && callbacks->LoadAssetFailure()) {
        callbacks->LoadAssetFailure()(AssetName, LoadResourceStatus::NotExist,
                                      AssetName + "  is not exist", nullptr);
    }
}

// Null for an unknown path; otherwise a borrowed pointer that lasts as long as the table entry.
AbstractAssetLoader* AbstractAssetLoaderMgr::Loader(const std::string& path) const {
    auto found = m_loaderDict.find(path);
    return found == m_loaderDict.end() ? nullptr : found->second.get();
}

Asset ResourceAssetLoaderMgr::LoadSync(AssetInfoParams aiParams) {
    // A known path gets what its loader holds now: nothing is read and the new request's callbacks
    // are not called.
    if (AbstractAssetLoader* loader = Loader(aiParams.Path)) {
        loader->AddRefCount();
        return loader->AssetObject();
    }
    auto loader = std::make_unique<ResourceAssetSyncLoader>();
    loader->Mgr = this;
    loader->IsRootRes = true;
    loader->AIParams = aiParams;
    AbstractAssetLoader& held = *loader;
    // Stored before Load, so a success callback that asks for the same path finds this loader
    // instead of replacing it mid-call. The reference above stays good because moving the
    // unique_ptr does not move the loader.
    m_loaderDict[aiParams.Path] = std::move(loader);
    held.Load(aiParams.Path);
    held.AddRefCount();
    return held.AssetObject();
}

void ResourceAssetLoaderMgr::LoadAsync(AssetInfoParams aiParams) {
    AbstractAssetLoader* loader = Loader(aiParams.Path);
    if (!loader) {
        auto made = std::make_unique<ResourceAssetAsyncLoader>();
        made->Mgr = this;
        made->IsRootRes = true;
        made->AIParams = aiParams;
        loader = made.get();
        m_loaderDict[aiParams.Path] = std::move(made);
    }
    // What happens depends on the loader found: a new one starts its task, a pending one ignores
    // the call, and a loaded one calls back at once. The request is counted in each case.
    loader->Load(aiParams.Path);
    loader->AddRefCount();
}

void ResourceMgr::Initialize() {
    // A second call replaces the table and destroys the loaders it held.
    m_ResourceAssetLoaderMgr = std::make_unique<ResourceAssetLoaderMgr>();
}

AbstractAssetLoaderMgr& ResourceMgr::Table() {
    if (!m_ResourceAssetLoaderMgr)
        throw std::logic_error("the resource service is used before Initialize");
    return *m_ResourceAssetLoaderMgr;
}

namespace {
// Null callbacks are allowed and mean that nobody is told the outcome.
AssetInfoParams Request(const std::string& path, std::type_index type, AssetInMemoryType memory,
                        std::shared_ptr<LoadAssetCallbacks> callbacks) {
    AssetInfoParams params;
    params.Path = path;
    params.Type = type;
    params.InMemoryType = memory;
    params.m_LoadAssetCallbacks = std::move(callbacks);
    return params;
}
}  // namespace

Asset ResourceMgr::LoadAssetbundleObjSync(AssetInfoParams aiParams) {
    // Uses the same table as the resource loads, so a path loaded by either is shared.
    return Table().LoadSync(std::move(aiParams));
}

Asset ResourceMgr::LoadResourceObjSync(const std::string& path, std::type_index type,
                                       AssetInMemoryType memory) {
    return Table().LoadSync(Request(path, type, memory, nullptr));
}
Asset ResourceMgr::LoadResourceObjSync(const std::string& path, std::type_index type,
                                       LoadAssetSuccessCallback success, AssetInMemoryType memory) {
    return Table().LoadSync(
        Request(path, type, memory, std::make_shared<LoadAssetCallbacks>(std::move(success))));
}
Asset ResourceMgr::LoadResourceObjSync(const std::string& path, std::type_index type,
                                       LoadAssetSuccessCallback success,
                                       LoadAssetFailureCallback failure, AssetInMemoryType memory) {
    return Table().LoadSync(
        Request(path, type, memory,
                std::make_shared<LoadAssetCallbacks>(std::move(success), std::move(failure))));
}
void ResourceMgr::LoadResourceObjAsync(const std::string& path, std::type_index type,
                                       AssetInMemoryType memory) {
    Table().LoadAsync(Request(path, type, memory, nullptr));
}
void ResourceMgr::LoadResourceObjAsync(const std::string& path, std::type_index type,
                                       LoadAssetSuccessCallback success, AssetInMemoryType memory) {
    Table().LoadAsync(
        Request(path, type, memory, std::make_shared<LoadAssetCallbacks>(std::move(success))));
}
void ResourceMgr::LoadResourceObjAsync(const std::string& path, std::type_index type,
                                       LoadAssetSuccessCallback success,
                                       LoadAssetFailureCallback failure, AssetInMemoryType memory) {
    Table().LoadAsync(
        Request(path, type, memory,
                std::make_shared<LoadAssetCallbacks>(std::move(success), std::move(failure))));
}
void ResourceMgr::LoadResourceObjAsync(const std::string& path, std::type_index type,
                                       LoadAssetSuccessCallback success,
                                       LoadAssetUpdateCallback update, AssetInMemoryType memory) {
    // With no failure callback, a missing asset only leaves the loader in State_Error.
    Table().LoadAsync(
        Request(path, type, memory,
                std::make_shared<LoadAssetCallbacks>(std::move(success), std::move(update))));
}
void ResourceMgr::LoadResourceObjAsync(const std::string& path, std::type_index type,
                                       LoadAssetSuccessCallback success,
                                       LoadAssetFailureCallback failure,
                                       LoadAssetUpdateCallback update, AssetInMemoryType memory) {
    Table().LoadAsync(Request(path, type, memory,
                              std::make_shared<LoadAssetCallbacks>(
                                  std::move(success), std::move(failure), std::move(update))));
}

}  // namespace OsrinFramework::Res
