#pragma once
// Named pools of objects copied from templates. Spawned objects get OnSpawned and OnPoolSpawn
// on their components, despawned ones OnDespawned and OnPoolDespawn; a despawned object is hidden and kept for reuse.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Pool;

namespace Pools {
Pool& Get(std::string_view name, const SceneObject& prefab, bool keep = false);
void DestroyAll();
}  // namespace Pools
namespace detail {
void UnloadScenePools();
void AdvancePools(float scaledDelta);
}  // namespace detail

/// Instances wait hidden under a holder object named "Pool <name>"; spawned ones without a
/// parent stay under it too, so a kept pool takes them along across loads.
class Pool {
public:
    Pool(std::string name, Ref<SceneObject> prefab);

    const std::string& Name() const { return m_name; }
    /// Takes a hidden instance (or makes one), places it, shows it and notifies it.
    Ref<SceneObject> Spawn(Vec3 position, Quat rotation = Quat{1, 0, 0, 0}, Ref<SceneObject> parent = nullptr);
    Ref<SceneObject> Spawn();
    void Despawn(SceneObject& object);
    void DespawnAll();
    /// Makes `count` hidden instances ahead of time.
    void Preload(int count);
    bool IsSpawned(const SceneObject& object) const;
    const std::vector<Ref<SceneObject>>& Spawned() const { return m_spawned; }
    int CountSpawned() const { return static_cast<int>(m_spawned.size()); }
    int CountFree() const { return static_cast<int>(m_free.size()); }
    Ref<SceneObject> Prefab() const { return m_prefab; }

private:
    friend Pool& Pools::Get(std::string_view, const SceneObject&, bool);
    friend void Pools::DestroyAll();
    friend void detail::UnloadScenePools();
    friend void detail::AdvancePools(float);

    void Prune();
    SceneObject& Holder();
    Ref<SceneObject> Take(Vec3 position, Quat rotation, Ref<SceneObject> parent);
    void SetKept(bool kept);
    /// Forgets instances that the scene being unloaded takes with it.
    void PruneSceneObjects();
    void DestroyObjects();

    std::string m_name;
    Ref<SceneObject> m_prefab;
    Ref<SceneObject> m_holder;
    std::vector<Ref<SceneObject>> m_spawned;
    std::vector<Ref<SceneObject>> m_free;
    bool m_kept = false;
};

namespace Pools {
/// The pool of that name, made with `prefab` when new. Pools live until the next scene load
/// unless `keep` is set, in which case they and their objects survive loads.
Pool& Get(std::string_view name, const SceneObject& prefab, bool keep);
Pool* Find(std::string_view name);
/// Despawns into whichever pool owns the object; false when no pool does.
bool Despawn(SceneObject& object, float delay = 0.f);
void DestroyAll();
}  // namespace Pools

}  // namespace engine
