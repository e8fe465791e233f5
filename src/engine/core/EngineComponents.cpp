#include "engine/core/EngineComponents.h"

#include "engine/core/Component.h"
#include "engine/core/Modules.h"

namespace engine {

void RegisterEngineComponents() {
    // Each module's components are added here as the module lands.
    modules::RegisterUiComponents();
}

}  // namespace engine
