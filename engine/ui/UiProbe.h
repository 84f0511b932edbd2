#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Finding UI objects and judging whether a touch would reach them, as a player's finger would: shared by
// the program's scenario runner and the tests' UI driver. Main thread.
class UiProbe {
public:
    // The first active object named by the path's first part anywhere in the scene, then its child path
    // ("LicenseWindow/Panel/BtnAccept"); null when there is none. "LevelCell[2]/star1" takes the second
    // object named "LevelCell", counted from 1 in scene order, as the cells of a list share a name.
    static GameObject* FindActive(std::string_view path);
    // Centre of the object's rectangle in screen pixels; the origin when it has none.
    static Vector2 ScreenCentre(const GameObject& object);
    // The name of what is front-most at `at` when it is not `target` or one of its children; empty when a
    // touch there reaches `target`. `nothing` is set when nothing at all takes touches there.
    static std::string InFrontOf(const GameObject& target, Vector2 at, bool& nothing);
    static bool TakesTouch(const GameObject& target) {
        bool nothing = false;
        return InFrontOf(target, ScreenCentre(target), nothing).empty() && !nothing;
    }
};

}  // namespace engine
