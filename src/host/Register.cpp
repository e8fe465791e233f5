#include "host/Register.h"

namespace pa::host {

void Register() {}

void Install(const std::vector<std::pair<std::string, std::string>>& settings) {}

}  // namespace pa::host
