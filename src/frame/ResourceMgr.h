#pragma once
// The resource service: assets by path, one loader per path, at once or in the background with
// progress, success and failure callbacks. Bound in the kernel under IResourceMgr. Loaders are
// kept for the run, so a loaded template stays cached and a failed path stays failed.

#include "frame/ServiceContainer.h"

#include "engine/core/SceneObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace OsrinFramework::Res {

enum class LoadState {
    State_None = 0,
    State_Ready,
    State_Loading,
    State_Error,
    State_Success,
    State_Over
};
enum class LoadResourceStatus { Ok = 0, NotExist = 1 };
enum class AssetInMemoryType { Normal = 0, Resident = 2 };

/// A loaded asset of any kind. A scene-object template is held without owning it (the template
/// store keeps it); use AsTemplate or AsAsset to read it.
using Asset = std::shared_ptr<void>;

using LoadAssetSuccessCallback =
    std::function<void(const std::string& assetName, Asset asset, void* userData)>;
using LoadAssetFailureCallback =
    std::function<void(const std::string& assetName, LoadResourceStatus status,
                       const std::string& errorMessage, void* userData)>;
using LoadAssetUpdateCallback =
    std::function<void(const std::string& assetName, float progress, void* userData)>;

class LoadAssetCallbacks {
public:
    LoadAssetCallbacks(LoadAssetSuccessCallback success, LoadAssetFailureCallback failure,
                       LoadAssetUpdateCallback update);
    explicit LoadAssetCallbacks(LoadAssetSuccessCallback success);
    explicit LoadAssetCallbacks(LoadAssetFailureCallback failure);
    explicit LoadAssetCallbacks(LoadAssetUpdateCallback update);
    LoadAssetCallbacks(LoadAssetSuccessCallback success, LoadAssetUpdateCallback update);
    LoadAssetCallbacks(LoadAssetSuccessCallback success, LoadAssetFailureCallback failure);
    LoadAssetCallbacks(LoadAssetFailureCallback failure, LoadAssetUpdateCallback update);
    /// An empty set (logs that it has no success callback).
    LoadAssetCallbacks();

    const LoadAssetSuccessCallback& LoadAssetSuccess() const { return m_LoadAssetSuccessCallback; }
    const LoadAssetFailureCallback& LoadAssetFailure() const { return m_LoadAssetFailureCallback; }
    const LoadAssetUpdateCallback& LoadAssetUpdate() const { return m_LoadAssetUpdateCallback; }

private:
    LoadAssetSuccessCallback m_LoadAssetSuccessCallback;
    LoadAssetFailureCallback m_LoadAssetFailureCallback;
    LoadAssetUpdateCallback m_LoadAssetUpdateCallback;
};

/// One request.
class AssetInfoParams {
public:
    std::string Path;
    std::type_index Type = typeid(void);  ///< Kind asked for; scene-object types load templates.
    int Uid = 0;
    AssetInMemoryType InMemoryType = AssetInMemoryType::Normal;
    std::shared_ptr<LoadAssetCallbacks> m_LoadAssetCallbacks;

    /// The request's callbacks, made empty on first read when it has none.
    LoadAssetCallbacks& Callbacks();
};

class AbstractAssetLoaderMgr;

class AbstractAssetLoader {
public:
    virtual ~AbstractAssetLoader() = default;
    const Asset& AssetObject() const { return m_assetObject; }
    void SetAssetObject(Asset asset) { m_assetObject = std::move(asset); }
    virtual void Load(const std::string& assetName) = 0;
    virtual void UnLoad();
    virtual bool IsAsync() const = 0;
    void AddRefCount() { ++RefCount; }
    void ReduceRefCount() { --RefCount; }

    LoadState State = LoadState::State_None;
    int RefCount = 0;
    AssetInfoParams AIParams;
    std::string AssetName;
    bool IsRootRes = false;
    AbstractAssetLoaderMgr* Mgr = nullptr;

protected:
    Asset m_assetObject;
    /// Lets a background step tell that its loader has gone with its service.
    std::shared_ptr<bool> m_life = std::make_shared<bool>(true);
};

class ResourceAssetSyncLoader final : public AbstractAssetLoader {
public:
    void Load(const std::string& assetName) override;
    bool IsAsync() const override { return false; }
};

/// A background read of one resource. The resource folders answer at once, so the read is made
/// when the request is first polled in a frame after the one that started it; until then it is
/// not done and its progress is 0.
class ResourceRequest {
public:
    ResourceRequest(std::string path, std::type_index type);
    bool IsDone();
    float Progress() const { return m_done ? 1.f : 0.f; }
    /// The loaded asset once done; none when the path has none.
    const Asset& GetAsset() const { return m_asset; }

private:
    std::string m_path;
    std::type_index m_type;
    uint64_t m_startFrame;
    bool m_done = false;
    Asset m_asset;
};

class ResourceAssetAsyncLoader final : public AbstractAssetLoader {
public:
    void Load(const std::string& assetName) override;
    bool IsAsync() const override { return true; }

    /// The running background read; none before the load starts.
    std::shared_ptr<ResourceRequest> m_ResourceRequest;

private:
    void Finish(Asset loaded);
};

class AbstractAssetLoaderMgr {
public:
    virtual ~AbstractAssetLoaderMgr() = default;
    virtual Asset LoadSync(AssetInfoParams aiParams) = 0;
    virtual void LoadAsync(AssetInfoParams aiParams) = 0;
    void Forget(const std::string& path) { m_loaderDict.erase(path); }
    AbstractAssetLoader* Loader(const std::string& path) const;

protected:
    std::map<std::string, std::unique_ptr<AbstractAssetLoader>> m_loaderDict;
};

class ResourceAssetLoaderMgr final : public AbstractAssetLoaderMgr {
public:
    Asset LoadSync(AssetInfoParams aiParams) override;
    void LoadAsync(AssetInfoParams aiParams) override;
};

/// Reads an asset of `type` at `path` from the resource folders; none when there is none.
Asset LoadFromResources(const std::string& path, std::type_index type);
/// The template inside an asset loaded with a scene-object type.
engine::SceneObject* AsTemplate(const Asset& asset);
template <class A>
std::shared_ptr<A> AsAsset(const Asset& asset) {
    return std::static_pointer_cast<A>(asset);
}

class IResourceMgr {
public:
    virtual ~IResourceMgr() = default;
    virtual Asset LoadAssetbundleObjSync(AssetInfoParams aiParams) = 0;
    virtual void LoadAssetbundleObjAsync(AssetInfoParams aiParams) = 0;
    virtual Asset LoadResourceObjSync(const std::string& path, std::type_index type,
                                      AssetInMemoryType assetInMemoryType) = 0;
    virtual Asset LoadResourceObjSync(const std::string& path, std::type_index type,
                                      LoadAssetSuccessCallback success,
                                      AssetInMemoryType assetInMemoryType) = 0;
    virtual Asset LoadResourceObjSync(const std::string& path, std::type_index type,
                                      LoadAssetSuccessCallback success,
                                      LoadAssetFailureCallback failure,
                                      AssetInMemoryType assetInMemoryType) = 0;
    virtual void LoadResourceObjAsync(const std::string& path, std::type_index type,
                                      AssetInMemoryType assetInMemoryType) = 0;
    virtual void LoadResourceObjAsync(const std::string& path, std::type_index type,
                                      LoadAssetSuccessCallback success,
                                      AssetInMemoryType assetInMemoryType) = 0;
    virtual void LoadResourceObjAsync(const std::string& path, std::type_index type,
                                      LoadAssetSuccessCallback success,
                                      LoadAssetFailureCallback failure,
                                      AssetInMemoryType assetInMemoryType) = 0;
    virtual void LoadResourceObjAsync(const std::string& path, std::type_index type,
                                      LoadAssetSuccessCallback success,
                                      LoadAssetUpdateCallback update,
                                      AssetInMemoryType assetInMemoryType) = 0;
    virtual void LoadResourceObjAsync(const std::string& path, std::type_index type,
                                      LoadAssetSuccessCallback success,
                                      LoadAssetFailureCallback failure,
                                      LoadAssetUpdateCallback update,
                                      AssetInMemoryType assetInMemoryType) = 0;
};

class ResourceMgr final : public Base::Service,
                          public IResourceMgr,
                          public Base::IInitializeable,
                          public Base::IUpdateable {
public:
    void Initialize() override;
    void UnInitialize() override {}
    void Update() override {}

    Asset LoadAssetbundleObjSync(AssetInfoParams aiParams) override;
    void LoadAssetbundleObjAsync(AssetInfoParams aiParams) override {}
    Asset LoadResourceObjSync(const std::string& path, std::type_index type,
                              AssetInMemoryType assetInMemoryType) override;
    Asset LoadResourceObjSync(const std::string& path, std::type_index type,
                              LoadAssetSuccessCallback success,
                              AssetInMemoryType assetInMemoryType) override;
    Asset LoadResourceObjSync(const std::string& path, std::type_index type,
                              LoadAssetSuccessCallback success, LoadAssetFailureCallback failure,
                              AssetInMemoryType assetInMemoryType) override;
    void LoadResourceObjAsync(const std::string& path, std::type_index type,
                              AssetInMemoryType assetInMemoryType) override;
    void LoadResourceObjAsync(const std::string& path, std::type_index type,
                              LoadAssetSuccessCallback success,
                              AssetInMemoryType assetInMemoryType) override;
    void LoadResourceObjAsync(const std::string& path, std::type_index type,
                              LoadAssetSuccessCallback success, LoadAssetFailureCallback failure,
                              AssetInMemoryType assetInMemoryType) override;
    void LoadResourceObjAsync(const std::string& path, std::type_index type,
                              LoadAssetSuccessCallback success, LoadAssetUpdateCallback update,
                              AssetInMemoryType assetInMemoryType) override;
    void LoadResourceObjAsync(const std::string& path, std::type_index type,
                              LoadAssetSuccessCallback success, LoadAssetFailureCallback failure,
                              LoadAssetUpdateCallback update,
                              AssetInMemoryType assetInMemoryType) override;

    /// The loader table (tests).
    const AbstractAssetLoaderMgr* LoaderTable() const { return m_ResourceAssetLoaderMgr.get(); }

private:
    AbstractAssetLoaderMgr& Table();
    std::unique_ptr<AbstractAssetLoaderMgr> m_ResourceAssetLoaderMgr;
};

}  // namespace OsrinFramework::Res
