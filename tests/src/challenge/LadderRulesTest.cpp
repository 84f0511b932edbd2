/*
 * Checks the ladder's bonus arithmetic, promotion and relegation zones, week outcome and level
 * badge, mostly by running small tables of cases. The fixture adds the two texts that the expected
 * strings need. Where something is shown, a test builds bare objects with a text or image
 * component and reads back the text, sprite name and active state. The current bonus is the one
 * result here that goes through DataCache, which has to be given its rules first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/RankLevelData.h"
#include "src/rewards/LadderRules.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

class LadderRulesTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto& table = engine::LocalizationTable::Instance();
        table.AddLanguage("English", "en");
        table.SetTranslation("Grade Reward", "English", "Grade Reward");
        table.SetTranslation("Expert Archer", "English", "Expert Archer");
        table.SetCurrentLanguage("English");
    }
};

TEST_F(LadderRulesTest, CardBonusRoundsAfterAddingOneThousandthAndHidesZeroLines) {
    struct Case {
        int incomeAdd;
        std::string cards;
        int bonus;
        std::string line;
    };
    // The extra thousandth decides exact halves: 25 cards at 10 per cent are 2.5, which rounding
    // half to even would take to 2, while 2.501 goes to 3. Text that is no number, like "many",
    // counts as no bonus.
    const Case cases[] = {
        {10, "15", 2, "+2 Grade Reward"},  // 1.5 + 0.001
        {10, "4", 0, ""},                  // 0.401
        {10, "25", 3, "+3 Grade Reward"},  // 2.501
        {20, "5", 1, "+1 Grade Reward"},   // 1.001
        {0, "15", 0, ""},
        {0, "100", 0, ""},
        {10, "many", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.incomeAdd) + " x " + c.cards);
        const int bonus = LadderBonus::Bonus(c.incomeAdd, c.cards);
        EXPECT_EQ(bonus, c.bonus);
        EXPECT_EQ(LadderBonus::Line(bonus), c.line);
    }
    EXPECT_EQ(LadderBonus::Percent(10), "+10%");

    engine::GameObject* object = engine::GameObject::Create("line");
    auto* text = object->AddComponent<engine::Text>();
    LadderBonus::ShowLine(text, 2);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(text->GetText(), "+2 Grade Reward");
    // The line is already showing when zero arrives, so this proves that zero switches the object
    // off and not merely that it was never switched on.
    LadderBonus::ShowLine(text, 0);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(LadderRulesTest, CurrentBonusIsTheCachedRuleOfThePlayersLevel) {
    EXPECT_EQ(LadderBonus::CurrentIncomeAdd(), 0) << "locked ladder";
    // Only entry 2 gets a bonus and the entries' own level fields stay unset, so 15 can come back
    // only if the level picks the rule by its position in the list.
    std::vector<LadderRule> rules(3);
    rules[2].income_add = 15;
    DataCache::Instance().CalLadderRule(2, rules);
    EXPECT_EQ(LadderBonus::CurrentIncomeAdd(), 15);
}

TEST_F(LadderRulesTest, ZonesFollowRiseAndDropWithinTheListLength) {
    struct Case {
        int rise;
        int drop;
        int rows;
        int promotedTo;
        int relegatedFrom;
    };
    // Relegation starts at rows - drop + 1: 10 - 2 + 1 = 9, so places 9 and 10 go down. Zero in
    // either result means there is no such zone.
    const Case cases[] = {
        {3, 10, 10, 3, 0},  // drop not below the row count: no relegation
        {3, 2, 10, 3, 9},  {0, 2, 10, 0, 9}, {3, 0, 10, 3, 0}, {2, 12, 10, 2, 0},
    };
    for (const Case& c : cases) {
        LadderRule rule;
        rule.rise = c.rise;
        rule.drop = c.drop;
        const LadderZones zones = LadderZones::Of(rule, c.rows);
        SCOPED_TRACE(std::to_string(c.rise) + "/" + std::to_string(c.drop));
        EXPECT_EQ(zones.promotedTo, c.promotedTo);
        EXPECT_EQ(zones.relegatedFrom, c.relegatedFrom);
        for (int place = 1; place <= c.rows; ++place) {
            EXPECT_EQ(zones.Promoted(place), place <= c.promotedTo) << place;
            // Without the test for zero, a missing relegation zone would expect each place to go
            // down, as every place is at least 0.
            EXPECT_EQ(zones.Relegated(place), c.relegatedFrom > 0 && place >= c.relegatedFrom) << place;
        }
    }
}

TEST_F(LadderRulesTest, WeekOutcomeCountsEveryStatusButZeroAndOneAsPromoted) {
    struct Case {
        int status;
        bool promoted;
        bool relegated;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, false, false}, Case{2, true, false},
                          Case{7, true, false}, Case{-1, true, false}}) {
        LadderInfo info;
        info.ladder_status = c.status;
        EXPECT_EQ(info.Promoted(), c.promoted) << c.status;
        EXPECT_EQ(info.Relegated(), c.relegated) << c.status;
    }
}

TEST_F(LadderRulesTest, BadgeShowsOnlyTheLevelsOwnDecorationAboveLevelThree) {
    engine::GameObject* iconObject = engine::GameObject::Create("icon");
    auto* icon = iconObject->AddComponent<engine::Image>();
    for (int d = 4; d <= 6; ++d) engine::GameObject::Create("ladder_" + std::to_string(d), iconObject);
    auto* title = engine::GameObject::Create("title")->AddComponent<engine::Text>();
    auto* head = engine::GameObject::Create("head")->AddComponent<engine::Image>();
    auto* frame = engine::GameObject::Create("frame")->AddComponent<engine::Image>();

    struct Case {
        int level;
        std::vector<bool> decorations;  // ladder_4, ladder_5, ladder_6
        bool frameShown;
    };
    const Case cases[] = {
        {0, {false, false, false}, false},
        {3, {false, false, false}, true},
        {5, {false, true, false}, true},
        {6, {false, false, true}, true},
    };
    // The same objects serve all cases, so each call also has to undo the one before: after level
    // 5, level 6 must switch ladder_5 off again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LadderBadge::Show(icon, title, c.level);
        LadderBadge::ShowHeadAndFrame(head, frame, c.level);
        EXPECT_EQ(icon->Sprite(), "ladder/ladder_" + std::to_string(c.level));
        for (int d = 4; d <= 6; ++d)
            EXPECT_EQ(iconObject->FindChild("ladder_" + std::to_string(d))->ActiveSelf(),
                      c.decorations[d - 4])
                << d;
        // Heads are offset by 16, so level 5 uses head_21; the frame takes its sprite even at
        // level 0, where it stays hidden.
        EXPECT_EQ(head->Sprite(), "head/head_" + std::to_string(c.level + 16));
        EXPECT_TRUE(head->GetGameObject()->ActiveSelf());
        EXPECT_EQ(frame->Sprite(), "head/head_frame_" + std::to_string(c.level));
        EXPECT_EQ(frame->GetGameObject()->ActiveSelf(), c.frameShown);
    }
    LadderBadge::Show(icon, title, 5);
    EXPECT_EQ(title->GetText(), "Expert Archer");
}

}  // namespace
}  // namespace game
