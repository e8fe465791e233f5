#pragma once
// Component singletons made on first use. A component of the class already in the loaded scenes
// is taken as it stands; otherwise the creator builds a scene object for it, keeps it across
// scene loads and initialises it once. The puzzle managers and the one-hour clock stand on these.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace WFramework {

/// What the creator calls once on a singleton it built.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

/// The class attribute that puts a singleton at a fixed place in the hierarchy: a class declares
/// `static constexpr WMonoSingletonPath SingletonPath{"Managers/Sound"};` ("/"-separated object
/// names) and the creator adds the component to the object at the end of that path, building
/// the objects that are missing. Derived classes inherit it.
class WMonoSingletonPath {
public:
    constexpr explicit WMonoSingletonPath(std::string_view path) : mPathInHierarchy(path) {}
    constexpr std::string_view PathInHierarchy() const { return mPathInHierarchy; }

private:
    std::string_view mPathInHierarchy;
};

/// The same attribute under its other name.
class WMonoSingletonAttribute : public WMonoSingletonPath {
public:
    using WMonoSingletonPath::WMonoSingletonPath;
};

template <class T>
concept HasSingletonPath = requires {
    { T::SingletonPath } -> std::convertible_to<const WMonoSingletonPath&>;
};

class WSingletonCreator {
public:
    /// In unit-test mode singletons are made even outside play and are not kept across loads.
    static bool IsUnitTestMode() { return mIsUnitTestMode; }
    static void SetUnitTestMode(bool on) { mIsUnitTestMode = on; }

    /// The instance to use for T: one found in the scenes (not initialised again), or a new one
    /// on its own kept object named after the class, initialised once. None outside play.
    template <class T>
    static T* CreateMonoSingleton();

    /// A new T on the object that `path` names, building the path's objects as needed; falls
    /// back to an object "Singleton of <class>" when the path names nothing.
    template <class T>
    static T* CreateComponentOnGameObject(std::string_view path, bool dontDestroy);

    /// The object that a "/"-separated path names: the first part among the shown objects of
    /// the loaded scenes, each later part among the children of the one before. `root` does not
    /// take part in the walk. With `build`, missing parts are made.
    static engine::SceneObject* FindGameObject(engine::SceneObject* root, std::string_view path,
                                               bool build, bool dontDestroy);
    static engine::SceneObject* FindGameObject(engine::SceneObject* root,
                                               const std::vector<std::string>& parts, size_t index,
                                               bool build, bool dontDestroy);

    /// The class name alone, without namespaces: "DataManager" for
    /// WFramework::Managers::DataManager.
    static std::string ShortName(const engine::ComponentType& type);

private:
    static engine::SceneObject* MakeObject(const std::string& name, bool keep);
    static inline bool mIsUnitTestMode = false;
};

namespace detail {
struct PlainSingletonKind {};
struct MonoSingletonKind {};

/// The shared body of both singleton bases; `Kind` only keeps their instances apart.
template <class T, class Kind>
class SingletonComponent : public engine::Component, public ISingleton {
public:
    /// The live instance, made or found on first use; a removed one is replaced.
    static T* Instance() {
        if (!mInstance) mInstance = engine::Ref<T>(WSingletonCreator::CreateMonoSingleton<T>());
        return mInstance.Get();
    }
    /// The stored instance without making one.
    static T* Existing() { return mInstance.Get(); }

    void OnSingletonInit() override {}

    /// Removes the singleton's object (at once, with its ancestors, in unit-test mode).
    virtual void Dispose() {
        if (!WSingletonCreator::IsUnitTestMode()) {
            engine::Destroy(Object());
            return;
        }
        engine::SceneObject* top = &Object();
        while (top->Parent())
            top = top->Parent();
        mInstance.Reset();
        engine::DestroyImmediate(*top);
    }

    void OnRemoved() override { mInstance.Reset(); }

protected:
    static inline engine::Ref<T> mInstance;

private:
    SingletonComponent() = default;  ///< Only T itself is made on this base.
    friend T;
};
}  // namespace detail

/// The singleton base of code-built managers.
template <class T>
using WSingleton = detail::SingletonComponent<T, detail::PlainSingletonKind>;
/// The same shape with an instance of its own, for singletons placed in a scene.
template <class T>
using WMonoSingleton = detail::SingletonComponent<T, detail::MonoSingletonKind>;

template <class T>
T* WSingletonCreator::CreateMonoSingleton() {
    if (!mIsUnitTestMode && !engine::Application::IsPlaying()) return nullptr;
    if (T* found = engine::FindObjectOfType<T>()) return found;
    T* made = nullptr;
    if constexpr (HasSingletonPath<T>) {
        made = CreateComponentOnGameObject<T>(T::SingletonPath.PathInHierarchy(), true);
    }
    if (!made) {
        engine::SceneObject* object = MakeObject(ShortName(engine::TypeOf<T>()), !mIsUnitTestMode);
        made = &object->AddComponent<T>();
    }
    // The component is in place before its initialisation runs, so an initialisation that asks
    // for its own class finds it instead of building a second one.
    made->OnSingletonInit();
    return made;
}

template <class T>
T* WSingletonCreator::CreateComponentOnGameObject(std::string_view path, bool dontDestroy) {
    engine::SceneObject* object = FindGameObject(nullptr, path, true, dontDestroy);
    if (!object) {
        object = MakeObject("Singleton of " + ShortName(engine::TypeOf<T>()),
                            dontDestroy && !mIsUnitTestMode);
    }
    return &object->AddComponent<T>();
}

}  // namespace WFramework
