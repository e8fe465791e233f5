#pragma once
// Start-up of the puzzle collection: its frame, the stacking game and the menu.

namespace pa::puzzle {
/// Registers every component class of the collection so that scene files can name them.
void Register();
}  // namespace pa::puzzle
