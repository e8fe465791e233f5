#include "engine/core/EngineComponents.h"

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Modules.h"
#include "engine/physics/Physics.h"

namespace engine {

void RegisterEngineComponents() {
    // Each module's components are added here as the module lands.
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
