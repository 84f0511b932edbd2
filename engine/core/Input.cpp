/*
 * Turns queued pointer and key events into state for one frame. The feeding calls just append to
 * two queues; BeginFrame first ages the last frame's state, then replays the queues in order, and
 * the readers look at the result without changing it. Answers therefore stay the same within a
 * frame, and an event fed after BeginFrame shows up in the next one.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {

namespace {

struct PointerEvent {
    enum Kind { Down, Move, Up } kind;
    int finger;
    Vector2 position;
};

struct KeyEvent {
    KeyCode key;
    bool down;
};

struct Finger {
    Vector2 position;
    // Where the finger was when the frame began, or where it went down if that happened in this
    // frame.
    Vector2 previous;
    bool held = false;
    bool down = false;  // this frame
    bool up = false;    // this frame
    bool moved = false;
};

struct InputState {
    std::vector<PointerEvent> pointerEvents;
    std::vector<KeyEvent> keyEvents;
    std::map<int, Finger> fingers;
    std::set<KeyCode> held, down, up;
    Vector2 mouse;
};

InputState& Inputs() {
    static InputState state;
    return state;
}

}  // namespace

void Input::PointerDown(Vector2 position, int fingerId) {
    Inputs().pointerEvents.push_back({PointerEvent::Down, fingerId, position});
}
void Input::PointerMove(Vector2 position, int fingerId) {
    Inputs().pointerEvents.push_back({PointerEvent::Move, fingerId, position});
}
void Input::PointerUp(Vector2 position, int fingerId) {
    Inputs().pointerEvents.push_back({PointerEvent::Up, fingerId, position});
}
void Input::KeyDown(KeyCode key) { Inputs().keyEvents.push_back({key, true}); }
void Input::KeyUp(KeyCode key) { Inputs().keyEvents.push_back({key, false}); }

void Input::BeginFrame() {
    InputState& s = Inputs();
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        // A lifted finger stays for one frame so that its up can be read, and is dropped here at
        // the next.
        if (it->second.up) {
            it = s.fingers.erase(it);
            continue;
        }
        it->second.down = it->second.moved = false;
        it->second.previous = it->second.position;
        ++it;
    }
    s.down.clear();
    s.up.clear();
    // A down and an up of one finger in the same batch both count in this frame (a quick tap).
    for (const auto& e : s.pointerEvents) {
        Finger& f = s.fingers[e.finger];
        switch (e.kind) {
            case PointerEvent::Down:
                f.held = f.down = true;
                f.up = false;
                f.position = f.previous = e.position;
                break;
            case PointerEvent::Move:
                // A move without a press, such as a hovering mouse, does not touch the finger. The
                // entry that the lookup above created is erased after the loop, but finger 0 still
                // updates the mouse position.
                if (!f.held) break;
                f.position = e.position;
                f.moved = true;
                break;
            case PointerEvent::Up:
                f.position = e.position;
                f.held = false;
                f.up = true;
                break;
        }
        if (e.finger == 0) s.mouse = e.position;
    }
    std::erase_if(s.fingers, [](const auto& entry) { return !entry.second.held && !entry.second.up; });
    s.pointerEvents.clear();
    // A key pressed and then released in one batch ends up in both `down` and `up`, but not in
    // `held`.
    for (const auto& e : s.keyEvents) {
        if (e.down) {
            s.held.insert(e.key);
            s.down.insert(e.key);
        } else {
            s.held.erase(e.key);
            s.up.insert(e.key);
        }
    }
    s.keyEvents.clear();
}

void Input::Reset() { Inputs() = InputState{}; }

bool Input::GetMouseButtonDown(int button) {
    // Uses find because [] would add an entry and so raise TouchCount.
    auto it = Inputs().fingers.find(button);
    return it != Inputs().fingers.end() && it->second.down;
}
bool Input::GetMouseButton(int button) {
    auto it = Inputs().fingers.find(button);
    return it != Inputs().fingers.end() && it->second.held;
}
bool Input::GetMouseButtonUp(int button) {
    auto it = Inputs().fingers.find(button);
    return it != Inputs().fingers.end() && it->second.up;
}
Vector2 Input::MousePosition() { return Inputs().mouse; }

int Input::TouchCount() { return static_cast<int>(Inputs().fingers.size()); }

// `index` is a position in finger id order, not an id: with fingers 0 and 3 present, index 1 gives
// finger 3. An index out of range gives a default Touch.
Touch Input::GetTouch(int index) {
    int i = 0;
    for (const auto& [id, f] : Inputs().fingers) {
        if (i++ != index) continue;
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        // Moves within one batch add up: from x 10 through 12 to 17, the delta is 7.
        t.deltaPosition = f.position - f.previous;
        // The order of the tests decides when several flags are set: a tap within one batch has
        // both `down` and `up`, and reads as Began.
        t.phase = f.down ? TouchPhase::Began
                  : f.up ? TouchPhase::Ended
                  : f.moved ? TouchPhase::Moved
                            : TouchPhase::Stationary;
        return t;
    }
    return Touch{};
}

bool Input::GetKeyDown(KeyCode key) { return Inputs().down.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return Inputs().held.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return Inputs().up.count(key) > 0; }

}  // namespace engine
