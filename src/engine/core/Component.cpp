/*
 * Keeps the name table through which data files reach component classes, and carries out the parts
 * of a component that need its object or the world. Registration fills the table and lookup reads
 * it, so a class must be registered before data names it. Routines and delayed calls are handed to
 * the World with the component as their owner; nothing about them is stored here.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace engine {

namespace detail {
std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter; on failure
    // the mangled name is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}
uint64_t FrameNow() { return Time::FrameCount(); }
}  // namespace detail

namespace Components {
namespace {
std::map<std::string, const ComponentType*, std::less<>>& ByName() {
    static std::map<std::string, const ComponentType*, std::less<>> names;
    return names;
}
}  // namespace

// Stores the address, so the record must outlive the table, as the static in TypeOf does.
// Registering a name again replaces the earlier entry.
void Register(const ComponentType& type) { ByName()[type.name] = &type; }

const ComponentType* Find(std::string_view name) {
    auto& names = ByName();
    if (auto it = names.find(name); it != names.end()) return it->second;
    // Else the unique class whose full name ends with "::" + name.
    const ComponentType* found = nullptr;
    // The leading "::" makes the match start at a whole name part: "Ctrl" finds "Player::Ctrl" but
    // not "Player::HoleCtrl".
    std::string suffix = "::" + std::string(name);
    for (auto& [full, type] : names) {
        if (full.size() > suffix.size() && full.ends_with(suffix)) {
            if (found) return nullptr;  // ambiguous: the data must say more of the name
            found = type;
        }
    }
    return found;
}
}  // namespace Components

Component::~Component() { MarkDead(); }

Ref<SceneObject> Component::ObjectRef() const { return Ref<SceneObject>(m_object); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // The new flag is already stored, so a template or a component not yet created keeps the
    // setting without any activation running.
    if (!m_object || m_object->IsTemplate() || !m_created) return;
    if (enabled) {
        World::Get().Activate(*this);
    } else {
        World::Get().Deactivate(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_object && m_object->ActiveInHierarchy(); }

const std::string& Component::Name() const { return m_object->Name(); }
bool Component::HasTag(std::string_view tag) const { return m_object->HasTag(tag); }

RoutineId Component::StartRoutine(Routine routine) { return World::Get().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { World::Get().StopRoutine(id); }
void Component::StopAllRoutines() { World::Get().StopRoutines(*this); }

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    World::Get().AddInvoke(*this, std::move(name), delay, 0.f, false, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call) {
    World::Get().AddInvoke(*this, std::move(name), delay, interval, true, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { World::Get().CancelInvoke(*this, name, false); }
void Component::CancelInvoke() { World::Get().CancelInvoke(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return World::Get().IsInvoking(*this, name); }

}  // namespace engine
