#pragma once
// A scene object that holds named pools of templates ("Stacks", "Particles", "UIObjects"):
// each spawn key has its own pool of copies, and a despawned copy goes back to the pool that
// made it, whatever its name has become.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace Tessarun::Modules {

/// A template a pool gets from scene data: its spawn key, the template and copies made ahead.
struct PoolPrefab {
    std::string key;
    engine::Ref<engine::SceneObject> prefab;
    int preload = 0;

    static void Describe(engine::Fields<PoolPrefab>& fields);
};

class SpawnPool final : public engine::Component {
public:
    /// Templates registered as the pool is created, before any other component starts.
    std::vector<PoolPrefab> prefabs;

    static void Describe(engine::Fields<SpawnPool>& fields);

    /// The pool component on the shown object of that name, or nullptr.
    static SpawnPool* Named(std::string_view name);

    /// Adds a pool for `key` (once; later calls keep the first template) and makes `preload` copies.
    void AddPrefabPool(const std::string& key, const engine::SceneObject& prefab, int preload);
    bool HasKey(const std::string& key) const { return m_keys.contains(key); }
    /// The template registered under `key`, or nullptr.
    engine::Ref<engine::SceneObject> Prefab(const std::string& key) const;
    /// A copy shown at the pose, under `parent` (under the pool's holder when none).
    engine::Ref<engine::SceneObject> Spawn(const std::string& key, engine::Vec3 position,
                                           engine::Quat rotation = engine::Quat{1, 0, 0, 0},
                                           engine::Ref<engine::SceneObject> parent = nullptr);
    /// Hides the copy and keeps it for reuse; false when no pool of this object made it.
    bool Despawn(engine::SceneObject& object);
    bool IsSpawned(const engine::SceneObject& object) const;

private:
    void OnCreate() override;
    std::string PoolName(const std::string& key) const { return Name() + "/" + key; }
    std::map<std::string, std::string> m_keys;  ///< Spawn key to engine pool name.
};

}  // namespace Tessarun::Modules
