#pragma once

#include "engine/EngineFwd.h"

namespace game {

// The scene's UI root: "uiroot" with its canvas fitted to the 1080 x 1920 design, the parking root "hidden"
// (inactive: parked windows neither draw nor take touches), the layer roots "normal", "fix", "pop" and "top"
// in that drawing order, the input block "block" in front of all, the dimming mask inside the pop root, and
// the window manager.
class UIRoot {
public:
    static engine::GameObject* Create(engine::GameObject* parent = nullptr);
};

}  // namespace game
