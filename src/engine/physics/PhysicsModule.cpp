#include "engine/core/Modules.h"

namespace engine::modules {
void PhysicsStep() {}
void PhysicsSyncTransforms() {}
void PhysicsReset() {}
}  // namespace engine::modules
