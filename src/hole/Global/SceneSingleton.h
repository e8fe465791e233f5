#pragma once
// A component singleton on a scene object of its own, kept across scene loads: an instance
// already in the loaded scenes is taken as it is, otherwise "<Name>" is made for it and, when
// the class has one, its OnSingletonInit runs once.

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <string>

namespace Gulvar::Global {

template <class T>
T& SceneSingleton(const char* objectName) {
    static engine::Ref<T> instance;
    if (!instance) {
        T* found = engine::FindObjectOfType<T>(true);
        if (!found) {
            auto object = engine::SceneObject::Create(objectName);
            engine::KeepAcrossLoads(*object);
            found = &object->template AddComponent<T>();
            if constexpr (requires { found->OnSingletonInit(); }) found->OnSingletonInit();
        }
        instance = found;
    }
    return *instance;
}

}  // namespace Gulvar::Global
