#pragma once
// A scene object: name, tag, layer, transform, ordered children and components. The transform
// is part of the object, so a Ref<SceneObject> is also what the games call a transform.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
using Transform = SceneObject;

/// Physics and drawing layers: 0 to 31, named in assets/layers.yaml.
namespace Layers {
int FromName(std::string_view name);  ///< -1 when unknown.
const std::string& Name(int layer);
constexpr int Default = 0;
constexpr int UI = 5;
}  // namespace Layers

namespace detail {
/// Set by the touch routing while a widget's handler runs: what that shows, the player opened.
void SetInTouchHandler(bool inside);
bool InTouchHandler();
}  // namespace detail

class SceneObject final : public Referable {
public:
    /// A new shown object at the origin, in the current scene, under `parent` when given.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = nullptr);
    ~SceneObject() override;

    // Identity.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool HasTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    /// "Root/Child/Grandchild", for messages.
    std::string Path() const;

    // Showing and hiding.
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsKeptAcrossLoads() const;
    /// Real time (Time::RealTime) at which the object last came into sight by SetActive(true)
    /// or by being made in a running scene; -infinity for what came with its scene. The touch
    /// routing keeps presses away from what opened a moment ago by itself.
    double ShownAt() const { return m_shownAt; }
    /// Whether a widget's touch handler showed it (a window the player opened), rather than
    /// the game by itself.
    bool ShownByTouch() const { return m_shownByTouch; }
    /// True while being destroyed (after the frame's end it is gone).
    bool IsDestroyPending() const { return m_destroyPending; }

    // Hierarchy. Children keep their order.
    SceneObject* Parent() const { return m_parent; }
    Ref<SceneObject> ParentRef() const { return Ref<SceneObject>(m_parent); }
    SceneObject* Root();
    void SetParent(Ref<SceneObject> parent, bool keepWorldPosition = true);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    SceneObject& Child(int index) const { return *m_children.at(static_cast<size_t>(index)); }
    const std::vector<SceneObject*>& Children() const { return m_children; }
    /// Child by "/"-separated path of names; sees hidden objects. Nullptr when missing.
    SceneObject* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject& ancestor) const;

    // Transform. Local values are relative to the parent.
    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quat rotation);
    Vec3 LocalEuler() const;
    void SetLocalEuler(Vec3 degrees);
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 scale);
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 Euler() const;
    void SetEuler(Vec3 degrees);
    Vec3 LossyScale() const;
    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    const Mat4& LocalToWorld() const;
    const Mat4& WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;
    void Translate(Vec3 delta, bool inWorld = false);
    void Rotate(Vec3 degrees, bool inWorld = false);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 target, Vec3 up = {0.f, 1.f, 0.f});
    /// Bumped whenever this object's world transform may have changed.
    uint64_t TransformVersion() const { return m_transformVersion; }
    /// Watched objects (those physics simulates) are listed once when their transform or layer
    /// changes, until the list is taken: followers look at what moved, not at everything.
    void Watch() { ++m_watchers; }
    void Unwatch() { --m_watchers; }
    /// Moves the watched objects changed since the last call into `into`, in order of change.
    static void TakeWatchedChanges(std::vector<SceneObject*>& into);

    // Components.
    template <class T>
    T& AddComponent() {
        auto component = std::make_unique<T>();
        T& added = *component;
        AttachComponent(std::move(component), TypeOf<T>());
        return added;
    }
    Component& AddComponent(const ComponentType& type);
    template <class T>
    T* GetComponent() const {
        for (auto& component : m_components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_removed)
                return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& component : m_components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_removed)
                found.push_back(typed);
        }
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (SceneObject* child : m_children) {
            if (T* found = child->GetComponentInChildren<T>(includeHidden)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeHidden);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* at = this; at; at = at->m_parent) {
            if (T* found = at->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// Which world the object lives in: a scene, or the template store of an asset.
    bool IsTemplate() const { return m_isTemplate; }

private:
    friend class World;
    friend class Component;
    friend void KeepAcrossLoads(SceneObject& object);
    SceneObject() = default;

    void AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);
    void MarkShown();
    void MarkTransformChanged();
    void ListWatchedChange();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeHidden) const {
        if (!includeHidden && !ActiveInHierarchy()) return;
        for (T* own : GetComponents<T>()) found.push_back(own);
        for (SceneObject* child : m_children) child->CollectInChildren<T>(found, includeHidden);
    }

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_shownByTouch = false;
    double m_shownAt = -std::numeric_limits<double>::infinity();
    bool m_destroyPending = false;
    bool m_isTemplate = false;
    bool m_kept = false;
    SceneObject* m_parent = nullptr;
    std::vector<SceneObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;

    Vec3 m_localPosition{0.f};
    Quat m_localRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 m_localScale{1.f};
    mutable Mat4 m_localToWorld{1.f};
    mutable Mat4 m_worldToLocal{1.f};  ///< Inverse of m_localToWorld, made when first asked for.
    mutable bool m_worldDirty = true;
    mutable bool m_inverseDirty = true;
    uint64_t m_transformVersion = 1;
    int m_watchers = 0;
    bool m_changeListed = false;
    uint64_t m_id = 0;  ///< Creation order, for stable finding.
};

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeHidden) const {
    return m_object->GetComponentInChildren<T>(includeHidden);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_object->GetComponentInParent<T>();
}

}  // namespace engine
