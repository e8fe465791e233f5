/*
 * Registers the overlay component with the engine, and makes a desktop activity built from the
 * parsed settings the current one.
 */
#include "host/Register.h"

#include "host/DesktopActivity.h"
#include "host/HostOverlay.h"

#include "engine/core/Component.h"

namespace pa::host {

void Register() {
    engine::Components::Register<HostOverlay>();
}

void Install(const std::vector<std::pair<std::string, std::string>>& settings) {
    AndroidInvoke::SetCurrentActivity(
        std::make_shared<DesktopActivity>(HostSettings::From(settings)));
}

}  // namespace pa::host
