#pragma once
// The base of every behaviour. Hooks run on the main thread in the frame order of
// docs/architecture.md; an error thrown out of a hook ends only that call and is logged with the
// object's path.

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class SceneObject;
class Collider;
class Component;
struct Contact;
class DebugGui;

/// What the engine knows of a component class: its name in data, how to make one and its fields.
struct ComponentType {
    std::string name;  ///< Fully qualified C++ name, as data files write it.
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;

    // Set the first time the base class's empty hook runs for this class, so that the frame
    // loop stops calling hooks the class does not have. (An override that calls the base's
    // empty hook would switch its own hook off: don't.)
    mutable bool noFrame = false;
    mutable bool noLateFrame = false;
    mutable bool noPhysicsStep = false;
};

namespace detail {
std::string Demangle(const char* mangled);
template <class T>
concept HasDescribe = requires(Fields<T>& fields) { T::Describe(fields); };
}  // namespace detail

/// The type record of T, built on first use.
template <class T>
const ComponentType& TypeOf() {
    static const ComponentType type = [] {
        ComponentType made;
        made.name = detail::Demangle(typeid(T).name());
        made.type = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            made.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        if constexpr (detail::HasDescribe<T>) {
            std::vector<FieldInfo> own;
            Fields<T> fields(own);
            T::Describe(fields);
            // The engine hands fields a Component*; turn it into the T it belongs to.
            auto self = [](void* p) -> void* { return static_cast<T*>(static_cast<Component*>(p)); };
            auto selfConst = [](const void* p) -> const void* {
                return static_cast<const T*>(static_cast<const Component*>(p));
            };
            for (auto& info : own) {
                FieldInfo wrapped;
                wrapped.name = info.name;
                wrapped.read = [read = info.read, self](void* p, const Data& d, LoadContext& c) { read(self(p), d, c); };
                wrapped.copy = [copy = info.copy, self, selfConst](const void* from, void* to) {
                    copy(selfConst(from), self(to));
                };
                wrapped.remap = [remap = info.remap, self](void* p, const RefRemap& r) { remap(self(p), r); };
                made.fields.push_back(std::move(wrapped));
            }
        }
        return made;
    }();
    return type;
}

/// Explicit registration, so that data files can name a class. Each family has one function
/// that registers its components; the app calls them all.
namespace Components {
void Register(const ComponentType& type);
template <class T>
void Register() {
    Register(TypeOf<T>());
}
/// By full name, or by its last parts ("Player::HoleConsumeCtrl") when they are unique. Nullptr when unknown.
const ComponentType* Find(std::string_view name);
}  // namespace Components

class Component : public Referable {
public:
    Component() = default;
    ~Component() override;

    SceneObject& Object() const { return *m_object; }
    Ref<SceneObject> ObjectRef() const;
    const ComponentType& Type() const { return *m_type; }

    /// Switched off components get no frame hooks; OnActivate and OnDeactivate follow the switch.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is shown in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Shorthands for the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::string& Name() const;
    bool HasTag(std::string_view tag) const;

    // Routines. They run to their first wait inside StartRoutine.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed and repeating calls by name, on game time. They survive hiding and die with the
    // component; cancelling by name cancels every pending call of that name.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() { m_type->noFrame = true; }
    virtual void OnLateFrame() { m_type->noLateFrame = true; }
    virtual void OnPhysicsStep() { m_type->noPhysicsStep = true; }
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnRemoved() {}
    // Trigger volumes: begin, stay (once a physics step) and end.
    virtual void OnOverlapBegin(Collider& other) {}
    virtual void OnOverlapStay(Collider& other) {}
    virtual void OnOverlapEnd(Collider& other) {}
    // Collisions.
    virtual void OnContactBegin(const Contact& contact) {}
    virtual void OnContactStay(const Contact& contact) {}
    virtual void OnContactEnd(const Contact& contact) {}
    /// After a camera on the same object has drawn its frame.
    virtual void OnAfterRender() {}
    virtual void OnDebugGui(DebugGui& gui) {}
    // Object pools.
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
    /// The same two notifications under the names the puzzle collection's pooled pieces use;
    /// the pool sends both, and a component overrides the pair its game is written against.
    virtual void OnPoolSpawn() {}
    virtual void OnPoolDespawn() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* m_object = nullptr;
    const ComponentType* m_type = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_activated = false;  ///< OnActivate has run and OnDeactivate has not.
    bool m_removed = false;
    int m_routineCount = 0;  ///< Routines of this component the world still lists.
};

}  // namespace engine
