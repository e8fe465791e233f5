#pragma once
// Start-up of the brick puzzle and the falling-block game.

namespace pa::brick_block {
/// Registers every component class of both games so that scene files can name them.
void Register();
}  // namespace pa::brick_block
