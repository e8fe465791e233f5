#pragma once
// Start-up of the frame: registers its components with the engine.

namespace pa::frame {
void Register();
}  // namespace pa::frame
