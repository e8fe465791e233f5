#pragma once
// The world: the current scene's objects and the ones kept across loads, finding, copying,
// destroying and scene loading.

#include "engine/core/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// Copies a template or a live subtree; references inside it are remapped to the copies. The
/// copy's root is named with "(Clone)" appended; its descendants keep their names.
Ref<SceneObject> Instantiate(const SceneObject& original, Ref<SceneObject> parent = nullptr,
                             bool keepWorldPosition = false);
Ref<SceneObject> Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             Ref<SceneObject> parent = nullptr);
/// Copies the object holding `component` and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& component, Ref<SceneObject> parent = nullptr) {
    Ref<SceneObject> copy = Instantiate(component.Object(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

/// Destroys at the frame's end (or after `delay` seconds of game time). Asking twice is fine.
void Destroy(SceneObject& object, float delay = 0.f);
void Destroy(Component& component);
/// Destroys at once; only for the engine's own tear-downs and tests.
void DestroyImmediate(SceneObject& object);

/// The object survives scene loads (it must be a root; a child's root is kept instead).
void KeepAcrossLoads(SceneObject& object);

// Finding sees shown objects only, in creation order.
SceneObject* FindObject(std::string_view name);
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
/// Every root of the current scene and of the kept set, hidden ones included, in order.
std::vector<SceneObject*> RootObjects();
/// Every live object (hidden included when asked), in creation order.
std::vector<SceneObject*> AllObjects(bool includeHidden = false);

namespace detail {
/// Live components whose class is exactly `type`, in creation order (may hold nulls).
const std::vector<Component*>& ComponentsOfExactType(std::type_index type);
bool Findable(const Component& component, bool includeHidden);
}  // namespace detail

/// Components of type T on shown objects (hidden ones too when asked), in creation order.
/// Final classes are looked up in an index; others scan every object.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeHidden = false) {
    std::vector<T*> found;
    if constexpr (std::is_final_v<T>) {
        for (Component* component : detail::ComponentsOfExactType(typeid(T))) {
            if (component && detail::Findable(*component, includeHidden)) found.push_back(static_cast<T*>(component));
        }
    } else {
        for (SceneObject* object : AllObjects(includeHidden)) {
            for (T* component : object->GetComponents<T>()) found.push_back(component);
        }
    }
    return found;
}
template <class T>
T* FindObjectOfType(bool includeHidden = false) {
    for (T* found : FindObjectsOfType<T>(includeHidden)) {
        if (includeHidden || found->Enabled()) return found;
    }
    return nullptr;
}

/// A scene load in the background. Progress runs to 0.9 while loading; with activation held it
/// stays there until AllowActivation(true), then the scene swaps in at a frame's end.
class SceneLoad {
public:
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool ActivationAllowed() const { return m_allowActivation; }
    void AllowActivation(bool allow) { m_allowActivation = allow; }
    const std::string& SceneName() const { return m_scene; }
    /// Called once the new scene is in place.
    void OnDone(std::function<void()> call) { m_onDone.push_back(std::move(call)); }

private:
    friend class World;
    std::string m_scene;
    float m_progress = 0.f;
    bool m_done = false;
    bool m_allowActivation = true;
    int m_framesLeft = 0;
    std::vector<std::function<void()>> m_onDone;
};

namespace Scenes {
/// Loads at the end of this frame; the caller runs on in the old scene. Names ignore case.
/// An unknown name logs an error and changes nothing.
void Load(std::string_view name);
std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name);
/// The name as its file gives it.
const std::string& Current();
bool Exists(std::string_view name);
/// Scene names in build order; the first is where the app starts.
const std::vector<std::string>& BuildList();
/// Called after a new scene has been built, with the old and the new scene's names. Returns a
/// handle for RemoveChangedListener; a listener may remove itself while it is being called.
int AddChangedListener(std::function<void(const std::string& previous, const std::string& current)> call);
void RemoveChangedListener(int handle);
}  // namespace Scenes

}  // namespace engine
