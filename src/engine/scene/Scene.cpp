/*
 * Copies object trees and offers the free functions through which callers destroy, find and load
 * things, nearly all of them thin calls into the one shared World. Copying works in stages: the
 * tree and its components are built first, then field values are copied, then references are
 * remapped, and create hooks run last. The world's building flag spans these stages, so a nested
 * copy leaves the hooks to the outermost caller.
 */
#include "engine/scene/Scene.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {
// Builds the copy depth first, parent before children, and records each original with its copy in
// `remap` and `components`. Field values are not copied here; the caller does that from
// `components` once the whole tree exists.
SceneObject* CopyTree(const SceneObject& original, SceneObject* parent, RefRemap& remap,
                      std::vector<std::pair<const Component*, Component*>>& components) {
    SceneObject* copy = World::Get().NewObject(original.Name(), parent, false);
    remap.Add(&original, copy);
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    if (!original.ActiveSelf()) copy->SetActive(false);
    for (const auto& component : original.Components()) {
        const ComponentType& type = component->Type();
        // Skipped before it reaches `remap`, so a reference to such a component has no copy to be
        // pointed at.
        if (!type.create) {
            Log::Error(original.Path() + ": " + type.name + " cannot be copied");
            continue;
        }
        Component& added = copy->AddComponent(type);
        if (!component->Enabled()) added.SetEnabled(false);
        remap.Add(component.get(), &added);
        components.emplace_back(component.get(), &added);
    }
    for (SceneObject* child : original.Children()) {
        if (!child->IsDestroyPending()) CopyTree(*child, copy, remap, components);
    }
    return copy;
}
}  // namespace

Ref<SceneObject> Instantiate(const SceneObject& original, Ref<SceneObject> parent, bool keepWorldPosition) {
    World& world = World::Get();
    bool wasBuilding = world.building;
    world.building = true;
    RefRemap remap;
    std::vector<std::pair<const Component*, Component*>> components;
    SceneObject* copy = CopyTree(original, nullptr, remap, components);
    copy->SetName(original.Name() + "(Clone)");
    for (auto& [from, to] : components) {
        for (const auto& field : from->Type().fields) field.copy(from, to);
    }
    // Needs the finished map: a field on the first child may refer to the last one, whose copy
    // must already be recorded.
    for (auto& [from, to] : components) {
        for (const auto& field : from->Type().fields) field.remap(to, remap);
    }
    // Restored before the hooks run, so that an Instantiate called from inside a hook sees the
    // flag clear and runs the hooks of its own copy.
    world.building = wasBuilding;
    if (keepWorldPosition && !original.IsTemplate()) {
        copy->SetPosition(original.Position());
        copy->SetRotation(original.Rotation());
    }
    if (parent) copy->SetParent(parent, false);
    if (!wasBuilding) world.RunCreateHooks(*copy);
    return Ref<SceneObject>(copy);
}

// The flag is already set when the inner Instantiate runs, so that call skips its hooks; they run
// here once parent, position and rotation are final.
Ref<SceneObject> Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    World& world = World::Get();
    bool wasBuilding = world.building;
    world.building = true;
    Ref<SceneObject> copy = Instantiate(original, nullptr);
    if (parent) copy->SetParent(parent, false);
    // Set after parenting, so the values hold in world space: under a parent at x = 10, a position
    // of x = 12 ends at 12, not 22.
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    world.building = wasBuilding;
    if (!wasBuilding) world.RunCreateHooks(*copy);
    return copy;
}

void Destroy(SceneObject& object, float delay) {
    if (object.IsTemplate()) {
        Log::Error(object.Path() + ": a template cannot be destroyed");
        return;
    }
    World::Get().QueueDestroy(object, delay);
}

void Destroy(Component& component) { World::Get().QueueDestroy(component); }

void DestroyImmediate(SceneObject& object) { World::Get().DestroyNow(object); }

void KeepAcrossLoads(SceneObject& object) {
    // The mark goes on the root, so passing a child keeps the whole tree it belongs to.
    SceneObject* root = object.Root();
    root->m_kept = true;
}

// A linear scan that leaves out hidden objects; among duplicates the first in the world's order
// wins, and no match gives null.
SceneObject* FindObject(std::string_view name) {
    for (SceneObject* object : World::Get().Objects(false)) {
        if (object->Name() == name) return object;
    }
    return nullptr;
}

SceneObject* FindWithTag(std::string_view tag) {
    for (SceneObject* object : World::Get().Objects(false)) {
        if (object->Tag() == tag) return object;
    }
    return nullptr;
}

std::vector<SceneObject*> FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    for (SceneObject* object : World::Get().Objects(false)) {
        if (object->Tag() == tag) found.push_back(object);
    }
    return found;
}

std::vector<SceneObject*> RootObjects() { return World::Get().Roots(); }

std::vector<SceneObject*> AllObjects(bool includeHidden) { return World::Get().Objects(includeHidden); }

namespace Scenes {
void Load(std::string_view name) { World::Get().RequestLoad(std::string(name), nullptr); }

// The caller and the load request share the returned operation, whereas Load passes null and gets
// nothing to follow.
std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name) {
    auto operation = std::make_shared<SceneLoad>();
    World::Get().RequestLoad(std::string(name), operation);
    return operation;
}

const std::string& Current() { return World::Get().CurrentScene(); }
bool Exists(std::string_view name) { return SceneRegistry::Find(name) != nullptr; }
const std::vector<std::string>& BuildList() { return SceneRegistry::BuildList(); }
// Keep the returned handle: RemoveChangedListener takes it to identify the listener.
int AddChangedListener(std::function<void(const std::string&, const std::string&)> call) {
    return World::Get().AddSceneChangedListener(std::move(call));
}
void RemoveChangedListener(int handle) { World::Get().RemoveSceneChangedListener(handle); }
}  // namespace Scenes

}  // namespace engine
