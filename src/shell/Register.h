#pragma once
// Start-up of the gate, hub and shared helpers.

namespace pa::shell {
void Register();
/// Sets the build flag: "1" (the hub) when `hub`, "0" otherwise.
void SetBuildFlag(bool hub);
}  // namespace pa::shell
