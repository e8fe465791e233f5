#pragma once
// Touches and keys for this frame. The mouse is finger 0 and exists only while its button is
// down. Positions are logical screen units (1080 x 2248, origin bottom-left). Escape is the
// phone's back key.

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};
    Vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    Unknown, Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, F1, F2, F3,
};
/// "escape", "space", "a", "f1"... as drive writes them.
Key KeyFromName(std::string_view name);

namespace Input {
int TouchCount();
const Touch& GetTouch(int index);
const std::vector<Touch>& Touches();
/// Finger 0, as the primary pointer.
bool GetMouseButton(int button = 0);
bool GetMouseButtonDown(int button = 0);
bool GetMouseButtonUp(int button = 0);
Vec2 MousePosition();
bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
/// Text typed this frame.
const std::string& TextThisFrame();

/// Feeding input, for the platform layer, drive and tests. Applied at the next frame's start.
void InjectPointerDown(int finger, Vec2 position);
void InjectPointerMove(int finger, Vec2 position);
void InjectPointerUp(int finger, Vec2 position);
void InjectKey(Key key, bool down);
void InjectText(std::string text);
}  // namespace Input

}  // namespace engine
