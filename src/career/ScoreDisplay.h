#pragma once

#include <functional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/widgets/effects/ScorePopupBase.h"

namespace game {

// The score pop-up of the career HUD after each landing: one picture for 0 to 10 points, the picture of the
// language for a shot without points and for a bull's eye, two digits for more than 10 points; it plays the
// score's sound, pops up, holds and fades, and only then hands the camera back. Layout parts under the
// window: "scoreAnimObj" (with its own fade group) holding "scoreBot", "scoreImg" and "scoreImgTwo" with
// "res0" and "res1". Main thread only.
class ScoreDisplay : public ScorePopupBase {
public:
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr int kBullsEye = 11;

    void Bind(engine::GameObject& window);

    // The sprite names of a shot of `shotScore` points on ring grade `grade` (-1 a miss), in `language`:
    // one name, or the two digits.
    static std::string SingleSprite(int shotScore, int grade, const std::string& language);
    static bool TwoDigits(int shotScore, int grade);
    // The sound of the shot: "0" to "10", "11" above.
    static std::string Sound(int shotScore);

    // Shows the shot; `over` runs when the pop-up has faded. The tweens belong to `owner` (see WindDisplay).
    void Show(engine::Component& owner, int shotScore, int grade, std::function<void()> over);
    // The reduced form of the tutorial: the ring grade alone (-1 a miss counts as 0), always one picture; a
    // shot without points fades in and out in place instead of popping up.
    void ShowGrade(engine::Component& owner, int grade, std::function<void()> over);

    static constexpr float kMissFadeInSeconds = 0.5f;
    static constexpr float kMissHoldSeconds = 1.0f;
    static constexpr float kMissFadeOutSeconds = 0.5f;

private:
    static void SetPicture(engine::Image* image, const std::string& sprite);
    // The pop-up: scale from 0 and rise, hold, fade out; then `over` and the pop-up hidden.
    void PopUp(engine::Component& owner, std::function<void()> over);

    engine::Handle<engine::GameObject> bottom_;
    engine::Handle<engine::Image> single_;
    engine::Handle<engine::GameObject> two_;
    engine::Handle<engine::Image> tens_;
    engine::Handle<engine::Image> ones_;
};

}  // namespace game
