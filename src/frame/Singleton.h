#pragma once
// The service framework's singletons: plain objects made on first use (CSingleton) and
// components on a scene object of their own that live as long as the scene they were made in
// (CMonoSingleton), with the creators that build them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace OsrinFramework::Singleton {

class ICSingleton {
public:
    virtual ~ICSingleton() = default;
    virtual void OnSingletonInit() = 0;
};

/// The type attribute that builds a component singleton from a template: a class declares
/// `static constexpr CMonoSingletonPath SingletonPath{"pelnu/Prefabs/Thing"};` and the creator
/// copies that template instead of making an empty object. Derived classes inherit it.
struct CMonoSingletonPath {
    std::string_view PathInHierarchy;  ///< Resource path of the template, "/"-separated.
};

template <class T>
concept HasMonoSingletonPath = requires {
    { T::SingletonPath } -> std::convertible_to<const CMonoSingletonPath&>;
};

/// Raised when CreateSingleton finds no hidden parameterless constructor.
class SingletonCreationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ShortTypeName(const char* mangled);

template <class T>
class CSingleton : public ICSingleton {
public:
    static T& Instance() {
        std::lock_guard lock(mLock);
        if (!mInstance) {
            mInstance.reset(new T());
            mInstance->OnSingletonInit();
        }
        return *mInstance;
    }
    /// Forgets the instance; the next Instance makes a new one.
    virtual void Dispose() { mInstance.reset(); }
    void OnSingletonInit() override {}

protected:
    static inline std::unique_ptr<T> mInstance;
    static inline std::mutex mLock;

private:
    CSingleton() = default;  ///< Only T itself is made on this base.
    friend T;
};

class CSingletonCreator {
public:
    /// Makes a T through its hidden parameterless constructor (T befriends this class) and
    /// initialises it. A T that anyone may construct is refused.
    template <class T>
    static std::unique_ptr<T> CreateSingleton() {
        if constexpr (std::is_default_constructible_v<T>) {
            throw SingletonCreationError("Non-Public Constructor() not found! in " +
                                         ShortTypeName(typeid(T).name()));
        } else {
            std::unique_ptr<T> made(new T());
            made->OnSingletonInit();
            return made;
        }
    }
};

class CMonoSingletonCreator {
public:
    static bool IsUnitTestMode;

    /// An existing T in the loaded scenes, or a new T (from its template path when it has one,
    /// otherwise on a new kept object named after T), initialised once. None outside play.
    template <class T>
    static T* CreateMonoSingleton();
    /// A copy of the template at `path` loaded through the kernel's resource service, or an
    /// empty object "Singleton of <T>"; kept across loads. Its T, or nullptr.
    template <class T>
    static T* CreateComponentOnGameObject(std::string_view path, bool dontDestroy);
    /// The object a "/"-separated path names among the shown objects; missing parts are made
    /// with `build`, otherwise the walk ends with nullptr.
    static engine::SceneObject* FindGameObject(std::string_view path, bool build, bool dontDestroy);

private:
    static engine::SceneObject* InstantiateTemplate(std::string_view path,
                                                    const std::string& fallbackName);
    static engine::SceneObject* MakeKeptObject(const std::string& name, bool keep);
    static bool Playing();
};

/// A component singleton that belongs to the scene it was made in.
template <class T>
class CMonoSingleton : public engine::Component, public ICSingleton {
public:
    static T* Instance() {
        if (!mInstance) {
            engine::SceneObject& object =
                *engine::SceneObject::Create(ShortTypeName(typeid(T).name()));
            mInstance = engine::Ref<T>(&object.AddComponent<T>());
            mInstance->OnSingletonInit();
        }
        return mInstance.Get();
    }
    static T* Existing() { return mInstance.Get(); }
    void OnSingletonInit() override {}
    virtual void Dispose() { engine::Destroy(Object()); }
    void OnRemoved() override { mInstance.Reset(); }

protected:
    static inline engine::Ref<T> mInstance;

private:
    CMonoSingleton() = default;  ///< Only T itself is made on this base.
    friend T;
};

template <class T>
T* CMonoSingletonCreator::CreateMonoSingleton() {
    if (!IsUnitTestMode && !Playing()) return nullptr;
    if (T* found = engine::FindObjectOfType<T>()) return found;
    T* made = nullptr;
    if constexpr (HasMonoSingletonPath<T>) {
        made = CreateComponentOnGameObject<T>(T::SingletonPath.PathInHierarchy, true);
    }
    if (!made) {
        engine::SceneObject* object =
            MakeKeptObject(ShortTypeName(typeid(T).name()), !IsUnitTestMode);
        made = &object->AddComponent<T>();
    }
    made->OnSingletonInit();
    return made;
}

template <class T>
T* CMonoSingletonCreator::CreateComponentOnGameObject(std::string_view path, bool dontDestroy) {
    engine::SceneObject* object =
        InstantiateTemplate(path, "Singleton of " + ShortTypeName(typeid(T).name()));
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace OsrinFramework::Singleton
