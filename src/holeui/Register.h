#pragma once

namespace pa::holeui {
/// Registers the hole game's window manager and its 23 windows.
void Register();
}  // namespace pa::holeui
