#pragma once

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Breath;

// The aim marker of the shooting HUDs: put over the hand's front sight while the player aims, with its 2D
// skeleton playing the closing-in animation at the sight's speed, and moved off screen on release. Layout
// part under the window: "zhunxing" with its SkeletalAnimation2D. Main thread only.
class AimMarker {
public:
    static constexpr float kScale = 0.73f;
    static constexpr float kFov = 60;

    void Bind(engine::GameObject& window);
    // Over the front sight of `hand` (the career's or a duel's hand rig), measured from `screenOrigin`
    // (screen pixels; by default the centre of the safe area, GameShare::GetFrontSight). `fixedScale` for
    // a marker that keeps its size; otherwise it grows as the sight zooms in.
    void PlaceOver(Breath* hand, std::optional<float> fixedScale = std::nullopt,
                   std::optional<engine::Vector2> screenOrigin = std::nullopt);
    void Hide();
    void HideAt(engine::Vector2 anchoredPosition);

private:
    engine::Handle<engine::RectTransform> marker_;
    engine::Handle<engine::SkeletalAnimation2D> skeleton_;
};

}  // namespace game
