#pragma once

#include <functional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/widgets/effects/ScorePopupBase.h"

namespace game {

// The score pop-up of the duel's battle window after each shot: the picture of the ring grade (the
// language's own pictures for a miss and for the centre), its sound "0" to "11", a pop-up with the ribbon
// for a hit or a fade in place for a miss. Layout parts under the window: "scoreAnimObj" (with its own
// opacity group) holding "scoreBot" and "scoreImg". Main thread only.
class DuelScorePopup : public ScorePopupBase {
public:
    static constexpr float kHoldSeconds = 0.9f;
    static constexpr float kSwellSeconds = 0.06f;
    static constexpr float kShrinkSeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.16f;
    static constexpr float kMissInSeconds = 0.5f;
    static constexpr float kMissHoldSeconds = 1;
    static constexpr float kMissOutSeconds = 0.5f;
    static constexpr int kCentre = 11;

    void Bind(engine::GameObject& window);

    // The picture of ring grade `grade` (negative: a miss) in `language`.
    static std::string Picture(int grade, const std::string& language);
    static bool HasRibbon(int grade);

    // The tweens belong to `owner`; `over` runs when the pop-up has faded and is hidden.
    void Show(engine::Component& owner, int grade, std::function<void()> over);

private:
    engine::Handle<engine::GameObject> bottom_;
    engine::Handle<engine::Image> image_;
};

}  // namespace game
