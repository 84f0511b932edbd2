#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { None, Escape, Return, Space, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow, F1 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Pointer, touch and key state for the current frame. Events fed between frames (by the window back end or a
// test) take effect when the next frame begins. The back key arrives as Escape. Main thread only.
class Input {
public:
    // Feeding, from the platform or a test.
    static void PointerDown(Vector2 position, int fingerId = 0);
    static void PointerMove(Vector2 position, int fingerId = 0);
    static void PointerUp(Vector2 position, int fingerId = 0);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void Tap(Vector2 position) {
        PointerDown(position);
        PointerUp(position);
    }

    // Reading, in the frame. Button 0 is the primary pointer (finger 0 or the left mouse button).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static void BeginFrame();  // frame loop only
    static void Reset();
};

}  // namespace engine
