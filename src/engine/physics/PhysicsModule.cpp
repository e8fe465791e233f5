#include "engine/core/Modules.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::modules {
double PhysicsStep() {
    PhysicsWorld::Get().Step();
    return PhysicsWorld::Get().LastBulletMs();
}
void PhysicsSyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}
void PhysicsReset() {
    PhysicsWorld::Get().Reset();
}
}  // namespace engine::modules
