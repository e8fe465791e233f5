#include "engine/core/EngineComponents.h"

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Modules.h"
#include "engine/physics/Physics.h"

namespace engine {

void RegisterEngineComponents() {
    // Render, UI, motion and AI register theirs with their assets; these have no asset loader.
    Components::Register<BoxCollider>();
    Components::Register<SphereCollider>();
    Components::Register<CylinderCollider>();
    Components::Register<CapsuleCollider>();
    Components::Register<ConvexCollider>();
    Components::Register<RigidBody>();
    Components::Register<AudioSource>();
    modules::RegisterUiComponents();
}

}  // namespace engine
