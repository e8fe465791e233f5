#include "engine/core/Modules.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::modules {
void PhysicsStep() {
    PhysicsWorld::Get().Step();
}
void PhysicsSyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}
void PhysicsReset() {
    PhysicsWorld::Get().Reset();
}
}  // namespace engine::modules
