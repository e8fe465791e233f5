/*
 * Queues injected pointer, key and text events and turns them into a stable picture of one frame.
 * The Inject functions only append to the queue of the single InputState; BeginFrame ages last
 * frame's touches and then hands each event to Apply, which updates touches and key sets or puts
 * an event back for the next frame. The query functions read that state, so their answers change
 * when BeginFrame runs, apart from the last pointer position, which is stored on injection.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace engine {

// Ignores case. Letters and digits are reached by offset, "c" being A + 2, so A to Z and Num0 to
// Num9 must stay consecutive in Key. A name that fits nothing gives Unknown.
Key KeyFromName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::map<std::string, Key> named = {
        {"escape", Key::Escape}, {"back", Key::Escape}, {"space", Key::Space}, {"return", Key::Return},
        {"enter", Key::Return}, {"backspace", Key::Backspace}, {"tab", Key::Tab}, {"left", Key::Left},
        {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down}, {"f1", Key::F1}, {"f2", Key::F2},
        {"f3", Key::F3}};
    if (auto it = named.find(lower); it != named.end()) return it->second;
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
        return static_cast<Key>(static_cast<int>(Key::A) + (lower[0] - 'a'));
    }
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (lower[0] - '0'));
    }
    return Key::Unknown;
}

InputState& InputState::Get() {
    static InputState state;
    return state;
}

// keysDown, keysUp and text hold one frame's changes and are cleared before new events come in;
// keysHeld carries over. Touches must age first too, or a new Began would turn Stationary before
// it was seen.
void InputState::BeginFrame() {
    keysDown.clear();
    keysUp.clear();
    text.clear();
    // Ended touches leave; the rest become stationary until they move.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0.f, 0.f};
    }
    // Taken out of the member first, because Apply puts events back into queue, and growing the
    // list being walked would invalidate the loop.
    auto events = std::move(queue);
    queue.clear();
    // Once one of a finger's events waits for the next frame, so do the rest of that finger's,
    // in their order, so that two taps between frames stay two presses and two releases.
    // Applied at once, the second release would end the first touch, and the second press
    // would stay held down until the next tap anywhere let it go over its button.
    std::set<int> waiting;
    // Down, Up, Down, Up of one finger between two frames take four frames: Began, then Ended,
    // then the second Began, then its Ended. Key and text events are not held back.
    for (const Event& event : events) {
        const bool pointer =
            event.kind == Event::Down || event.kind == Event::Move || event.kind == Event::Up;
        if (pointer && waiting.contains(event.finger)) {
            queue.push_back(event);
            continue;
        }
        // A longer queue after Apply is the sign that the event was put back.
        const size_t queued = queue.size();
        Apply(event);
        if (pointer && queue.size() > queued) waiting.insert(event.finger);
    }
}

void InputState::Apply(const Event& event) {
    auto find = [this](int finger) {
        return std::find_if(touches.begin(), touches.end(), [finger](const Touch& t) { return t.fingerId == finger; });
    };
    switch (event.kind) {
        case Event::Down: {
            auto it = find(event.finger);
            if (it != touches.end() && it->phase != TouchPhase::Ended) {
                // A press while a release waits for the next frame: end the old touch first.
                it->phase = TouchPhase::Ended;
                queue.push_back(event);
                break;
            }
            // The finger's touch has already ended in this frame. The press waits until BeginFrame
            // has removed it, so that a finger id stands in the list once.
            if (it != touches.end()) {
                queue.push_back(event);
                break;
            }
            touches.push_back({event.finger, event.position, {0.f, 0.f}, TouchPhase::Began});
            break;
        }
        case Event::Move: {
            auto it = find(event.finger);
            // A move without a touch is dropped, so a mouse moving with its button up creates
            // none.
            if (it == touches.end() || it->phase == TouchPhase::Ended) break;
            // Several moves in a frame add up: 10 to 14 to 20 gives a delta of 10. The delta must
            // be taken before position is overwritten.
            it->deltaPosition += event.position - it->position;
            it->position = event.position;
            // Began is kept, or a press followed by a move in the same frame would never be seen
            // as a press.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            break;
        }
        case Event::Up: {
            auto it = find(event.finger);
            if (it == touches.end()) break;
            if (it->phase == TouchPhase::Began) {
                // Down and up in one frame: let the press be seen this frame, release next.
                queue.push_back(event);
                break;
            }
            it->deltaPosition += event.position - it->position;
            it->position = event.position;
            it->phase = TouchPhase::Ended;
            break;
        }
        case Event::KeyDown:
            // A repeated KeyDown for a key already held does not count as a new press.
            if (!keysHeld.contains(event.key)) keysDown.insert(event.key);
            keysHeld.insert(event.key);
            break;
        case Event::KeyUp:
            // erase returns how many it removed, so a release counts only for a key that was held.
            // A key pressed and released in one frame is in both keysDown and keysUp.
            if (keysHeld.erase(event.key)) keysUp.insert(event.key);
            break;
        case Event::Text:
            text += event.text;
            break;
    }
}

namespace Input {
namespace {
// Searches by id, since finger 0 need not be first in the list. The pointer is good only until
// touches changes.
const Touch* Primary() {
    for (const Touch& touch : InputState::Get().touches) {
        if (touch.fingerId == 0) return &touch;
    }
    return nullptr;
}
}  // namespace

int TouchCount() { return static_cast<int>(InputState::Get().touches.size()); }
// An index out of range throws std::out_of_range; a negative one becomes a huge size_t and throws
// as well.
const Touch& GetTouch(int index) { return InputState::Get().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Touches() { return InputState::Get().touches; }

bool GetMouseButton(int button) {
    const Touch* touch = Primary();
    return button == 0 && touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
}
bool GetMouseButtonDown(int button) {
    const Touch* touch = Primary();
    return button == 0 && touch && touch->phase == TouchPhase::Began;
}
bool GetMouseButtonUp(int button) {
    const Touch* touch = Primary();
    return button == 0 && touch && touch->phase == TouchPhase::Ended;
}
// Without a finger 0 touch this falls back to the last injected press or move, so it follows a
// mouse whose button is up.
Vec2 MousePosition() {
    const Touch* touch = Primary();
    return touch ? touch->position : InputState::Get().lastPointer;
}
bool GetKey(Key key) { return InputState::Get().keysHeld.contains(key); }
bool GetKeyDown(Key key) { return InputState::Get().keysDown.contains(key); }
bool GetKeyUp(Key key) { return InputState::Get().keysUp.contains(key); }
const std::string& TextThisFrame() { return InputState::Get().text; }

void InjectPointerDown(int finger, Vec2 position) {
    InputState::Get().queue.push_back({InputState::Event::Down, finger, position});
    if (finger == 0) InputState::Get().lastPointer = position;
}
void InjectPointerMove(int finger, Vec2 position) {
    InputState::Get().queue.push_back({InputState::Event::Move, finger, position});
    if (finger == 0) InputState::Get().lastPointer = position;
}
void InjectPointerUp(int finger, Vec2 position) {
    InputState::Get().queue.push_back({InputState::Event::Up, finger, position});
}
void InjectKey(Key key, bool down) {
    InputState::Event event{down ? InputState::Event::KeyDown : InputState::Event::KeyUp};
    event.key = key;
    InputState::Get().queue.push_back(event);
}
void InjectText(std::string text) {
    InputState::Event event{InputState::Event::Text};
    event.text = std::move(text);
    InputState::Get().queue.push_back(event);
}
}  // namespace Input

}  // namespace engine
