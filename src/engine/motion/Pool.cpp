/*
 * Reuses scene objects instead of creating and destroying them each time. A registry maps names to
 * pools and holds the delayed despawns of all of them. An instance moves between its pool's
 * spawned and free lists: Take brings it out and Despawn puts it back, both notifying its
 * components. Objects can be destroyed behind a pool's back, so the lists hold references that are
 * pruned each frame and before instances are handed out.
 */
#include "engine/motion/Pool.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/PoolInternal.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <memory>

namespace engine {
namespace {

struct PoolEntry {
    std::unique_ptr<Pool> pool;
    bool keep = false;
};

struct PendingDespawn {
    Ref<SceneObject> object;
    float secondsLeft = 0.f;
};

struct PoolRegistry {
    std::map<std::string, PoolEntry, std::less<>> pools;
    std::vector<PendingDespawn> pending;
};

PoolRegistry& Shared() {
    static PoolRegistry registry;
    return registry;
}

// Also sweeps out entries whose object no longer exists. Called before a despawn or a new delay,
// so an old timer cannot hit the object after it has been spawned again.
void CancelPending(const SceneObject& object) {
    std::erase_if(Shared().pending, [&](const PendingDespawn& entry) {
        return entry.object.Get() == &object || !entry.object;
    });
}

/// Every component of the instance, children and hidden ones included, in tree order.
void Notify(SceneObject& root, bool spawn) {
    for (Component* component : root.GetComponentsInChildren<Component>(true)) {
        // Caught for each component, so one that throws does not keep the rest from being told.
        // The first of its two callbacks throwing does skip its second.
        try {
            if (spawn) {
                component->OnSpawned();
                component->OnPoolSpawn();
            } else {
                component->OnDespawned();
                component->OnPoolDespawn();
            }
        } catch (const std::exception& error) {
            Log::Error(component->Object().Path() + ": " +
                       (spawn ? "OnSpawned" : "OnDespawned") + " failed: " + error.what());
        }
    }
}

template <class T>
void EraseRef(std::vector<Ref<T>>& list, const T& item) {
    std::erase_if(list, [&](const Ref<T>& ref) { return ref.Get() == &item; });
}

}  // namespace

Pool::Pool(std::string name, Ref<SceneObject> prefab)
    : m_name(std::move(name)), m_prefab(std::move(prefab)) {}

// An object waiting to be destroyed counts as gone already, otherwise Take could hand out one
// about to vanish.
void Pool::Prune() {
    std::erase_if(m_spawned,
                  [](const Ref<SceneObject>& ref) { return !ref || ref->IsDestroyPending(); });
    std::erase_if(m_free,
                  [](const Ref<SceneObject>& ref) { return !ref || ref->IsDestroyPending(); });
}

SceneObject& Pool::Holder() {
    // Made on first need, and again if something destroyed it. A new holder must be marked as kept
    // here, because SetKept can only mark one that exists.
    if (!m_holder || m_holder->IsDestroyPending()) {
        m_holder = SceneObject::Create("Pool " + m_name);
        if (m_kept) KeepAcrossLoads(*m_holder);
    }
    return *m_holder;
}

void Pool::SetKept(bool kept) {
    m_kept = kept;
    if (kept && m_holder) KeepAcrossLoads(*m_holder);
}

// Needs the template only when no free instance is left, so a pool whose template is gone can
// still serve what it has. Returns null when nothing can be made.
Ref<SceneObject> Pool::Take(Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    Prune();
    SceneObject& holder = Holder();
    Ref<SceneObject> under = parent ? parent : Ref<SceneObject>(&holder);
    Ref<SceneObject> instance;
    if (!m_free.empty()) {
        // Taken from the back, so the instance despawned last is reused first.
        instance = m_free.back();
        m_free.pop_back();
        instance->SetParent(under, false);
        // The pose is set after the parent and before activation, so code run on activation sees
        // the final place.
        instance->SetPosition(position);
        instance->SetRotation(rotation);
        instance->SetActive(true);
    } else {
        if (!m_prefab) {
            Log::Error("pool " + m_name + ": its template is gone, nothing to spawn");
            return nullptr;
        }
        instance = Instantiate(*m_prefab, position, rotation, under);
        if (!instance) return nullptr;
        if (!instance->ActiveSelf()) instance->SetActive(true);
    }
    // Listed before the callbacks run, so a component may already despawn its object from
    // OnSpawned.
    m_spawned.push_back(instance);
    Notify(*instance, true);
    return instance;
}

Ref<SceneObject> Pool::Spawn(Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    return Take(position, rotation, std::move(parent));
}

Ref<SceneObject> Pool::Spawn() {
    // With the template gone there is no pose to copy, but a free instance may still be waiting,
    // so the origin is used.
    if (!m_prefab) return Take(Vec3(0.f), Quat{1, 0, 0, 0}, nullptr);
    return Take(m_prefab->LocalPosition(), m_prefab->LocalRotation(), nullptr);
}

// An object that is not spawned from this pool is left alone apart from losing its pending timer,
// so a second despawn cannot put it in the free list twice.
void Pool::Despawn(SceneObject& object) {
    CancelPending(object);
    if (!IsSpawned(object)) {
        Log::Warning("pool " + m_name + ": " + object.Path() + " is not spawned from it");
        return;
    }
    // Removed before the callbacks, so a nested despawn of the same object does not run them
    // again.
    EraseRef(m_spawned, object);
    Notify(object, false);
    object.SetActive(false);
    object.SetParent(Ref<SceneObject>(&Holder()), false);
    // Added last, so a Spawn made inside the callbacks above cannot be given this half-retired
    // object.
    m_free.push_back(Ref<SceneObject>(&object));
}

void Pool::DespawnAll() {
    Prune();
    // Despawning edits the list, so go through a copy.
    auto spawned = m_spawned;
    for (auto& instance : spawned) {
        if (instance) Despawn(*instance);
    }
}

// Adds to whatever is free already, and sends no spawn or despawn notifications.
void Pool::Preload(int count) {
    Prune();
    if (!m_prefab) return;
    SceneObject& holder = Holder();
    for (int i = 0; i < count; ++i) {
        Ref<SceneObject> instance = Instantiate(*m_prefab, Ref<SceneObject>(&holder), false);
        if (!instance) return;
        instance->SetActive(false);
        m_free.push_back(instance);
    }
}

bool Pool::IsSpawned(const SceneObject& object) const {
    return std::any_of(m_spawned.begin(), m_spawned.end(),
                       [&](const Ref<SceneObject>& ref) { return ref.Get() == &object; });
}

// A spawned instance with a parent in the scene is lost even from a kept pool, as only objects
// kept across loads stay listed.
void Pool::PruneSceneObjects() {
    auto inScene = [](const Ref<SceneObject>& ref) { return !ref || !ref->IsKeptAcrossLoads(); };
    std::erase_if(m_spawned, inScene);
    std::erase_if(m_free, inScene);
}

void Pool::DestroyObjects() {
    // Spawned instances may sit under other parents, so they are destroyed one by one; free ones
    // are left to the holder they sit under.
    for (auto& instance : m_spawned) {
        if (instance) Destroy(*instance);
    }
    if (m_holder) Destroy(*m_holder);
    m_spawned.clear();
    m_free.clear();
}

namespace Pools {

// The name alone decides: `prefab` is ignored when the pool exists. Keeping is one-way, so a later
// call with keep = false does not undo it.
Pool& Get(std::string_view name, const SceneObject& prefab, bool keep) {
    auto& pools = Shared().pools;
    auto it = pools.find(name);
    if (it == pools.end()) {
        auto pool = std::make_unique<Pool>(std::string(name),
                                           Ref<SceneObject>(const_cast<SceneObject*>(&prefab)));
        it = pools.emplace(std::string(name), PoolEntry{std::move(pool), keep}).first;
    }
    if (keep && !it->second.keep) it->second.keep = true;
    it->second.pool->SetKept(it->second.keep);
    return *it->second.pool;
}

Pool* Find(std::string_view name) {
    auto& pools = Shared().pools;
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : it->second.pool.get();
}

// A new delay replaces the earlier one, and an immediate despawn cancels it. The object stays
// spawned, and counted as such, until the delay runs out.
bool Despawn(SceneObject& object, float delay) {
    for (auto& [name, entry] : Shared().pools) {
        if (!entry.pool->IsSpawned(object)) continue;
        if (delay <= 0.f) {
            entry.pool->Despawn(object);
        } else {
            CancelPending(object);
            Shared().pending.push_back({Ref<SceneObject>(&object), delay});
        }
        return true;
    }
    return false;
}

void DestroyAll() {
    auto& registry = Shared();
    // Objects go first, since clearing the map deletes the pools that know them.
    for (auto& [name, entry] : registry.pools)
        entry.pool->DestroyObjects();
    registry.pools.clear();
    registry.pending.clear();
}

}  // namespace Pools

namespace detail {

void AdvancePools(float scaledDelta) {
    for (auto& [name, entry] : Shared().pools)
        entry.pool->Prune();
    auto& pending = Shared().pending;
    // Due objects are collected first because despawning edits `pending`, both through
    // CancelPending and through callbacks that start new delays. With a delay of 0.5 and frames of
    // 0.2 the object goes on the third frame.
    std::vector<Ref<SceneObject>> due;
    for (auto& entry : pending) {
        entry.secondsLeft -= scaledDelta;
        if (entry.secondsLeft <= 0.f) due.push_back(entry.object);
    }
    std::erase_if(pending, [](const PendingDespawn& entry) {
        return entry.secondsLeft <= 0.f || !entry.object;
    });
    for (auto& object : due) {
        // An earlier callback may have destroyed or despawned this one; the lookup then finds no
        // owner and does nothing.
        if (object) Pools::Despawn(*object);
    }
}

void UnloadScenePools() {
    auto& registry = Shared();
    std::erase_if(registry.pending, [](const PendingDespawn& entry) {
        return !entry.object || !entry.object->IsKeptAcrossLoads();
    });
    // The scene's own pools go with its objects; kept ones lose only what the scene held.
    std::erase_if(registry.pools, [](const auto& item) { return !item.second.keep; });
    for (auto& [name, entry] : registry.pools)
        entry.pool->PruneSceneObjects();
}

}  // namespace detail
}  // namespace engine
