#pragma once
// The desktop stand-in for the platform SDK.

#include <string>
#include <utility>
#include <vector>

namespace pa::host {
void Register();
/// Installs the desktop activity with the --host settings (ads=ready|none, login=ok|fail,
/// platform=NAME, notch=PIXELS, ...).
void Install(const std::vector<std::pair<std::string, std::string>>& settings);
}  // namespace pa::host
