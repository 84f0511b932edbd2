/*
 * Exercises the static duel state: shots are filed into one table per player by set and turn, and
 * set points, score texts, uploads and target distances are then derived from those tables.
 * Because this state is static, loops that replay shots call Init() first, or results of the
 * previous case would leak in. GameShare::CurMode and RealPVPGameData steer which data source and
 * which turn comparison apply, so they are set before the call under test. Match replies enter
 * through CheckData, which completes an accepted reply and keeps it in resData for later reads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/verararo/GameShare.h"
#include "tests/support/GameTest.h"

using namespace game;

namespace {

using Config = OneVsOneGameConfig;

// A turn that ran out without a release. It differs from std::nullopt, which means nothing is
// stored, and from a released miss, whose first field is true. The three states give different
// totals and shoot-off results below.
const OneShotData kTimeOut{false, -1, -1, -1};

// Builds a released shot, so Hit(-1) is a miss and not a time-out. The default distance is the
// same for both players, which keeps it from deciding anything unless a case passes its own.
OneShotData Hit(int result, float distance = 0.2f) { return {true, result, distance, 90}; }

// One stored shot: the set, the turn count when it is shot (0 to 3, 0 to 1 in the shoot-off) and whose.
struct Shot {
    // Counted from 1; 4 is the shoot-off.
    int set;
    int turnCount;
    bool mine;
    // std::nullopt stands for storing no shot, which empties a slot that was filled before.
    std::optional<OneShotData> shot;
};

// Starts each test in mode 3 with empty tables. Tests that need another mode or another first
// shooter change those statics themselves and, where the turn depends on them, call Init() again.
class DuelStateTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameShare::CurMode = 3;
        Config::GetInstance().Init();
    }
    // Replays shots through the real setters. Round and turnCount have to be written before the
    // setter runs, since the setter picks the slot from them. Both stay at the last shot's values
    // afterwards, so a test that reads by the current round must set it again.
    static void Play(const std::vector<Shot>& shots) {
        for (const Shot& s : shots) {
            Config::round = s.set;
            Config::turnCount = s.turnCount;
            if (s.mine) {
                Config::SetCurrentGrade(s.shot);
            } else {
                Config::SetCurrentGradeOpp(s.shot);
            }
        }
    }
    // Both players' two shots of a set, the player first.
    static std::vector<Shot> Set(int set, OneShotData mine1, OneShotData theirs1, OneShotData mine2,
                                 OneShotData theirs2) {
        // Turn counts alternate between the players: the player gets 0 and 2, the opponent 1 and
        // 3. Turns 0 and 1 fill the first slot of each table, turns 2 and 3 the second.
        return {
            {set, 0, true, mine1}, {set, 1, false, theirs1}, {set, 2, true, mine2}, {set, 3, false, theirs2}};
    }
    // Gives nested brace lists a concrete type, so that tables can be written inline.
    static ShotTable Table(std::vector<std::vector<std::optional<OneShotData>>> sets) { return sets; }
};

TEST_F(DuelStateTest, SetPointsCountTheSetsAndTheShootOff) {
    struct Case {
        const char* name;
        std::vector<Shot> shots;
        int p1, p2;
    };
    // Misses count as 0 in a set sum, so -1 and -1 against 1 and 0 is 0 against 1. Two time-outs
    // still beat a set the opponent has not shot, because that set has no sum at all. In the
    // shoot-off a released miss at 1.4 beats a time-out, although the time-out's stored distance
    // is the smaller number, -1.
    const Case cases[] = {
        {"before any shot", {}, 0, 0},
        {"18 against 18", Set(1, Hit(9), Hit(9), Hit(9), Hit(9)), 1, 1},
        {"two time-outs against a set never shot", {{1, 0, true, kTimeOut}, {1, 2, true, kTimeOut}}, 1, 0},
        {"misses add nothing", Set(2, Hit(-1), Hit(1), Hit(-1), Hit(0)), 0, 1},
        {"shoot-off on equal distances", {{4, 0, true, Hit(8, 0.12f)}, {4, 1, false, Hit(10, 0.12f)}}, 1, 0},
        {"shoot-off nearer wins", {{4, 0, true, Hit(10, 0.3f)}, {4, 1, false, Hit(8, 0.29f)}}, 0, 1},
        {"shoot-off time-out loses to a released miss",
         {{4, 0, true, kTimeOut}, {4, 1, false, OneShotData{true, -1, 1.4f, 30}}},
         0,
         1},
        {"shoot-off of two time-outs", {{4, 0, true, kTimeOut}, {4, 1, false, kTimeOut}}, 1, 1},
        {"shoot-off of a single shot", {{4, 0, true, Hit(10, 0.01f)}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::GetInstance().Init();
        Play(c.shots);
        // Called directly because several cases stop before the closing shot, and the setters
        // recompute the points at that shot alone.
        Config::CalcBigScore();
        EXPECT_EQ(Config::Player1WonSet, c.p1);
        EXPECT_EQ(Config::Player2WonSet, c.p2);
    }
}

// The score text holds one sum per closed set, joined by commas, with the leader in set points
// under "win". In the level case the sums are 19:18 and 17:20, hence 1:1 in points, and the
// opponent's "18,20" goes under "win".
TEST_F(DuelStateTest, ScoreRecordListsClosedSetsOfTheLeaderFirst) {
    struct Case {
        const char* name;
        std::vector<Shot> shots;
        int round;
        const char* text;
    };
    // Joins whole sets into one shot list, keeping their order.
    auto sets = [](std::vector<std::vector<Shot>> parts) {
        std::vector<Shot> all;
        for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Time-outs enter this text with their raw result, so two of them read -1 + -1 = -2, whereas
    // misses and time-outs add nothing to the totals used for set points.
    const Case cases[] = {
        {"the player leads",
         sets({Set(1, Hit(10), Hit(9), Hit(9), Hit(9)), Set(2, Hit(10), Hit(9), Hit(10), Hit(8))}), 3,
         R"({"win":"19,20","lose":"18,17"})"},
        {"two time-outs count -2", sets({Set(1, kTimeOut, Hit(5), kTimeOut, Hit(5))}), 2,
         R"({"win":"10","lose":"-2"})"},
        {"level points file the opponent under win",
         sets({Set(1, Hit(10), Hit(9), Hit(9), Hit(9)), Set(2, Hit(8), Hit(10), Hit(9), Hit(10))}), 3,
         R"({"win":"18,20","lose":"19,17"})"},
        {"only sets before the current one",
         sets({Set(1, Hit(10), Hit(1), Hit(10), Hit(1)), Set(2, Hit(3), Hit(3), Hit(3), Hit(3))}), 2,
         R"({"win":"20","lose":"2"})"},
        {"nothing closed yet", {}, 1, R"({"win":"","lose":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::GetInstance().Init();
        Play(c.shots);
        Config::CalcBigScore();
        // Set after Play, which leaves round at the last set shot. Sets below this number are
        // listed: with round 2 and two sets shot, the text holds 20 and 2 from the first set and
        // leaves out the 6:6 of the second.
        Config::round = c.round;
        EXPECT_EQ(Config::GetInstance().GetJsonScore(), c.text);
    }
    Config::GetInstance().Init();
    // The same two time-outs that appear as -2 in the score text total 0 here. A set with nothing
    // stored totals -1 instead, which is how a caller tells the two apart.
    Play({{1, 0, true, kTimeOut}, {1, 2, true, kTimeOut}});
    EXPECT_EQ(Config::GetRoundTotalScoreSelf(1), 0) << "after two time-outs: played, nothing scored";
}

// In sets 1 to 3 the slot is the turn count halved and rounded down, so turn 3 goes to slot 1. The
// shoot-off uses slot 0 for both of its turns.
TEST_F(DuelStateTest, EachShotFillsTheSlotOfItsTurnInItsPlayersTable) {
    struct Case {
        int round, turnCount, slot;
    };
    const Case cases[] = {{1, 0, 0}, {1, 1, 0}, {2, 2, 1}, {3, 3, 1}, {4, 0, 0}, {4, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.round) + "/" + std::to_string(c.turnCount));
        Config::GetInstance().Init();
        // Both setters run at the same turn count: the setter called decides whose table is
        // written, and the turn count decides just the slot.
        Play({{c.round, c.turnCount, true, Hit(7)}, {c.round, c.turnCount, false, Hit(5)}});
        EXPECT_EQ(Config::GetSelfGrade(c.round, c.slot + 1)->result, 7);
        EXPECT_EQ(Config::GetOppGrade(c.round, c.slot + 1)->result, 5);
        // GetSelfGrade counts arrows from 1, so 2 - slot is the other one: slot 0 gives arrow 2,
        // slot 1 gives arrow 1.
        EXPECT_FALSE(Config::GetSelfGrade(c.round, 2 - c.slot)) << "the other slot stays empty";
        EXPECT_EQ(Config::GetSelfCurrentGrade()->result, 7);
        EXPECT_EQ(Config::GetOppCurrentGradeLocal()->result, 5);
    }
    Config::round = 2;
    // The same turn count gives another index in the shoot-off, so round must be right before
    // TurnIndex is asked.
    EXPECT_EQ(Config::TurnIndex(3), 1);
    Config::round = 4;
    EXPECT_EQ(Config::TurnIndex(3), 0);
}

// Player1Grades belongs to the local player even where the room index is 2. Code that picked the
// table by my_index would fail on the last case.
TEST_F(DuelStateTest, ThePlayersShotGoesToPlayerOneInEveryMode) {
    struct Case {
        int mode, myIndex, turn;
    };
    for (const Case& c : {Case{3, 1, 1}, Case{5, 1, 1}, Case{4, 1, 1}, Case{4, 2, 2}}) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.myIndex));
        GameShare::CurMode = c.mode;
        RealPVPGameData::my_index = c.myIndex;
        Config::GetInstance().Init();
        // Has to follow Init(), which overwrites turn with the first shooter.
        Config::turn = c.turn;
        Config::SetCurrentGrade(Hit(8));
        EXPECT_EQ(Config::GetSelfGrade(1, 1)->result, 8);
        EXPECT_FALSE(Config::GetOppGrade(1, 1));
        EXPECT_TRUE(Config::IsMyTurn());
    }
}

// No test step calls CalcBigScore here: the setter does so itself when the set is complete. That
// is turn 3 in a normal set and turn 1 in the shoot-off, whichever player shoots it.
TEST_F(DuelStateTest, OnlyTheShotClosingASetRecomputesThePoints) {
    struct Case {
        const char* name;
        int firstIndex;
        std::vector<Shot> before;  // none of these closes the set
        Shot closing;
    };
    const Case cases[] = {
        {"the player first",
         1,
         {{1, 0, true, Hit(9)}, {1, 1, false, Hit(2)}, {1, 2, true, Hit(9)}},
         {1, 3, false, Hit(2)}},
        {"the opponent first",
         2,
         {{1, 0, false, Hit(2)}, {1, 1, true, Hit(9)}, {1, 2, false, Hit(2)}},
         {1, 3, true, Hit(9)}},
        {"shoot-off, the player first", 1, {{4, 0, true, Hit(9, 0.1f)}}, {4, 1, false, Hit(9, 0.5f)}},
        {"shoot-off, the opponent first", 2, {{4, 0, false, Hit(9, 0.5f)}}, {4, 1, true, Hit(9, 0.1f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Init() reads first_index to choose the opening shooter, so it must be set beforehand.
        RealPVPGameData::first_index = c.firstIndex;
        Config::GetInstance().Init();
        Play(c.before);
        // The player already leads by 18 to 2 in the first case, yet the points stay at 0 until
        // the set closes.
        EXPECT_EQ(Config::Player1WonSet, 0);
        Play({c.closing});
        EXPECT_EQ(Config::Player1WonSet, 1);
        EXPECT_EQ(Config::Player2WonSet, 0);
    }
}

// Storing none is a real write: it wipes the 9 stored before and leaves a warning. The set total
// then falls back to -1, the value for a set with nothing stored.
TEST_F(DuelStateTest, AShotOfNoneIsLoggedAndLeavesTheSlotEmpty) {
    Play({{1, 0, true, Hit(9)}});
    Play({{1, 0, true, std::nullopt}, {1, 1, false, std::nullopt}});
    EXPECT_FALSE(Config::GetSelfGrade(1, 1)) << "replaced by none";
    EXPECT_FALSE(Config::GetOppGrade(1, 1));
    EXPECT_EQ(Config::GetRoundTotalScoreSelf(1), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the slot stays empty"));

    // With no rows in the table the shot has nowhere to go. The setter logs an error and drops it,
    // and the getter answers with none instead of reading past the end.
    Config::Player1Grades.clear();  // as before the first Init
    log.Clear();
    Play({{1, 0, true, Hit(9)}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no place in the shot table"));
    EXPECT_FALSE(Config::GetSelfCurrentGrade());
}

// Reset() returns to the state before a first match, with empty tables and a limit of 20. Init()
// starts a match: it clears the play fields but keeps the arena, the match reply, the reward, the
// grade and the host's battle data. The fields are first filled with values unlike the defaults,
// so that one left untouched shows up.
TEST_F(DuelStateTest, InitResetsOnlyThePerMatchFields) {
    Config::Reset();
    EXPECT_EQ(Config::pvpEntry, 1);
    EXPECT_FLOAT_EQ(Config::limite, 20) << "before the first match";
    EXPECT_TRUE(Config::Player1Grades.empty());

    auto arena = std::make_shared<EntryData>();
    arena->id = 4;
    Config::curEntry = arena;
    Config::resData = PvpCondom{};
    Config::resData->data.scene_id = 3;
    Config::rewardData = PvpRewardData{};
    Config::rewardData->box_id = 12;
    Config::CurGrade = 9;
    Config::selfRecordData = DataPvpData{};
    Config::loseGift = LoseGiftData{};
    Config::battleData = PlayerData{};
    Config::round = 5;
    Config::turnCount = 3;
    Config::palyer1ShotIndex = Config::palyer2ShotIndex = 2;
    Config::LogicRound = 3;
    Config::LogicTurnCount = 2;
    Config::totalRounds = 4;
    Config::counter = 2;
    Config::pvpover = Config::roundIncreaed = Config::willShootOff = Config::hasGetWifiResult = true;
    Config::Player1WonSet = 3;
    Config::Player2WonSet = 2;
    RealPVPGameData::first_index = 2;

    Config::GetInstance().Init();
    // Taken from first_index, which was set to 2 above.
    EXPECT_EQ(Config::turn, 2) << "the first shooter";
    EXPECT_EQ(Config::round, 1);
    EXPECT_EQ(Config::turnCount, 0);
    EXPECT_EQ(Config::palyer1ShotIndex + Config::palyer2ShotIndex, 0);
    EXPECT_EQ(Config::LogicRound, 1);
    EXPECT_EQ(Config::LogicTurnCount, 0);
    EXPECT_EQ(Config::totalRounds, 1);
    // The countdown starts full, at the limit Init() has just lowered from 20 to 15.
    EXPECT_FLOAT_EQ(Config::counter, 15);
    EXPECT_FLOAT_EQ(Config::limite, 15);
    EXPECT_FALSE(Config::pvpover || Config::roundIncreaed || Config::willShootOff ||
                 Config::hasGetWifiResult);
    EXPECT_EQ(Config::Player1WonSet + Config::Player2WonSet, 0);
    EXPECT_FALSE(Config::selfRecordData);
    EXPECT_FALSE(Config::loseGift);
    // Each table has four rows of two empty slots, the shoot-off row included, although the
    // shoot-off fills just the first slot.
    for (const ShotTable* table : {&Config::Player1Grades, &Config::Player2Grades}) {
        ASSERT_EQ(table->size(), 4u);
        for (const auto& set : *table) EXPECT_EQ(set, (std::vector<std::optional<OneShotData>>(2)));
    }
    // Compares the shared pointers, so the very same arena object must survive.
    EXPECT_EQ(Config::curEntry, arena);
    EXPECT_EQ(Config::resData->data.scene_id, 3);
    EXPECT_EQ(Config::rewardData->box_id, 12);
    EXPECT_EQ(Config::CurGrade, 9);
    EXPECT_TRUE(Config::battleData);
}

// Mode 3 reads the match reply, mode 4 RealPVPGameData and mode 5 the recorded opponent. The three
// lists differ by one metre, so reading the wrong source gives a wrong number.
TEST_F(DuelStateTest, TargetDistanceComesFromTheModesSetList) {
    auto sets = [](float base) {
        return std::vector<OneRoundState>{{base, 1}, {base + 10, -1}, {base + 20, 2}, {base + 30, 0}};
    };
    Config::resData = PvpCondom{};
    Config::resData->data.status = sets(10);
    Config::oppRecordData = DataPvpData{};
    Config::oppRecordData->status = sets(11);
    RealPVPGameData::oneRoundStates = sets(12);
    for (int mode : {3, 4, 5}) {
        GameShare::CurMode = mode;
        const float base = mode == 3 ? 10 : mode == 4 ? 12 : 11;
        // Round 5, reached once the shoot-off is over, repeats the fourth set's distance instead
        // of running past the list.
        const float expected[] = {base, base + 10, base + 20, base + 30, base + 30};
        for (int round = 1; round <= 5; ++round) {
            Config::round = round;
            EXPECT_FLOAT_EQ(Config::GetTargetDistance(), expected[round - 1]) << mode << "/" << round;
        }
    }
    Config::oppRecordData->status.resize(3);  // a recorded match without a shoot-off
    GameShare::CurMode = 5;
    Config::round = 4;
    // Three sets remain, so round 4 falls back to the third: 11 + 20 = 31.
    EXPECT_FLOAT_EQ(Config::GetTargetDistance(), 31) << "its last set, logged";
    Config::resData.reset();
    GameShare::CurMode = 3;
    // Without a reply there is no list to read, so the distance is 0 and an error is logged.
    EXPECT_FLOAT_EQ(Config::GetTargetDistance(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no accepted match reply"));
}

// Index 2 with turn 1 tells the modes apart: in mode 3 it is the player's turn because my_index is
// ignored, while in modes 4 and 5 it is not.
TEST_F(DuelStateTest, TurnIsComparedWithOneOnlineAndWithTheRoomIndexOnWifi) {
    struct Case {
        int mode, myIndex, turn;
        bool mine;
    };
    const Case cases[] = {{3, 2, 1, true}, {3, 1, 2, false}, {5, 1, 1, true}, {5, 2, 1, false},
                          {4, 2, 2, true}, {4, 2, 1, false}, {10, 1, 1, true}};
    for (const Case& c : cases) {
        GameShare::CurMode = c.mode;
        RealPVPGameData::my_index = c.myIndex;
        Config::turn = c.turn;
        EXPECT_EQ(Config::IsMyTurn(), c.mine) << c.mode << "/" << c.myIndex << "/" << c.turn;
    }
}

// Mode 4 reads the host's state, modes 3 and 5 the recorded match. The two tables hold different
// rings, so a mix-up of the sources is visible.
TEST_F(DuelStateTest, OpponentShotsComeFromTheHostInWifiAndFromTheRecordOtherwise) {
    PlayerData host;
    host.otherPlayer.score = Table({{Hit(4), Hit(5)}, {std::nullopt, std::nullopt}, {}, {}});
    Config::battleData = host;
    Config::oppRecordData = DataPvpData{};
    Config::oppRecordData->grades = Table({{Hit(7), Hit(8)}, {Hit(6), std::nullopt}, {}, {}});
    struct Case {
        int mode, round, turnCount;
        std::optional<int> current, previous;
    };
    // The previous shot is the slot of the turn before this one, going back across sets. In mode
    // 4, set 2 turn 0 looks at set 1 turn 3, the second slot, and finds 5. In mode 5, set 1 turn 1
    // looks at turn 0, which shares its slot, so current and previous are both 7.
    const Case cases[] = {
        {4, 1, 0, 4, std::nullopt}, {4, 1, 2, 5, 4}, {4, 2, 0, std::nullopt, 5}, {5, 1, 1, 7, 7},
        {5, 2, 2, std::nullopt, 6}, {3, 2, 0, 6, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.round) + "/" +
                     std::to_string(c.turnCount));
        GameShare::CurMode = c.mode;
        Config::round = c.round;
        Config::turnCount = c.turnCount;
        const auto current = Config::GetOppCurrentGrade();
        const auto previous = Config::GetOppPreGrade();
        EXPECT_EQ(current ? std::optional<int>(current->result) : std::nullopt, c.current);
        EXPECT_EQ(previous ? std::optional<int>(previous->result) : std::nullopt, c.previous);
    }
    // The recorded match is still loaded here, so the empty answer also shows that mode 4 does not
    // fall back to it.
    Config::battleData.reset();
    GameShare::CurMode = 4;
    EXPECT_FALSE(Config::GetOppCurrentGrade()) << "no host state yet";
}

// A set counts as played when its first slot is filled. Sets 1, 2 and 4 qualify in both tables,
// giving 3; set 3 of the record has a second shot alone and is skipped.
TEST_F(DuelStateTest, PlayedSetsCountFirstShotsOfTheirTable) {
    EXPECT_EQ(Config::GetTotalRoundsChallenge(), 0) << "no recorded challenger";
    Config::oppRecordData = DataPvpData{};
    Config::oppRecordData->grades =
        Table({{Hit(1), std::nullopt}, {Hit(2), Hit(3)}, {std::nullopt, Hit(4)}, {Hit(5), std::nullopt}});
    EXPECT_EQ(Config::GetTotalRoundsChallenge(), 3) << "a set with only its second shot was not played";
    Play({{1, 0, true, Hit(9)}, {2, 0, true, Hit(9)}, {4, 0, true, Hit(9)}});
    EXPECT_EQ(Config::GetTotalRoundsNormal(), 3);
}

class DuelMatchReplyTest : public DuelStateTest {
protected:
    void SetUp() override {
        DuelStateTest::SetUp();
        // A small item list, two ids per kind of equipment. The lowest id of each kind, 101, 201
        // and 301, is what an unknown id is replaced with.
        GameData::GetInstance().ItemData = {{101, {}}, {102, {}}, {201, {}}, {203, {}}, {301, {}}, {304, {}}};
    }
    // Builds an acceptable reply with distances 18, 24, 30 and 36, or fewer sets on request. Its
    // equipment ids are known but differ from the replacements, so kept and replaced items can be
    // told apart.
    static PvpCondom Reply(std::vector<OneRoundData> rounds, size_t sets = 4) {
        PvpCondom reply;
        reply.code = "200";
        reply.data.rounds = std::move(rounds);
        for (size_t i = 0; i < sets; ++i) reply.data.status.push_back({18.0f + 6 * i, 1.5f - i});
        reply.data.opp_info = {"Ann", "DE", "", 3, 102, 203, 304, 0, 0};
        reply.data.scene_id = 2;
        return reply;
    }
    // Generated shots leave vaild false; it keeps marking what the server sent. A failed ASSERT
    // here leaves this helper alone, which protects the loop but does not stop the calling test.
    static void ExpectGenerated(const OneRoundData& round, size_t count, float spread) {
        EXPECT_FALSE(round.vaild);
        ASSERT_EQ(round.shots.size(), count);
        for (float d : round.shots) {
            EXPECT_GE(d, 0);
            EXPECT_LE(d, spread);
        }
    }
};

// A reply may bring no opponent shots, or too few. CheckData fills each of the first three sets up
// to two shots within 0.8 and the shoot-off to one within 0.5.
TEST_F(DuelMatchReplyTest, MissingOpponentShotsAreGeneratedWithinTheirSpread) {
    ASSERT_TRUE(Config::CheckData(Reply({})));
    ASSERT_TRUE(Config::resData);
    const auto& rounds = Config::resData->data.rounds;
    ASSERT_EQ(rounds.size(), 4u);
    for (size_t set = 0; set < 3; ++set) ExpectGenerated(rounds[set], 2, 0.8f);
    ExpectGenerated(rounds[3], 1, 0.5f);
    EXPECT_NE(rounds[0].shots, rounds[1].shots) << "drawn, not a constant";

    // One set per situation: complete, marked invalid, one shot short, and valid but empty. The 9s
    // of the invalid set lie far outside 0.8, so keeping them would fail the check.
    const std::vector<OneRoundData> sent = {
        {true, {0.3f, 0.4f}}, {false, {9, 9}}, {true, {0.6f}}, {true, {}}};
    ASSERT_TRUE(Config::CheckData(Reply(sent)));
    const auto& kept = Config::resData->data.rounds;
    EXPECT_EQ(kept[0].shots, (std::vector<float>{0.3f, 0.4f})) << "a valid set is the server's";
    ExpectGenerated(kept[1], 2, 0.8f);
    ASSERT_EQ(kept[2].shots.size(), 2u) << "a short valid set is completed";
    EXPECT_FLOAT_EQ(kept[2].shots[0], 0.6f);
    EXPECT_LE(kept[2].shots[1], 0.8f);
    EXPECT_TRUE(kept[2].vaild);
    ASSERT_EQ(kept[3].shots.size(), 1u);
    EXPECT_LE(kept[3].shots[0], 0.5f);
}

// CheckData repairs what it can: unknown equipment is replaced and a short set list is padded to
// four. From two sets, 18 and 24, the last is repeated, so the shoot-off is shot at 24 as well.
TEST_F(DuelMatchReplyTest, AcceptedReplyKeepsKnownEquipmentTheSceneAndFourSets) {
    ASSERT_TRUE(Config::CheckData(Reply({}, 2)));
    const PvpData& plan = Config::resData->data;
    EXPECT_EQ(Config::sceneId, 2);
    EXPECT_EQ(plan.opp_info.equip_bow, 102);
    EXPECT_EQ(plan.opp_info.equip_arrow, 203);
    EXPECT_EQ(plan.opp_info.equip_sight, 304);
    ASSERT_EQ(plan.status.size(), 4u);
    EXPECT_FLOAT_EQ(plan.status[3].distance, 24) << "a short set list repeats its last set";
    Config::round = 4;
    EXPECT_FLOAT_EQ(Config::GetTargetDistance(), 24);

    PvpCondom unknown = Reply({});
    unknown.data.opp_info.equip_bow = unknown.data.opp_info.equip_arrow = unknown.data.opp_info.equip_sight =
        999;
    ASSERT_TRUE(Config::CheckData(unknown));
    EXPECT_EQ(Config::resData->data.opp_info.equip_bow, 101);
    EXPECT_EQ(Config::resData->data.opp_info.equip_arrow, 201);
    EXPECT_EQ(Config::resData->data.opp_info.equip_sight, 301);

    // The recorded opponent gets the same repair through CheckPvpData, item by item: the known 203
    // stays while both 999s are replaced.
    Config::oppRecordData = DataPvpData{};
    Config::oppRecordData->opp_info = {"Bo", "FR", "", 1, 999, 203, 999};
    Config::CheckPvpData();
    EXPECT_EQ(Config::oppRecordData->opp_info.bow, 101);
    EXPECT_EQ(Config::oppRecordData->opp_info.arrow, 203);
    EXPECT_EQ(Config::oppRecordData->opp_info.sight, 301);
}

// A refused reply must change nothing. Scene 7 is there to expose a partial store: sceneId would
// become 7 if it were written before the sets are checked.
TEST_F(DuelMatchReplyTest, AReplyWithoutSetsIsRefusedAndTheLastAcceptedStays) {
    ASSERT_TRUE(Config::CheckData(Reply({})));
    PvpCondom empty = Reply({}, 0);
    empty.data.scene_id = 7;
    EXPECT_FALSE(Config::CheckData(empty));
    EXPECT_EQ(Config::sceneId, 2);
    EXPECT_EQ(Config::resData->data.status.size(), 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no set"));
}

TEST_F(DuelStateTest, ShareRecordsCarryThePlayerTheShotsAndTheSourcesSets) {
    UserData& user = UserData::GetInstance();
    user.user_name = "Mia";
    user.selectHead = 5;
    user.EquipedBowId = 104;
    auto arena = std::make_shared<EntryData>();
    arena->id = 3;
    arena->cards = {3, 5};
    Config::curEntry = arena;
    // Leaves three kinds of slot in the table: shot, timed out and empty. In the JSON a time-out
    // is an object with valid false, an empty slot is null.
    Play({{1, 0, true, Hit(9, 0.125f)}, {1, 2, true, kTimeOut}, {2, 0, true, Hit(10, 0.5f)}});

    PvpCondom reply;
    reply.data.target = {"Target_Basic", 0.5f};
    reply.data.status = {{18, 1}, {24, -2}, {30, 0}, {36, 3}};
    // Three sets against the reply's four, so the size of "status" shows which source was used.
    DataPvpData recorded;
    recorded.target = {"Target_Move", 1};
    recorded.status = {{20, 1}, {25, 1}, {30, 1}};
    for (bool fromReply : {true, false}) {
        SCOPED_TRACE(fromReply ? "match reply" : "recorded match");
        if (fromReply) {
            Config::ConvertToDataPvpData(reply);
        } else {
            Config::ConvertToDataPvpData(recorded);
        }
        ASSERT_TRUE(Config::selfRecordData);
        // Dumped and parsed again so that the checks run on the text that would be sent, not on
        // the object in memory.
        const nlohmann::json text = nlohmann::json::parse(Config::selfRecordData->ToJson().dump());
        EXPECT_EQ(text["opp_info"]["user_name"], "Mia");
        EXPECT_EQ(text["opp_info"]["head"], 5);
        EXPECT_EQ(text["opp_info"]["bow"], 104);
        EXPECT_TRUE(text["opp_info"]["facebook_id"].is_null()) << "no social account";
        EXPECT_EQ(text["grades"][0][0]["result"], 9);
        EXPECT_EQ(text["grades"][0][1]["valid"], false);
        EXPECT_TRUE(text["grades"][1][1].is_null());
        EXPECT_TRUE(text["grades"][3][0].is_null());
        EXPECT_EQ(text["target"]["name"], fromReply ? "Target_Basic" : "Target_Move");
        EXPECT_EQ(text["status"].size(), fromReply ? 4u : 3u);
        EXPECT_EQ(text["enrty"]["id"], 3);
        EXPECT_EQ(text["enrty"]["cards"], nlohmann::json({3, 5}));
    }

    struct Case {
        int p1, p2, result;
        const char* score;
    };
    // The result is 1 for more points than the opponent, 2 for level and 0 for fewer. Points are
    // written directly while the shots stay as they are, so the upload takes its score from the
    // points and does not recount the shots.
    for (const Case& c :
         {Case{2, 1, 1, "2:1"}, Case{2, 2, 2, "2:2"}, Case{1, 2, 0, "1:2"}, Case{0, 3, 0, "0:3"}}) {
        Config::Player1WonSet = c.p1;
        Config::Player2WonSet = c.p2;
        const ChallengeUploadData upload = Config::GetSelfUploadData();
        EXPECT_EQ(upload.result, c.result);
        EXPECT_EQ(upload.score, c.score);
        EXPECT_EQ(upload.my_info.user_name, "Mia");
        EXPECT_EQ(upload.grades, Config::Player1Grades);
    }

    Config::GetInstance().Init();  // the player opens every set; three level sets end it
    // Every set is 8 + 9 against 9 + 8, 17 each, so both players gain a point three times. The
    // fourth shot of each set triggers the count, which makes 3:3 without calling CalcBigScore.
    for (int set = 1; set <= 3; ++set) Play(Set(set, Hit(8), Hit(9), Hit(9), Hit(8)));
    const ChallengeUploadData draw = Config::GetSelfUploadData();
    EXPECT_EQ(draw.result, 2);
    EXPECT_EQ(draw.score, "3:3");
    EXPECT_EQ(draw.grades, Config::Player1Grades);
}

}  // namespace
