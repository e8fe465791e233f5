#pragma once

namespace pa::jumpball {
/// Registers every component of the jumping-ball games and their asset generators.
void Register();
}  // namespace pa::jumpball
