/*
 * Calls SetMainThread first, then registers the bridge component AndroidManager with the engine.
 */
#include "bridge/Register.h"

#include "bridge/AndroidManager.h"
#include "bridge/Listeners.h"

namespace pa::bridge {

void Register() {
    AndroidInvoke::SetMainThread();
    engine::Components::Register<AndroidInvoke::AndroidManager>();
}

}  // namespace pa::bridge
