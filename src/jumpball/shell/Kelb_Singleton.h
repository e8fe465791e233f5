#pragma once
// The family's two singleton bases: a plain object made on first use, and a component that
// lives on the shared host object "MonoSigletonManager", kept across scene loads.

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "jumpball/shell/Kelb_IInitialize.h"

#include <memory>

namespace pa::jumpball {

/// Plain singleton: made with its default constructor and initialised on first use.
template <class T>
class Kelb_CSharpSingleton : public Kelb_IInitialize {
public:
    static T& GetInstance() {
        if (!m_instance) {
            m_instance = std::make_unique<T>();
            m_instance->Initialize();
        }
        return *m_instance;
    }
    static bool Exists() { return m_instance != nullptr; }
    /// Drops the instance (tests only).
    static void ResetForTests() { m_instance.reset(); }

private:
    static inline std::unique_ptr<T> m_instance;
};

/// Component singleton on the host object; a destroyed instance is replaced on the next call.
template <class T>
class Kelb_MonoSingleton : public engine::Component, public Kelb_IInitialize {
public:
    static T& GetInstance() {
        if (T* live = m_inistace.Get()) return *live;
        T* found = engine::FindObjectOfType<T>(true);
        if (!found) {
            m_addObj = FindHost();
            if (!m_addObj) {
                m_addObj = engine::SceneObject::Create(m_addObjName);
                engine::KeepAcrossLoads(*m_addObj);
            }
            found = &m_addObj->AddComponent<T>();
        }
        m_inistace = found;
        found->Initialize();
        return *found;
    }
    /// The live instance without making one.
    static T* Peek() { return m_inistace.Get(); }

    void OnRemoved() override {}

private:
    static engine::SceneObject* FindHost() {
        for (engine::SceneObject* root : engine::RootObjects()) {
            if (root->Name() == m_addObjName && !root->IsDestroyPending()) return root;
        }
        return nullptr;
    }
    static constexpr const char* m_addObjName = "MonoSigletonManager";  ///< The host object.
    static inline engine::Ref<engine::SceneObject> m_addObj;
    static inline engine::Ref<T> m_inistace;
};

}  // namespace pa::jumpball
