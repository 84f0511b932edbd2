#pragma once

#include <functional>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// The wind box of the career HUD, shown before every shot: the wind that reaches the arrow (the level's
// wind less the arrow's protection) in green and the protection itself, an arrow sliding in from the side
// the wind blows from, a second's pause in the middle of the screen, then a glide to the corner where the
// box stays. Layout parts under the window: "windAnimObj" with "windAnimArrowTrans", "windText" and
// "windLose" (optional). A window may place the box and run its motion apart (the tutorial waits for a tap in
// between) and give its own corner and arrow height. Positions are canvas units; main thread only.
class WindDisplay {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kMoveSeconds = 0.8f;
    static constexpr engine::Vector2 kStartPos{0, -665};
    static constexpr engine::Vector2 kCornerPos{107, -312};
    static constexpr float kArrowStartX = 240;
    static constexpr float kArrowY = 4;

    // Where the box ends and the height of its direction arrow.
    struct Geometry {
        engine::Vector2 corner;
        float arrowY;
    };

    void Bind(engine::GameObject& window);  // the career HUD's corner and arrow height
    void Bind(engine::GameObject& window, Geometry geometry);

    // `wind` in the level's units, `windDir` 1 for wind from the left, `defend` the arrow's protection in
    // percent. The tweens belong to `owner`: they die with it or when its object is deactivated, and then
    // `over` never runs. A showing still running is cut short without its `over`.
    void Show(engine::Component& owner, float wind, int windDir, double defend, std::function<void()> over);
    // The two halves of Show: the box shown in the middle with its texts; then its motion, ending in `over`.
    // False when the layout lacks the box or its arrow (then Run only calls `over`).
    bool Place(float wind, double defend);
    void Run(engine::Component& owner, int windDir, std::function<void()> over);
    void Hide();
    bool Running() const;

private:
    engine::Handle<engine::RectTransform> box_;
    engine::Handle<engine::RectTransform> arrow_;
    engine::Handle<engine::Text> windText_;
    engine::Handle<engine::Text> windLose_;
    engine::SequenceHandle sequence_;
    Geometry geometry_{kCornerPos, kArrowY};
};

}  // namespace game
