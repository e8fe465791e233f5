/*
 * Maps short spawn keys to pools that the engine keeps by name. Each lookup takes two steps, from
 * key to pool name in m_keys and from that name to the engine's pool, and either may come up
 * empty. OnCreate registers the templates from scene data through AddPrefabPool, which other code
 * can also call; a key must be registered before Spawn can use it.
 */
#include "puzzle/stacking/SpawnPool.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Pool.h"
#include "engine/scene/Scene.h"

namespace Tessarun::Modules {

void PoolPrefab::Describe(engine::Fields<PoolPrefab>& fields) {
    fields.Add("key", &PoolPrefab::key).Add("prefab", &PoolPrefab::prefab).Add("preload", &PoolPrefab::preload);
}

void SpawnPool::Describe(engine::Fields<SpawnPool>& fields) { fields.Add("prefabs", &SpawnPool::prefabs); }

void SpawnPool::OnCreate() {
    for (const PoolPrefab& entry : prefabs) {
        // An entry without a template registers nothing, and the loop goes on with the rest.
        if (entry.prefab) AddPrefabPool(entry.key, *entry.prefab, entry.preload);
        else engine::Log::Warning("pool " + Name() + ": no template for " + entry.key);
    }
}

engine::Ref<engine::SceneObject> SpawnPool::Prefab(const std::string& key) const {
    auto it = m_keys.find(key);
    engine::Pool* pool = it == m_keys.end() ? nullptr : engine::Pools::Find(it->second);
    return pool ? pool->Prefab() : nullptr;
}

SpawnPool* SpawnPool::Named(std::string_view name) {
    engine::SceneObject* object = engine::FindObject(name);
    return object ? object->GetComponent<SpawnPool>() : nullptr;
}

void SpawnPool::AddPrefabPool(const std::string& key, const engine::SceneObject& prefab, int preload) {
    if (m_keys.contains(key)) return;
    std::string name = PoolName(key);
    // The full name, such as "Stacks/base" for key "base" on an object named "Stacks", keeps equal
    // keys on differently named holders apart. Storing it means that renaming the holder later
    // does not lose the pool.
    m_keys.emplace(key, name);
    engine::Pool& pool = engine::Pools::Get(name, prefab, false);
    pool.Preload(preload);
}

engine::Ref<engine::SceneObject> SpawnPool::Spawn(const std::string& key, engine::Vec3 position,
                                                  engine::Quat rotation, engine::Ref<engine::SceneObject> parent) {
    auto it = m_keys.find(key);
    engine::Pool* pool = it == m_keys.end() ? nullptr : engine::Pools::Find(it->second);
    // An unknown key and a vanished engine pool end the same way, so callers must be ready for
    // nullptr.
    if (!pool) {
        engine::Log::Warning("pool " + Name() + " has no template " + key);
        return nullptr;
    }
    return pool->Spawn(position, rotation, parent);
}

bool SpawnPool::Despawn(engine::SceneObject& object) {
    for (const auto& [key, name] : m_keys) {
        engine::Pool* pool = engine::Pools::Find(name);
        // Asks each pool whether the object is out on loan from it, so the caller needs no key. An
        // object that none of them has out is left untouched.
        if (pool && pool->IsSpawned(object)) {
            pool->Despawn(object);
            return true;
        }
    }
    return false;
}

bool SpawnPool::IsSpawned(const engine::SceneObject& object) const {
    for (const auto& [key, name] : m_keys) {
        engine::Pool* pool = engine::Pools::Find(name);
        if (pool && pool->IsSpawned(object)) return true;
    }
    return false;
}

}  // namespace Tessarun::Modules
