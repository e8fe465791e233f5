#pragma once

namespace pa::hole {
/// Registers every component class, behaviour-tree task and content generator of the hole
/// arena game.
void Register();
}  // namespace pa::hole
