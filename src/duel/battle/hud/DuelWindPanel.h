#pragma once

#include <functional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// The wind panel of the duel's battle window, shown at the start of every turn: the wind that reaches the
// shooter's arrow in green, the arrow's reduction, the shooter's arrow badge and a direction arrow sliding in
// from the side the wind comes from; then the panel glides from the top centre to its corner. Layout parts
// under the window: "windAnimObj" with "windAnimArrowTrans", "windText" and "windLose", and the badges
// "windAnimObj/myEquipFrame" and "windAnimObj/hisEquipFrame" where the layout has them. Canvas units; main
// thread only.
class DuelWindPanel {
public:
    static constexpr engine::Vector2 kStartPos{0, -665};
    static constexpr engine::Vector2 kCornerPos{107, -400};
    static constexpr float kStartScale = 1.5f;
    static constexpr float kArrowStartX = 240;
    static constexpr float kArrowY = 4;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kHoldSeconds = 0.1f;
    static constexpr float kShrinkSeconds = 0.1f;
    static constexpr float kMoveSeconds = 0.6f;

    void Bind(engine::GameObject& window);

    // The opponent's wind line stands two spaces in (one otherwise); a window may keep both lines alike.
    bool indentOpponentLine = true;

    // The panel's two lines: `wind` reduced by `defend` percent, `indented` with two leading spaces.
    static std::string WindText(float wind, double defend, bool indented);
    static std::string LoseText(double defend);

    // `mine`: the player shoots. The tweens belong to `owner`; `over` runs when the panel is in its corner.
    void Show(engine::Component& owner, bool mine, float wind, int windDir, double defend,
              std::function<void()> over);
    // The panel shown straight in its place, anchored to the top-left corner at `corner`, with only the
    // direction arrow sliding in; `over` runs when the arrow is there. The badges stay as they are.
    void ShowInCorner(engine::Component& owner, engine::Vector2 corner, float wind, int windDir,
                      double defend, std::function<void()> over);
    // No panel (a windless turn): a running slide stops.
    void Hide();
    bool Running() const { return sequence_.IsActive(); }

private:
    void SetTexts(float wind, double defend, bool indented);
    // The arrow at its start on the side the wind comes from, at height `y`; null without the parts.
    engine::RectTransform* ReadyArrow(int windDir, float y);

    engine::Handle<engine::RectTransform> box_;
    engine::Handle<engine::RectTransform> arrow_;
    engine::Handle<engine::Text> windText_;
    engine::Handle<engine::Text> windLose_;
    engine::Handle<engine::GameObject> myBadge_;
    engine::Handle<engine::GameObject> hisBadge_;
    engine::SequenceHandle sequence_;
};

}  // namespace game
