/*
 * Hands out scene objects by name, reusing a parked one before copying a template. The object's
 * name is the key on the way out and on the way back, so it must not change while the object is in
 * use.
 */
#include "cannon/play/Dorv_ObjectPool.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

namespace pa::cannon {

using namespace engine;

Dorv_ObjectPool& Dorv_ObjectPool::GetInstance() {
    static Dorv_ObjectPool instance;
    return instance;
}

Ref<SceneObject> Dorv_ObjectPool::GetObj(const std::string& objName) {
    auto& parked = pool[objName];
    while (!parked.empty() && !parked.front()) parked.erase(parked.begin());
    if (!parked.empty()) {
        Ref<SceneObject> taken = parked.front();
        // Taken off the list before it is handed out, so two callers cannot get the same object.
        parked.erase(parked.begin());
        taken->SetActive(true);
        return taken;
    }
    Ref<SceneObject>& prefab = prefabs[objName];
    if (!prefab) prefab = Assets::LoadTemplate("Dorv/Prefabs/TextMod/" + objName);
    if (!prefab) {
        Log::Warning("Dorv_ObjectPool: no template Dorv/Prefabs/TextMod/" + objName);
        return nullptr;
    }
    Ref<SceneObject> made = Instantiate(*prefab);
    // Recycling files an object under its current name, so the copy must carry the requested one
    // to be found again.
    made->SetName(objName);
    return made;
}

void Dorv_ObjectPool::RecycleGameBoj(SceneObject& obj) {
    obj.SetActive(false);
    pool[obj.Name()].emplace_back(&obj);
}

void Dorv_ObjectPool::RecycleObj(SceneObject& obj) {
    if (auto* body = obj.GetComponent<RigidBody>()) body->SetVelocity(Vec3{0.f});
    obj.SetPosition({0.f, -0.86f, 46.31f});
    RecycleGameBoj(obj);
}

int Dorv_ObjectPool::ParkedCount(const std::string& objName) {
    auto& parked = pool[objName];
    // GetObj drops dead references only at the front; here they go from the whole list.
    std::erase_if(parked, [](const Ref<SceneObject>& r) { return !r; });
    return static_cast<int>(parked.size());
}

}  // namespace pa::cannon
