#pragma once

#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Object.h"
#include "src/data/cache/LadderRule.h"
#include "src/data/cache/RankLevelData.h"

namespace game {

// The ladder card bonus: the extra cards that the player's current level adds to a box, per count. This is
// the ladder's own formula (0.001 added before rounding); the recorded-opponent arenas round theirs without
// it.
class LadderBonus {
public:
    static constexpr const char* kLineTerm = "Grade Reward";

    // Nearest integer to incomeAdd x 0.01 x cards + 0.001 in single precision, halves to the even neighbour.
    static int Bonus(int incomeAdd, int cards);
    // The asymmetric arenas' count: cards + the nearest integer to incomeAdd x 0.01 x cards in single
    // precision, halves to even (a bonus of 10 adds 1 to 15 cards: 0.1 is a little less in single precision).
    static int ArenaCards(int incomeAdd, int cards);
    // A count as a box writes it (decimal text); text that is not a whole number counts as 0 cards, logged.
    static int Bonus(int incomeAdd, const std::string& cards);
    // "+" + bonus + " " + the translated "Grade Reward"; empty for a bonus of 0 (the line is hidden).
    static std::string Line(int bonus);
    // The level's own bonus: "+" + incomeAdd + "%".
    static std::string Percent(int incomeAdd);
    // `income_add` of the cached current rule; 0 while the ladder is locked.
    static int CurrentIncomeAdd();
    // Writes Line(bonus) on `text` and shows its object only for a bonus other than 0.
    static void ShowLine(engine::Text* text, int bonus);
};

// The promotion and relegation zones of a ladder list of `rows` places under the rule of its level.
struct LadderZones {
    int promotedTo = 0;     // places 1 to promotedTo go up; 0 = no promotion zone
    int relegatedFrom = 0;  // places relegatedFrom to rows go down; 0 = no relegation zone

    static LadderZones Of(const LadderRule& rule, int rows);
    bool Promoted(int place) const { return place >= 1 && place <= promotedTo; }
    bool Relegated(int place) const { return relegatedFrom > 0 && place >= relegatedFrom; }
};

// How a ladder level is drawn: the icon picture with its decoration children "ladder_4" to "ladder_6" (only
// the level's own shown, above level 3), the translated title, and where asked the level's head and frame.
class LadderBadge {
public:
    static void Show(engine::Image* icon, engine::Text* title, int level);
    // Head "head/head_" + (level + 16), always shown; frame "head/head_frame_" + level, shown above level 0.
    static void ShowHeadAndFrame(engine::Image* head, engine::Image* frame, int level);
};

// The player's own row of a ladder list: element `rank_current` - 1 when the list has it and it carries the
// local player's id; else null (the list is not what the server promised).
const RankCellData* LadderOwnRow(const RankLevelData& list);

// The ladder rule of `level` among the cached rules; none for a level without one (logged).
std::optional<LadderRule> LadderRuleOf(int level);

// The ladder's up and down arrows: from the resting height `amplitude` units up in 0.3 s, to `amplitude` below
// the rest in 0.6 s and back in 0.3 s, linear, without end. Not targeted at the arrow, so hiding it does not
// end the bob; the owner kills the sequence when it goes.
class LadderArrow {
public:
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kFallSeconds = 0.6f;
    static engine::SequenceHandle Bob(engine::Handle<engine::RectTransform> arrow, float amplitude);
};

}  // namespace game
