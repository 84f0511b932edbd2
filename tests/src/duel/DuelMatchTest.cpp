#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "tests/src/duel/DuelSceneFixture.h"

using namespace game;
using namespace duel_test;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;

namespace {

using Reply = FakeGameServer::Reply;

// A whole match from the battle window's entry to its decided end, played by the real shooting core: the
// player's aim controller takes the test's touches, the opponent archer shoots from the match reply, the
// arrows fly and the shot camera frames and returns. The test plays only the battle window's side: its
// banners end at once, each score is shown for a second before "Msg_CameraGoBack", and the shoot-off
// countdown takes three seconds before "Msg_Ready".
class DuelMatchTest : public DuelSceneTest {
protected:
    static constexpr float kScoreSeconds = 1;
    static constexpr float kCountdownSeconds = 3;
    static constexpr float kHoldSeconds = 0.4f;  // at full draw before the release

    struct Shot {
        int set;
        int shooter;
        OneShotData data;
    };

    void TearDown() override {
        engine::Time::SetTimeScale(1);
        DuelSceneTest::TearDown();
    }

    // Plays until the match is decided and the last score is shown; false when it stalled. The player lets
    // the clock run out on its shots listed in `timeOuts` as (set, shot of the set from 1).
    bool PlayMatch(const std::vector<std::pair<int, int>>& timeOuts) {
        BusRecorder bus({Msg::Msg_ShowTurnAnim, Msg::Msg_ShowWindAnim, Msg::Msg_StartCount, Msg::Msg_AimPos,
                         Msg::Msg_ShowScoreAnim, Msg::Msg_ShowShootOffAnim, Msg::Msg_ShowFinalRes});
        size_t seen = 0;
        // Real times of the window's pending answers; negative while none is due.
        double goBackAt = -1;
        double readyAt = -1;
        double releaseAt = -1;
        bool drawing = false;
        Send(Msg::Msg_GameUIEnter);
        auto now = [] { return engine::Time::RealtimeSinceStartup(); };
        auto due = [&](double& at) {
            if (at < 0 || now() < at) return false;
            at = -1;
            return true;
        };
        const int frames = 60 * 60 * 8;  // far more than a match of twenty shots needs
        for (int frame = 0; frame < frames; ++frame) {
            while (seen < bus.Messages().size()) {
                const std::string name = bus.Messages()[seen++].name;
                if (name == Msg::Msg_ShowTurnAnim) {
                    Send(Msg::Msg_TurnAnimOver);
                } else if (name == Msg::Msg_ShowWindAnim) {
                    Send(Msg::Msg_WindAnimOver);
                } else if (name == Msg::Msg_StartCount && Config::turn == 1) {
                    const std::pair<int, int> slot{Config::round, Config::palyer1ShotIndex + 1};
                    if (std::find(timeOuts.begin(), timeOuts.end(), slot) == timeOuts.end()) {
                        engine::Input::PointerDown({540, 960});
                        drawing = true;
                    }
                } else if (name == Msg::Msg_AimPos && drawing) {
                    releaseAt = now() + kHoldSeconds;
                } else if (name == Msg::Msg_ShowScoreAnim && goBackAt < 0) {
                    Record();
                    goBackAt = now() + kScoreSeconds;
                } else if (name == Msg::Msg_ShowShootOffAnim) {
                    readyAt = now() + kCountdownSeconds;
                }
            }
            if (due(releaseAt)) {
                drawing = false;
                engine::Input::PointerUp({540, 960});
            }
            if (due(goBackAt)) {
                SendSide(Msg::Msg_CameraGoBack, Config::turn == RealPVPGameData::my_index ? 2 : 1);
            }
            if (due(readyAt)) {
                Send(Msg::Msg_Ready);
            }
            FrameDriver::Step();
            if (Config::pvpover && goBackAt < 0 && shots.size() == expectedShots()) {
                finalResults = bus.Count(Msg::Msg_ShowFinalRes);
                turnsAnnounced = bus.Count(Msg::Msg_ShowTurnAnim);
                return true;
            }
        }
        ADD_FAILURE() << "the match stalled in set " << Config::round << " after " << shots.size()
                      << " shots";
        return false;
    }

    static void SendSide(const std::string& name, int side) {
        UnsafeMsgCenter::Instance().RunListener(name, side);
    }

    // The shot just scored, for the side whose turn it is.
    void Record() {
        const bool mine = Config::turn == 1;
        const std::optional<OneShotData> shot =
            mine ? Config::GetSelfCurrentGrade() : Config::GetOppCurrentGradeLocal();
        ASSERT_TRUE(shot) << "a scored shot is recorded, set " << Config::round;
        shots.push_back({Config::round, Config::turn, *shot});
    }
    // A decided match has shots of every closed set: four per regular set, two in the shoot-off.
    size_t expectedShots() const {
        const int regular = std::min(Config::round, 4) - 1;
        return static_cast<size_t>(regular * 4 + (Config::round == 5 ? 2 : 0));
    }

    // The set points of the shots taken, by the match rules: a set to the higher total (both on a tie), the
    // shoot-off to the valid shot, or the nearer one, the player on an exact tie.
    std::pair<int, int> SetPoints() const {
        std::map<int, std::pair<int, int>> totals;
        std::optional<OneShotData> mine, theirs;
        for (const Shot& s : shots) {
            if (s.set == 4) {
                (s.shooter == 1 ? mine : theirs) = s.data;
                continue;
            }
            auto& t = totals[s.set];
            (s.shooter == 1 ? t.first : t.second) += std::max(s.data.result, 0);
        }
        int p1 = 0, p2 = 0;
        for (const auto& [set, t] : totals) {
            p1 += t.first >= t.second;
            p2 += t.second >= t.first;
        }
        if (mine && theirs) {
            const bool bothValid = mine->valid && theirs->valid;
            p1 += bothValid ? mine->distance <= theirs->distance : mine->valid || !theirs->valid;
            p2 += bothValid ? mine->distance > theirs->distance : theirs->valid || !mine->valid;
        }
        return {p1, p2};
    }

    // The uploads the server heard are the player's shots of each closed set, in slot order.
    void ExpectSetUploads() {
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        const auto uploads = server.RequestsTo("battle/upload");
        ASSERT_EQ(uploads.size(), static_cast<size_t>(Config::round - 1)) << "one per closed set";
        for (size_t i = 0; i < uploads.size(); ++i) {
            SCOPED_TRACE("set " + std::to_string(i + 1));
            const nlohmann::json data = uploads[i].json["data"];
            EXPECT_EQ(data["round"], static_cast<int>(i + 1));
            EXPECT_EQ(data["field"], 2);
            std::vector<OneShotData> mine;
            for (const Shot& s : shots)
                if (s.set == static_cast<int>(i + 1) && s.shooter == 1) mine.push_back(s.data);
            ASSERT_EQ(data["shots"].size(), mine.size());
            for (size_t k = 0; k < mine.size(); ++k) {
                const bool counted = mine[k].valid && mine[k].result >= 0;
                EXPECT_EQ(data["shots"][k]["result"], counted ? mine[k].result : 0);
                EXPECT_NEAR(data["shots"][k]["distance"].get<double>(),
                            counted ? std::min(mine[k].distance, 1.5f) : 1.5, 1e-4);
            }
        }
    }

    std::vector<Shot> shots;
    size_t finalResults = 0;
    size_t turnsAnnounced = 0;
};

TEST_F(DuelMatchTest, AMatchAgainstARecordedOpponentPlaysToItsDecidedEnd) {
    server.SetReply("battle/upload", Reply::Ok(nlohmann::json::object()));
    ASSERT_TRUE(Config::CheckData(Reply(false)));
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PlayMatch({{1, 2}}));
    const int shooter = Config::resData->data.force_win ? 1 : RealPVPGameData::first_index;
    EXPECT_EQ(shots.front().shooter, shooter) << "the first shooter opens the match";
    const std::pair<int, int> points = SetPoints();
    EXPECT_EQ(Config::Player1WonSet, points.first);
    EXPECT_EQ(Config::Player2WonSet, points.second);
    const auto timedOut = std::find_if(shots.begin(), shots.end(), [](const Shot& s) {
        return s.set == 1 && s.shooter == 1 && !s.data.valid;
    });
    EXPECT_NE(timedOut, shots.end()) << "the player's time-out is in the tables";
    EXPECT_EQ(finalResults, Config::round == 5 ? 1u : 0u);
    EXPECT_EQ(turnsAnnounced, shots.size()) << "one banner per shot, none after the decision";
    ExpectSetUploads();
}

TEST_F(DuelMatchTest, AForcedWinLetsThePlayerOpenAndWin) {
    server.SetReply("battle/upload", Reply::Ok(nlohmann::json::object()));
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PlayMatch({}));
    EXPECT_EQ(shots.front().shooter, 1);
    const std::pair<int, int> points = SetPoints();
    EXPECT_EQ(Config::Player1WonSet, points.first);
    EXPECT_EQ(Config::Player2WonSet, points.second);
    EXPECT_GT(points.first, points.second);
    ExpectSetUploads();
}

}  // namespace
