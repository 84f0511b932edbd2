/*
 * Checks the step that turns the JSON tables into the rows held by the GameData singleton. Most
 * tests choose a variant tag, call GetData through Read and then look at the dictionaries. Some
 * work on the shipped tables, others on a resource copy with small tables written over it. A read
 * also sets the stat maxima in ProjectConst, so those are checked along with the rows. A read
 * succeeds as a whole or changes nothing, which is why the failure cases compare with values taken
 * beforehand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/ads/SimulatedVideoWindow.h"
#include "src/rewards/gifts/offers/OfferPreview.h"
#include "src/shop/equipment/EquipShopPanel.h"
#include "src/startup/starter.h"
#include "tests/src/data/DataFixture.h"

namespace game {
namespace {

using nlohmann::json;

class GameDataTablesTest : public data_test::DataTest {
protected:
    GameData& data() { return GameData::GetInstance(); }
    // The tag is stored in the UserData singleton before the read, because GetData takes no
    // argument and picks the variant from there. "" reads the base tables, while "New" prefers
    // tables such as config/arrow_levelNew. The result is false when a table can't be read.
    bool Read(const std::string& tag) {
        UserData::GetInstance().newConfigTag = tag;
        return data().GetData();
    }
};

TEST_F(GameDataTablesTest, ShippedTablesReadWholeInBothVariants) {
    for (const std::string tag : {"", "New"}) {
        ASSERT_TRUE(Read(tag)) << "variant \"" << tag << "\"";
        EXPECT_EQ(data().ItemData.size(),
                  size_t(ProjectConst::TotalBow + ProjectConst::TotalArrow + ProjectConst::TotalSight));
        for (const auto& [id, category] : data().ItemData) {
            // The hundreds of an item id give its kind: 1 for a bow, 2 for an arrow and, in this
            // test, anything else for a sight. Id 203 gives 2, an arrow.
            const int kind = id / 100;
            for (int level = 1; level <= category.max_level; ++level) {
                // A level row's id is the item id followed by two digits for the level: item 101
                // at level 3 is 101 * 100 + 3 = 10103.
                const int levelId = id * 100 + level;
                // Uses count rather than at, so a missing row is reported with its id and the loop
                // goes on instead of ending in an exception.
                bool found = kind == 1   ? data().BowLevelDic.count(levelId) > 0
                             : kind == 2 ? data().ArrowLevelDic.count(levelId) > 0
                                         : data().SightLevelDic.count(levelId) > 0;
                EXPECT_TRUE(found) << "level row " << levelId << " of variant \"" << tag << "\"";
            }
        }
        EXPECT_EQ(data().HuntingSceneDic.size(), 4u);
        EXPECT_FALSE(data().HuntingAnimalDic.empty());
        for (const auto& [id, animal] : data().HuntingAnimalDic) {
            EXPECT_EQ(animal.standbyRange.size(), 2u);
            EXPECT_EQ(animal.randomDistance.size(), 2u);
            EXPECT_TRUE(animal.skip == "True" || animal.skip == "False") << "a JSON boolean read as text";
        }
        EXPECT_EQ(data().AISecondData.size(), 144u) << "one row per pair of the player's results";
        // Rows are keyed by the pair as text, joined by a comma without a space.
        EXPECT_TRUE(data().AISecondData.count("9,10"));
        // The flag must agree with the number in the same row: true for exactly 1, false for any
        // other value.
        for (const auto& [id, sight] : data().SightLevelDic) EXPECT_EQ(sight.realShowDis, sight.showDis == 1);
    }
}

// A new item, stat or arena must come with its texts: a missing one shows its raw term to the player.
TEST_F(GameDataTablesTest, EveryEquipmentStatAndArenaTermIsTranslatedInEveryLanguage) {
    engine::LocalizationTable& table = engine::LocalizationTable::Instance();
    // The loader returns an error text, so an empty string means success.
    ASSERT_EQ(table.LoadFromResource(starter::kLocalizationResource), "");
    // With a single language or none, the loop at the end would prove little or nothing.
    ASSERT_GT(table.Languages().size(), 1u);
    // the daily gift's first bow row, the sight's distance value and a finished level
    std::vector<std::string> terms{"CONTROLLABILITY", "have", "not_have", "MAX"};
    // the partner channel's dialogs, the desktop's simulated video and every box quality's name
    terms.insert(terms.end(), {"请输入兑换码！", "兑换码错误！", "确定", "该计费暂不可用！",
                               SimulatedVideoWindow::kTitleTerm, SimulatedVideoWindow::kCountdownTerm,
                               SimulatedVideoWindow::kSkipTerm});
    // Gives box_name_1 to box_name_19; a further quality needs this bound raised to be covered.
    for (int quality = 1; quality <= 19; ++quality) terms.push_back("box_name_" + std::to_string(quality));
    for (const auto& kind : OfferPreview::kStatTerms)
        terms.insert(terms.end(), std::begin(kind), std::end(kind));
    for (const EquipTab* tab :
         {&EquipShopBowPanel::kTab, &EquipShopArrowPanel::kTab, &EquipShopSightPanel::kTab})
        terms.insert(terms.end(), tab->descTerms.begin(), tab->descTerms.end());
    for (const std::string tag : {"", "New"}) {
        ASSERT_TRUE(Read(tag)) << "variant \"" << tag << "\"";
        ASSERT_FALSE(data().ItemData.empty());
        ASSERT_FALSE(data().MatchDic.empty());
        // Both variants add to the same list, so a term may occur twice; that only repeats a
        // check.
        for (const auto& [id, category] : data().ItemData) terms.push_back(category.name);
        for (const auto& [id, arena] : data().MatchDic) {
            terms.push_back(arena.name);
            // An arena may lack an entry or have no rule. Only the first element of a rule is a
            // term; the second is a number written as text, as in {"win", "3"}.
            if (arena.entry && !arena.entry->unlock_rule.empty())
                terms.push_back(arena.entry->unlock_rule[0]);
        }
    }
    // The arenas, asymmetric arenas and hunting grounds the local server lists, by name and unlock rule: the
    // cells show the name's and the rule's translation.
    std::ifstream economy(engine::Resources::Root() + "/server/economy.json");
    // Exceptions are turned off, so a file that is absent or malformed gives a discarded value,
    // which the next assertion catches as not being an object.
    const auto rules = nlohmann::json::parse(economy, nullptr, false);
    ASSERT_TRUE(rules.is_object());
    for (const char* list : {"arenas", "asymmetricArenas", "huntingArenas"}) {
        ASSERT_TRUE(rules.contains(list)) << list;
        for (const auto& arena : rules[list]) {
            // Name and rule are both optional in a listed arena, but the list itself must be
            // present.
            if (arena.contains("name")) terms.push_back(arena["name"].get<std::string>());
            if (arena.contains("unlock_rule") && !arena["unlock_rule"].empty())
                terms.push_back(arena["unlock_rule"][0].get<std::string>());
        }
    }
    for (const std::string& term : terms) {
        // An empty term stops the test at once, as it would mean that a table row carries no name.
        ASSERT_FALSE(term.empty());
        for (const auto& language : table.Languages()) {
            const auto text = table.GetTranslation(term, language.name);
            // A translation that is absent and one that is present but empty both count as
            // missing.
            EXPECT_TRUE(text && !text->empty()) << "\"" << term << "\" has no " << language.name << " text";
        }
    }
}

// `pull_speed` is the hand animator's playback speed, so a draw lasts about its clip's length; the shown
// value is a stat on the bar scale of `MaxPullSpeed`.
TEST_F(GameDataTablesTest, ShippedBowsDrawAtASpeedNearOneRisingWithTheLevel) {
    for (const std::string tag : {"", "New"}) {
        ASSERT_TRUE(Read(tag)) << "variant \"" << tag << "\"";
        for (const auto& [id, category] : data().ItemData) {
            // Only ids from 100 to 199 are bows; the other kinds have no rows in BowLevelDic.
            if (id / 100 != 1) continue;
            // Stays null for the first level, which has nothing to be compared with. Afterwards it
            // points into BowLevelDic, which holds good because no read takes place inside this
            // loop.
            const BowLevel* previous = nullptr;
            for (int level = 1; level <= category.max_level; ++level) {
                const BowLevel& bow = data().BowLevelDic.at(id * 100 + level);
                const std::string where =
                    "bow level " + std::to_string(bow.id) + " of variant \"" + tag + "\"";
                EXPECT_GE(bow.pull_speed, 0.8) << where;
                EXPECT_LE(bow.pull_speed, 1.6) << where;
                EXPECT_GE(bow.pull_speed_show, 50) << where;
                EXPECT_LE(bow.pull_speed_show, ProjectConst::MaxPullSpeed) << where;
                if (previous) {
                    // Neighbouring levels may be equal here; the check after the loop asks for a
                    // real gain between the first and the top level.
                    EXPECT_GE(bow.pull_speed, previous->pull_speed) << where;
                    EXPECT_GE(bow.pull_speed_show, previous->pull_speed_show) << where;
                }
                previous = &bow;
            }
            // The comparison is strict, so a bow with one level only would fail it: previous and
            // first would be the same row.
            const BowLevel& first = data().BowLevelDic.at(id * 100 + 1);
            EXPECT_GT(previous->pull_speed, first.pull_speed)
                << "bow " << id << " draws faster at its top level";
        }
    }
}

TEST_F(GameDataTablesTest, VariantRowsDuplicatesAndWifiEntriesFollowTheRows) {
    UseResourceCopy();
    WriteResource("config/arrow_level", json::array({{{"id", 20101}, {"cate_id", 201}, {"atk", 10}}}));
    // The same arrow has atk 10 in the base table and 77 here, so the value shows which table was
    // read. Row 20199 exists in this variant only.
    WriteResource("config/arrow_levelNew", json::array({{{"id", 20101}, {"cate_id", 201}, {"atk", 77}},
                                                        {{"id", 20199}, {"cate_id", 201}, {"atk", 1}}}));
    // Has no "New" counterpart written beside it, yet its rows are expected under the "New" tag
    // below.
    WriteResource("config/coinconfig", json::array({{{"id", 1}, {"price", 10}, {"real_num", 100}},
                                                    {{"id", 1}, {"price", 20}, {"real_num", 250}}}));
    WriteResource("config/match_config", json::array({{{"id", 4},
                                                       {"name", "arena"},
                                                       {"fee", 150},
                                                       {"speed_1", "1,2"},
                                                       {"speed_2", "2,3"},
                                                       {"speed_3", "3,4"},
                                                       {"speed_4", "4,5"},
                                                       {"distance_1", 18},
                                                       {"distance_2", 20.5},
                                                       {"distance_3", 22},
                                                       {"distance_4", 25},
                                                       {"unlock_desc", "win"},
                                                       {"unlock_num", 3}}}));

    ASSERT_TRUE(Read("New"));
    EXPECT_DOUBLE_EQ(data().ArrowLevelDic.at(20101).atk, 77);
    EXPECT_EQ(data().CoinData.size(), 1u);
    EXPECT_EQ(data().CoinData.at(1).real_num, 250) << "the later row with the same id is kept";
    const OfflineEntryData& arena = data().MatchDic.at(4);
    ASSERT_TRUE(arena.entry);
    // The row's fee of 150 comes out as an entry price of 300.
    EXPECT_EQ(arena.entry->price, 300);
    EXPECT_EQ(arena.entry->count, 4);
    // Joined from unlock_desc and unlock_num, with the number 3 turned into text.
    EXPECT_EQ(arena.entry->unlock_rule, (std::vector<std::string>{"win", "3"}));
    EXPECT_EQ(arena.entry->unlock_process, (std::vector<int>{0, 0}));
    // The four speed columns are gathered in order and stay as text, while the four distances
    // below become floats.
    EXPECT_EQ(arena.wind, (std::vector<std::string>{"1,2", "2,3", "3,4", "4,5"}));
    EXPECT_EQ(arena.distance, (std::vector<float>{18, 20.5f, 22, 25}));

    // Reading the base variant after "New" must replace the rows, not merge into them: atk goes
    // from 77 back to 10, and 20199 disappears.
    ASSERT_TRUE(Read(""));
    EXPECT_DOUBLE_EQ(data().ArrowLevelDic.at(20101).atk, 10);
    EXPECT_EQ(data().ArrowLevelDic.count(20199), 0u) << "no row of the other variant lingers";
}

// The tables are read at start-up and again at every login: each read gives rows as the table's text says.
TEST_F(GameDataTablesTest, EveryReadGivesTheRowsOfTheTablesTextAsItIsNow) {
    UseResourceCopy();
    // Rewrites the table with a single arrow, so that atk alone tells which text a read has used.
    const auto arrows = [&](double atk) {
        WriteResource("config/arrow_level", json::array({{{"id", 20101}, {"cate_id", 201}, {"atk", atk}}}));
    };
    arrows(10);
    ASSERT_TRUE(Read(""));
    EXPECT_DOUBLE_EQ(data().ArrowLevelDic.at(20101).atk, 10);
    // Changes the held rows directly while the table's text stays the same; the next read has to
    // undo both this and the clearing below.
    data().ArrowLevelDic.at(20101).atk = 99;
    data().HuntingSceneDic.clear();
    ASSERT_TRUE(Read(""));
    EXPECT_DOUBLE_EQ(data().ArrowLevelDic.at(20101).atk, 10) << "not rows changed since the last read";
    EXPECT_EQ(data().HuntingSceneDic.size(), 4u);
    arrows(12);
    ASSERT_TRUE(Read(""));
    EXPECT_DOUBLE_EQ(data().ArrowLevelDic.at(20101).atk, 12) << "a changed text is read again";
    // Goes back to the very first text, so neither the 12 just read nor the 99 set by hand may
    // show up.
    arrows(10);
    ASSERT_TRUE(Read(""));
    EXPECT_DOUBLE_EQ(data().ArrowLevelDic.at(20101).atk, 10);
    // The table was read several times before, so only a read that looks for the file again can
    // fail here.
    RemoveResource("config/arrow_level");
    EXPECT_FALSE(Read("")) << "a table gone since is missed, not remembered";
}

TEST_F(GameDataTablesTest, GlobalRowSetsTheStatMaximaAfterLogin) {
    // Checked before this test's first read, so that the changes below can be told from the
    // starting values.
    EXPECT_FLOAT_EQ(ProjectConst::MaxZoom, 110);
    EXPECT_FLOAT_EQ(ProjectConst::MaxDefend, 155);
    UseResourceCopy();
    // The first row holds MaxZoom alone and the second holds the full set, so 95 rather than 80
    // shows which row is used.
    WriteResource("config/vx_globalConfig", json::array({{{"MaxZoom", 80}},
                                                         {{"max_atk_show", 120},
                                                          {"max_speed_show", 130},
                                                          {"MaxDefend", 140},
                                                          {"max_atk_add_show", 90},
                                                          {"max_range_show", 91},
                                                          {"MaxControl", 300},
                                                          {"MaxPullSpeed", 280},
                                                          {"MaxAimSpeed", 145},
                                                          {"MaxZoom", 95},
                                                          {"DistanceReduce", 0.5},
                                                          {"PercentReduce", 0.1}}}));
    ASSERT_TRUE(Read(""));
    EXPECT_FLOAT_EQ(ProjectConst::MaxZoom, 95) << "the last row wins";
    // Several columns have names unlike the constants they set: max_atk_show sets MaxArrowAtk,
    // max_atk_add_show sets MaxBowAtkAddNum and max_range_show sets MaxBowRange.
    EXPECT_FLOAT_EQ(ProjectConst::MaxArrowAtk, 120);
    EXPECT_FLOAT_EQ(ProjectConst::MaxArrowSpeed, 130);
    EXPECT_FLOAT_EQ(ProjectConst::MaxDefend, 140);
    EXPECT_FLOAT_EQ(ProjectConst::MaxBowAtkAddNum, 90);
    EXPECT_FLOAT_EQ(ProjectConst::MaxBowRange, 91);
    EXPECT_FLOAT_EQ(ProjectConst::MaxControl, 300);
    EXPECT_FLOAT_EQ(ProjectConst::MaxPullSpeed, 280);
    EXPECT_FLOAT_EQ(ProjectConst::MaxAimSpeed, 145);
    EXPECT_FLOAT_EQ(GameData::globalConfig.PercentReduce, 0.1f);

    // An empty array is a valid table, so the read succeeds, but it has no row to take values
    // from.
    WriteResource("config/vx_globalConfig", json::array());
    ASSERT_TRUE(Read(""));
    EXPECT_FLOAT_EQ(ProjectConst::MaxZoom, 95) << "an empty table keeps the held row";
}

TEST_F(GameDataTablesTest, AFailingTableChangesNoTable) {
    ASSERT_TRUE(Read(""));
    // Taken from a successful read of the shipped tables; each failing case is compared with
    // these.
    const size_t bows = data().BowLevelDic.size();
    const float zoom = ProjectConst::MaxZoom;
    UseResourceCopy();
    struct Case {
        const char* name;
        json content;  // null: the file is removed
        const char* logged;
    };
    // The cases cover removed files, values of the wrong type, a wrong outer shape and malformed
    // rows. Unlike in coinconfig, where the later duplicate is kept, a repeated animal id is an
    // error. standTime needs two numbers, so "1" is refused where "1,2" is accepted.
    const Case cases[] = {
        {"config/star", nullptr, "\"config/star\""},
        {"config/category", json::array({{{"id", "bow"}}}), "\"config/category\""},
        {"config/category", json::array({{{"id", 101}, {"quality", 7}}}), "quality"},
        {"config/coinconfig", json::object(), "expected a JSON array"},
        {"config/huntAnimalConfig",
         json::array({{{"id", 1}, {"standTime", "1,2"}, {"activeRange", "3,4"}},
                      {{"id", 1}, {"standTime", "1,2"}, {"activeRange", "3,4"}}}),
         "animal id 1 twice"},
        {"config/huntAnimalConfig", json::array({{{"id", 1}, {"standTime", "1"}, {"activeRange", "3,4"}}}),
         "standTime"},
        {"HuntingConfig/huntingScene_2", nullptr, "\"HuntingConfig/huntingScene_2\""},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case removes the previous case's damage, so the logged error can
        // only stem from the current one.
        UseResourceCopy();
        if (c.content.is_null()) {
            RemoveResource(c.name);
        } else {
            WriteResource(c.name, c.content);
        }
        WriteResource("config/bow_level", json::array());  // read before most failures: must not land
        // Cleared so that a message from an earlier case can't satisfy the check below.
        log.Clear();
        EXPECT_FALSE(Read("")) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.name << " " << c.logged;
        // The bow table was just written empty, so a partly applied read would show here as a size
        // of 0.
        EXPECT_EQ(data().BowLevelDic.size(), bows) << c.name;
        EXPECT_FLOAT_EQ(ProjectConst::MaxZoom, zoom);
    }
}

TEST_F(GameDataTablesTest, LanguagePicturesFallBackToEnglish) {
    // A language without pictures of its own gets the English ones, while a name that has them
    // comes back unchanged.
    EXPECT_EQ(GameData::GetLanguageImageString("French"), "English");
    EXPECT_EQ(GameData::GetLanguageImageString("Chinese (Traditional)"), "Chinese (Traditional)");
    EXPECT_EQ(GameData::GetLanguageImageString("Turkish"), "Turkish");
    // A name in lower case also comes out with the capital letter.
    EXPECT_EQ(GameData::GetLanguageImageString("english"), "English");
}

TEST_F(GameDataTablesTest, FirstUseStoresTheVersionAndTheDebugFlag) {
    // Obtaining the instance is enough to store the version and the flag; no table read is needed
    // for the checks below.
    GameData::GetInstance();
    EXPECT_EQ(GameData::GetLocalVersion(), data().GetVersionName());
    EXPECT_EQ(ProjectConst::IsDebug, data().GetProjectConfig().IsDebug);
    // The full version name is the compare string, a dot and the build number: "1.2" with build 34
    // would give "1.2.34".
    EXPECT_EQ(data().GetVersionCompareStr() + "." + std::to_string(data().projectConfig.Build_Number),
              data().GetVersionName());
}

}  // namespace
}  // namespace game
