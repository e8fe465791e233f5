#pragma once
// The frame's input as the platform layer fed it. Internal to the engine.

#include "engine/input/Input.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

struct InputState {
    struct Event {
        enum Kind { Down, Move, Up, KeyDown, KeyUp, Text } kind;
        int finger = 0;
        Vec2 position{0.f};
        Key key = Key::Unknown;
        std::string text;
    };

    std::vector<Touch> touches;
    std::set<Key> keysHeld, keysDown, keysUp;
    std::string text;
    std::vector<Event> queue;
    Vec2 lastPointer{0.f};

    /// Applies the queued events; a press and release in one frame are spread over two.
    void BeginFrame();
    static InputState& Get();

private:
    void Apply(const Event& event);
};

}  // namespace engine
