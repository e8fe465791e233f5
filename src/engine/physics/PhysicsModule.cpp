/*
 * Forwards the engine's physics calls to the single PhysicsWorld; a step also returns the
 * milliseconds that Bullet itself took.
 */
#include "engine/core/Modules.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::modules {
double PhysicsStep(const std::function<void()>& alongside) {
    PhysicsWorld::Get().Step(alongside);
    return PhysicsWorld::Get().LastBulletMs();
}
void PhysicsSyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}
void PhysicsReset() {
    PhysicsWorld::Get().Reset();
}
}  // namespace engine::modules
