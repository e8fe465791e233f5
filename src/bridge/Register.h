#pragma once
// Start-up of the SDK bridge: registers its components with the engine.

namespace pa::bridge {
void Register();
}  // namespace pa::bridge
