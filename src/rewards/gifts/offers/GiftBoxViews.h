#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"

namespace game {

// The three looks of a gift box by the quality of the equipment it may hold, with their ladder bonus lines,
// as the lucky-box and video-box windows lay them out under "Bg": "greenObj" (line "ladder_totalNum"),
// "blueObj" ("ladder_rareNum", "ladder_epicNum"), "yellowObj" ("ladder_onlyEpicNum"). Held by the window.
class GiftBoxViews {
public:
    enum class View { Green, Blue, Yellow };

    // The look of a quality (1 to 3 their own, anything else green) and its `level`, the analytics prefix.
    struct Look {
        View view = View::Green;
        int level = 1;
    };
    static Look ForQuality(int quality);
    // The extra-card percentage of a ladder rule as the whole number the lines show (a half rounds up).
    static int LadderBonus(double incomeAdd);

    void Bind(engine::GameObject& window);
    // Shows the look of `quality` and fills its lines with the current ladder rule's bonus: a line reads
    // "+", the bonus, a space and the translated "Grade Reward", and is hidden for a bonus of 0. A quality
    // outside 1 to 3 touches no line. Returns the look.
    Look Draw(int quality);

private:
    engine::Handle<engine::GameObject> views_[3];
    engine::Handle<engine::Text> total_, rare_, epic_, onlyEpic_;
};

}  // namespace game
