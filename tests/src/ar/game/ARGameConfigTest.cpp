/*
 * Drives the static state of ARGameConfig directly and checks its resets, the match length read
 * from the settings, the queries over the peers, sending to them and the ranking of the grades.
 * That state belongs to the class and not to an object, so a value written by one step is still
 * there for the next. Each loop over table rows therefore first puts back what its rows depend on,
 * and Scramble fills the fields before a reset is judged. The sending and ranking tests count on
 * starting with no peers and no grades.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "src/ar/game/ARGameConfig.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

using C = ARGameConfig;

class ARGameConfigTest : public testing_support::GameTest {
protected:
    // Every field the resets may touch, away from its start value.
    static void Scramble() {
        // The values differ from what either reset writes, so a field that keeps its number here
        // was left alone: ReliveTime is 1 against ClearAll's 5, MultiTime 30 against 120.
        C::TotalScore = 7;
        C::TimeRemain = 1.5f;
        C::MultiTime = 30;
        C::MultiTimeRemain = 2;
        C::StartMoment = 9;
        C::ReliveTime = 1;
        C::ReliveCounter = 3;
        C::StartTime = 2;
        C::StartCounter = 0.5f;
        C::isGameOver = C::isServer = C::mapLoaded = C::ready = C::startCount = C::started = true;
        C::self.kcpId = 11;
        C::self.serverKcpId = 11;
        // Writing by key makes a second Scramble overwrite peer 22, so users still holds one
        // entry.
        C::users[22].kcpId = 22;
        C::usersAck.Set(22, true);
        C::usersGrades.Add(11);
        C::usersGrades.Add(22);
        C::msgIds[22] = 40;
        C::msgId = 5;
        C::readyNum = 2;
        C::syncNum = 1;
    }
};

TEST_F(ARGameConfigTest, InitAndClearAllResetTheirFieldsAndKeepTheRest) {
    C::Init();
    // Init leaves MultiTime alone, as the 30 kept further down shows, so this checks the start
    // value.
    ASSERT_EQ(C::MultiTime, 120);
    Scramble();
    C::Init();
    EXPECT_EQ(C::msgId, 0);
    EXPECT_EQ(C::TotalScore, 0);
    EXPECT_EQ(C::readyNum, 0);
    EXPECT_EQ(C::syncNum, 0);
    EXPECT_EQ(C::TimeRemain, 60);
    // 120 although MultiTime is 30 at this point: Init does not take the remaining time from
    // MultiTime.
    EXPECT_EQ(C::MultiTimeRemain, 120);
    EXPECT_FALSE(C::isGameOver);
    // Untouched by Init.
    EXPECT_EQ(C::MultiTime, 30);
    EXPECT_EQ(C::StartMoment, 9);
    EXPECT_EQ(C::ReliveTime, 1);
    EXPECT_EQ(C::ReliveCounter, 3);
    EXPECT_EQ(C::StartTime, 2);
    EXPECT_EQ(C::StartCounter, 0.5f);
    EXPECT_TRUE(C::isServer && C::mapLoaded && C::ready && C::startCount && C::started);
    EXPECT_EQ(C::users.size(), 1u);
    EXPECT_TRUE(C::usersAck.IsAcked(22));
    EXPECT_EQ(C::usersGrades.size(), 2u);
    EXPECT_EQ(C::msgIds.at(22), 40);
    EXPECT_EQ(C::self.kcpId, 11u);

    // Filled again because Init has already zeroed msgId, readyNum and syncNum; without this,
    // ClearAll would pass on them without doing anything.
    Scramble();
    C::ClearAll();
    EXPECT_EQ(C::msgId, 0);
    EXPECT_FALSE(C::started || C::ready || C::startCount || C::mapLoaded || C::isServer || C::isGameOver);
    EXPECT_EQ(C::MultiTime, 120);
    EXPECT_EQ(C::MultiTimeRemain, 120);
    EXPECT_EQ(C::readyNum, 0);
    EXPECT_EQ(C::syncNum, 0);
    EXPECT_EQ(C::StartMoment, 0);
    EXPECT_EQ(C::ReliveTime, 5);
    EXPECT_EQ(C::ReliveCounter, 0);
    EXPECT_EQ(C::StartTime, 5);
    EXPECT_EQ(C::StartCounter, 5);
    EXPECT_EQ(C::usersGrades.size(), 0u);
    EXPECT_TRUE(C::users.empty());
    EXPECT_EQ(C::usersAck.size(), 0u);
    // Kept by ClearAll.
    EXPECT_EQ(C::self.kcpId, 11u);
    EXPECT_EQ(C::self.serverKcpId, 11u);
    // TotalScore and TimeRemain are reset by Init but kept by ClearAll, so neither reset stands in
    // for the other.
    EXPECT_EQ(C::TotalScore, 7);
    EXPECT_EQ(C::TimeRemain, 1.5f);
    EXPECT_EQ(C::msgIds.at(22), 40);
}

TEST_F(ARGameConfigTest, TheMatchLengthSettingTakesPositiveSecondsOfEitherNumberKind) {
    struct Row {
        const char* name;
        std::function<void(engine::Settings&)> set;
        float seconds;
        // Whether loading logs a warning that contains the key. A missing setting gives 120
        // silently, an unusable one gives 120 with a warning.
        bool warns;
    };
    const char* key = C::kMultiTimeKey;
    const Row rows[] = {
        {"unset", [](engine::Settings&) {}, 120, false},
        {"seconds", [key](engine::Settings& s) { s.SetFloat(key, 22.5f); }, 22.5f, false},
        {"whole seconds", [key](engine::Settings& s) { s.SetInt(key, 20); }, 20, false},
        {"zero", [key](engine::Settings& s) { s.SetFloat(key, 0); }, 120, true},
        {"negative", [key](engine::Settings& s) { s.SetInt(key, -5); }, 120, true},
        {"text", [key](engine::Settings& s) { s.SetString(key, "short"); }, 120, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Settings& settings = engine::Settings::Instance();
        // The settings are one shared instance, so the previous row's value has to go first,
        // whatever its kind.
        settings.DeleteKey(key);
        row.set(settings);
        log.Clear();
        // No row expects 1, so a load that skips either field fails.
        C::MultiTime = C::MultiTimeRemain = 1;
        C::LoadMultiTime();
        EXPECT_EQ(C::MultiTime, row.seconds);
        EXPECT_EQ(C::MultiTimeRemain, row.seconds);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, key), row.warns);
    }
}

TEST_F(ARGameConfigTest, QueriesOverTheirCases) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        bool allReady, playerSame, allAckLeave, hasServer;
    };
    // Puts a peer into users under its own id. Ids rise within a row, and the rows about a zero
    // count depend on the lower id being looked at first.
    const auto peer = [](uint32_t id, int32_t playerNum, bool leaveAck = false) {
        ArUser user;
        user.kcpId = id;
        user.playerNum = playerNum;
        user.leaveAck = leaveAck;
        C::users[id] = user;
    };
    // readyNum counts this phone too: 1 is enough alone, and two peers need 3.
    const Row rows[] = {
        {"alone and ready", [] { C::readyNum = 1; }, true, false, true, false},
        {"alone, not ready", [] {}, false, false, true, false},
        {"two peers reporting 3",
         [&] {
             peer(2, 3);
             peer(3, 3);
             C::readyNum = 3;
         },
         true, true, false, false},
        {"two peers, one reporting 2",
         [&] {
             peer(2, 3);
             peer(3, 2);
         },
         false, false, false, false},
        {"a zero count before the reference is skipped",
         [&] {
             // The 0 is passed over, the first 4 becomes the reference and the second 4 matches
             // it.
             peer(2, 0);
             peer(3, 4);
             peer(4, 4);
         },
         false, true, false, false},
        {"the reference set, a later zero differs",
         [&] {
             // Here 3 is already the reference when the 0 comes, so the 0 counts as a difference.
             peer(2, 3);
             peer(3, 0);
         },
         false, false, false, false},
        {"one peer reporting 2", [&] { peer(2, 2); }, false, true, false, false},
        {"every peer acknowledged our leave",
         [&] {
             peer(2, 3, true);
             peer(3, 3, true);
         },
         false, true, true, false},
        {"the last peer left unacknowledged",
         [&] {
             // Added and removed again, which must answer as if alone: no peer is left to wait
             // for, but there are no equal counts either.
             peer(2, 2);
             C::users.erase(2);
             C::usersAck.Erase(2);
         },
         false, false, true, false},
        {"a server id learnt from a record", [] { C::self.serverKcpId = 9; }, false, false, true, true},
        {"elected server", [] { C::isServer = true; }, false, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this, peers, readyNum or isServer from one row would carry over into the next.
        C::Reset();
        row.arrange();
        EXPECT_EQ(C::IsAllReady(), row.allReady);
        EXPECT_EQ(C::IsAllUserPlayerSame(), row.playerSame);
        EXPECT_EQ(C::IsAllAckLeave(), row.allAckLeave);
        EXPECT_EQ(C::HasServer(), row.hasServer);
        EXPECT_EQ(C::GetReadyNum(), C::readyNum);
    }
}

TEST_F(ARGameConfigTest, SendToAllHandsTheSameBytesOncePerPeer) {
    // Keeps the address of the bytes instead of a copy, so the checks below can tell that each
    // peer was handed the same buffer.
    std::vector<std::pair<uint32_t, const uint8_t*>> sent;
    C::SetSenderForTests([&](uint32_t id, std::span<const uint8_t> bytes) {
        EXPECT_EQ(bytes.size(), 3u);
        sent.emplace_back(id, bytes.data());
    });
    const std::vector<uint8_t> frame{1, 2, 3};
    C::SendToAll(frame);
    EXPECT_TRUE(sent.empty()) << "nothing without peers";
    C::users[5].kcpId = 5;
    C::users[9].kcpId = 9;
    C::SendToAll(frame);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], std::make_pair(5u, frame.data()));
    EXPECT_EQ(sent[1], std::make_pair(9u, frame.data()));
}

TEST_F(ARGameConfigTest, RankListSortsByKillsThenDeathsAndSharesTheRows) {
    // Add returns a shared row, so writing through it changes the table itself.
    const auto grade = [](uint32_t id, int32_t kill, int32_t die) {
        const auto row = C::usersGrades.Add(id);
        row->kill = kill;
        row->die = die;
    };
    grade(1, 2, 1);  // this phone, added first
    grade(10, 2, 0);
    grade(20, 3, 5);
    const auto ids = [](const std::vector<std::shared_ptr<ArGrade>>& list) {
        std::vector<uint32_t> out;
        for (const auto& row : list) out.push_back(row->kcpId);
        return out;
    };
    const auto list = C::GetRankList();
    // 20 leads with 3 kills despite its 5 deaths; 10 and 1 both have 2 kills, and 10 goes ahead
    // with 0 deaths against 1.
    EXPECT_EQ(ids(list), (std::vector<uint32_t>{20, 10, 1}));
    EXPECT_EQ(C::usersGrades.Add(10)->kill, 2) << "Add keeps an existing row";

    C::usersGrades.clear();
    grade(1, 1, 1);
    grade(30, 1, 1);
    grade(40, 1, 1);
    grade(50, 4, 0);
    const auto ties = C::GetRankList();
    // 50 moves up with 4 kills; the other three, all at 1 kill and 1 death, stay in the order they
    // were added.
    EXPECT_EQ(ids(ties), (std::vector<uint32_t>{50, 1, 30, 40})) << "ties keep the table's order";
    // Raises 40 from 1 kill to 2 in the table; the last entry of the earlier list is the same row
    // and shows the 2.
    C::usersGrades.Find(40)->kill += 1;
    EXPECT_EQ(ties[3]->kill, 2) << "a list taken before a kill shows it";
}

}  // namespace
}  // namespace game
