#include "jumpball/shell/Kelb_SceneGate.h"

#include "engine/scene/Scene.h"

namespace pa::jumpball::Kelb_SceneGate {

namespace {
// The claim is an object of the current scene, so it ends when that scene unloads.
engine::Ref<engine::SceneObject>& Marker() {
    static engine::Ref<engine::SceneObject> marker;
    return marker;
}
}  // namespace

bool Pending() {
    engine::SceneObject* marker = Marker().Get();
    return marker && !marker->IsDestroyPending();
}

bool Begin() {
    if (Pending()) return false;
    Marker() = engine::SceneObject::Create("KelbSceneChangePending");
    return true;
}

void Load(const std::string& scene) {
    if (!Pending()) Begin();
    engine::Scenes::Load(scene);
}

}  // namespace pa::jumpball::Kelb_SceneGate
