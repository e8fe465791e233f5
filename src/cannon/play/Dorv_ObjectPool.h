#pragma once
// Scenery and bullets by name. Parked objects are hidden; an object parked in a scene that has
// since been unloaded is dropped when met.

#include "engine/core/SceneObject.h"

#include <map>
#include <string>
#include <vector>

namespace pa::cannon {

class Dorv_ObjectPool {
public:
    static Dorv_ObjectPool& GetInstance();

    /// A parked object of that name, or a new copy of "Dorv/Prefabs/TextMod/" + name named so.
    engine::Ref<engine::SceneObject> GetObj(const std::string& objName);
    void RecycleGameBoj(engine::SceneObject& obj);
    /// Stops, moves aside and parks a body; the game destroys its bullets instead.
    void RecycleObj(engine::SceneObject& obj);
    void RemovePoolObj(const std::string& objName, engine::SceneObject& obj) {}

    int ParkedCount(const std::string& objName);

private:
    std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>> pool;
    std::map<std::string, engine::Ref<engine::SceneObject>> prefabs;  ///< Templates, kept for the run.
};

}  // namespace pa::cannon
