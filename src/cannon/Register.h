#pragma once

namespace pa::cannon {
/// Registers every component of the cannon game and the generator of its stage templates.
void Register();
}  // namespace pa::cannon
