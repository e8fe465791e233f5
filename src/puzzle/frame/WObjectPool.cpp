/*
 * Reuses scene objects by name: taking one pops the oldest parked entry or copies a template, and
 * recycling hides the object and queues it again. The object's own name is the key that ties both
 * halves together. References may turn empty when a scene goes away, so queues are purged before
 * they are read or counted.
 */
#include "puzzle/frame/WObjectPool.h"

#include "puzzle/frame/ResourcesManager.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace WFramework::Pool {

void WObjectPool::OnStart() { Holder(); }

engine::SceneObject& WObjectPool::Holder() {
    // The holder belongs to the scene that was current when it was made.
    if (!m_objectPool) m_objectPool = engine::SceneObject::Create("ObjectPool");
    return *m_objectPool;
}

engine::Ref<engine::SceneObject> WObjectPool::GetObj(const std::string& objName) {
    auto& parked = pool[objName];
    std::erase_if(parked, [](const engine::Ref<engine::SceneObject>& object) { return !object; });
    if (!parked.empty()) {
        // A reused object gets no new parent or position here, so the caller has to place it.
        engine::Ref<engine::SceneObject> object = parked.front();
        parked.pop_front();
        object->SetActive(true);
        return object;
    }
    engine::SceneObject* prefab = GetPrefab(objName);
    if (!prefab) return nullptr;
    engine::Ref<engine::SceneObject> object = engine::Instantiate(*prefab, prefab->Position(), prefab->Rotation());
    // RecycleObj files objects by their current name, so the copy must carry the requested one to
    // be found again. Renaming it later parks it under the new name.
    object->SetName(objName);
    return object;
}

void WObjectPool::RecycleObj(engine::SceneObject& obj) {
    obj.SetParent(engine::Ref<engine::SceneObject>(&Holder()), true);
    obj.SetActive(false);
    pool[obj.Name()].push_back(engine::Ref<engine::SceneObject>(&obj));
}

engine::SceneObject* WObjectPool::GetPrefab(const std::string& objName) {
    // An entry whose template has been released counts as missing and is requested again, then
    // overwritten.
    if (auto it = prefabs.find(objName); it != prefabs.end() && it->second) return it->second.Get();
    engine::SceneObject* prefab = Managers::ResourcesManager::Instance()->CreateGameObject(objName);
    if (prefab) prefabs[objName] = prefab;
    return prefab;
}

int WObjectPool::CountParked(const std::string& objName) {
    auto& parked = pool[objName];
    std::erase_if(parked, [](const engine::Ref<engine::SceneObject>& object) { return !object; });
    return static_cast<int>(parked.size());
}

}  // namespace WFramework::Pool
