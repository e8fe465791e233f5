#pragma once
// A pool of scene objects keyed by name, made from the collection's templates. Parked objects
// wait hidden under a holder "ObjectPool" of the current scene; entries that a scene change took
// away are dropped when next looked at.

#include "frame/WSingleton.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <deque>
#include <map>
#include <string>

namespace WFramework::Pool {

class WObjectPool final : public WSingleton<WObjectPool> {
public:
    /// An object named `objName`: a parked one shown again, or a new copy of the template
    /// "Zarn/Prefabs/<objName>". Nothing when there is no such template.
    engine::Ref<engine::SceneObject> GetObj(const std::string& objName);
    /// Parks the object under its current name.
    void RecycleObj(engine::SceneObject& obj);
    engine::SceneObject* GetPrefab(const std::string& objName);

    engine::Ref<engine::SceneObject> ObjectPool() const { return m_objectPool; }
    void SetObjectPool(engine::Ref<engine::SceneObject> holder) { m_objectPool = holder; }
    /// Objects parked under a name (live ones only).
    int CountParked(const std::string& objName);

private:
    void OnStart() override;
    engine::SceneObject& Holder();

    engine::Ref<engine::SceneObject> m_objectPool;
    std::map<std::string, std::deque<engine::Ref<engine::SceneObject>>> pool;
    std::map<std::string, engine::Ref<engine::SceneObject>> prefabs;  ///< Templates may be released by a scene change.
};

}  // namespace WFramework::Pool
