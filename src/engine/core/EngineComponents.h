#pragma once

namespace engine {
/// Registers the engine's own component classes so that data files can name them.
void RegisterEngineComponents();
}  // namespace engine
