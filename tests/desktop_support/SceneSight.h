#pragma once

#include <string>
#include <vector>

#include "app/desktop/SceneDrawList.h"
#include "engine/EngineFwd.h"
#include "engine/core/Math.h"

namespace desktop_test {

// What the player sees of a target at the moment of aiming, read from the shapes the renderer draws: the
// props on the line from the shot camera to the target's centre, whether the centre is in the view, and the
// first-person bow and hand over it. Only reads; call it on the main thread between frames.
struct AimSight {
    // The target's centre and the object the target's shapes hang under (its own shapes are not props).
    engine::Vector3 centre;
    const engine::GameObject* target = nullptr;
    // The other targets standing: a nearer one in the way is the level's design, not a prop.
    std::vector<const engine::GameObject*> otherTargets;
    // The player's first-person rig (hand, bow, sight, nocked arrow): never a prop. Its bow and hand are
    // what may not cover the target.
    const engine::GameObject* rig = nullptr;
    // Whether the target has to be in the view: off for what stands all round the player (game roaming the
    // map, AR balloons), which the player turns to. Whether the bow and hand may not cover it once in view:
    // off for game on the move, which walks behind them as it walks past any edge.
    bool inView = true;
    bool clearOfRig = true;
    // Half the side, in metres, of the square round the centre that has to show: what the player aims at.
    float aimHalfSize = 0.3f;
};

// How far into the view the aim square has to lie, in viewport units (0..1), so that it is not at the edge.
constexpr float kViewMargin = 0.04f;
// The part of the screen's width, from its left edge, that the first-person bow and hand may take.
constexpr float kRigWidthShare = 0.25f;

// Faults, one line each naming the parts ("prop 'props/prop_3/crown' between camera and target"); empty when
// the target is in view. `items` is the draw list of the frame, `camera` the shot camera at its aim.
std::vector<std::string> CheckAimSight(const std::vector<desktop::SceneItem>& items,
                                       const engine::Camera& camera, const AimSight& sight);

// A rectangle in viewport units (0..1, origin bottom-left).
struct ViewRect {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool Empty() const { return x0 > x1 || y0 > y1; }
    bool Overlaps(const ViewRect& o) const {
        return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    void Add(float x, float y);
};

// The viewport rectangle the bow and hand of `rig` cover through `camera`: their shapes' corners in front of
// the camera, projected. Empty when none of them is in front.
ViewRect RigViewportBounds(const std::vector<desktop::SceneItem>& items, const engine::Camera& camera,
                           const engine::GameObject& rig);

// True when `object` is `root` or lies under it.
bool Under(const engine::GameObject* object, const engine::GameObject* root);
// The object's path from its scene root ("Scene/props/prop_3/crown").
std::string PathOf(const engine::GameObject& object);

}  // namespace desktop_test
