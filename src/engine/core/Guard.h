#pragma once
// Runs one hook, routine step or callback so that an error thrown out of it ends only that call.
// The error is logged with the object's path. Internal to the engine.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <exception>
#include <string>
#include <string_view>

namespace engine {

void LogHookError(const SceneObject* where, std::string_view what, const char* message);

template <class F>
void Guarded(const SceneObject* where, std::string_view what, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        LogHookError(where, what, error.what());
    } catch (...) {
        LogHookError(where, what, "unknown error");
    }
}

}  // namespace engine
