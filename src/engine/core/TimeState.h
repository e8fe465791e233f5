#pragma once
// The frame clock's state, written by the engine host. Internal to the engine.

#include "engine/core/Time.h"

namespace engine {

struct TimeState {
    std::shared_ptr<Clock> clock;
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double gameTime = 0.0;
    float timeScale = 1.f;
    uint64_t frameCount = 0;
    bool inPhysics = false;
    std::mt19937 random{12345u};

    static TimeState& Get();
};

}  // namespace engine
