/*
 * Covers the small text files that hold a player's journals, marks, counters and settings, chiefly
 * what remains of them after a cut-off write or a damaged file. UserData turns its records into
 * text and FileStore queues and writes it, so a journal write that returns true must still pass
 * Flush before it is known to be on disk. Resetting the singletons and setting the user id again
 * plays a restart, after which the journals can only come from their files. Later tests fix the
 * clock to check records that expire by the day.
 */
#include <gtest/gtest.h>

#include <any>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UqidGetter.h"
#include "src/data/player/UserData.h"
#include "src/data/store/RecordFile.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformFakes.h"

namespace {

using game::OderRecord;
using game::RecordFile;
using game::UserData;

constexpr const char* kStart = "/oder_p7_start.txt";

class RecordFileTest : public testing_support::GameTest {
protected:
    static UserData& user() { return UserData::GetInstance(); }
    static OderRecord Entry(const std::string& order) {
        return OderRecord{"p7", "GooglePlay", "cash.60", order, "2026-12-27 10:00:00", "3"};
    }
    static std::vector<std::string> Orders(const game::OderRecordList& list) {
        std::vector<std::string> orders;
        for (const OderRecord& e : list.list) orders.push_back(e.local_oder);
        return orders;
    }
    // A fresh process reading the journal back.
    static std::vector<std::string> ReadBack() {
        // Dropping the objects first makes the file the only source. The user id must be set again
        // before the read, because it is part of the file name.
        game::GameSingletons::ResetAll();
        user().user_id = "p7";
        user().ReadOderRecord();
        return Orders(user().startList);
    }
};

// Each journal writer sends its own number on the bus: start 0, finish 1, fail 2, cancel 3. A
// journal with no entries is written too, as an object with an empty list.
TEST_F(RecordFileTest, JournalWritersAnnounceTheirNumberAndWriteTheirFile) {
    testing_support::BusRecorder journals({game::MessageDefine::Msg_UploadPay});
    user().user_id = "p7";
    user().startList.list = {Entry("s1")};
    user().finishList.list = {Entry("f1"), Entry("f2")};
    EXPECT_TRUE(user().WriteStartOderRecord());
    EXPECT_TRUE(user().WriteFinishOderRecord());
    EXPECT_TRUE(user().WriteFailOderRecord());
    EXPECT_TRUE(user().WriteCancelOderRecord());
    EXPECT_EQ(journals.Values<int>(), (std::vector<int>{0, 1, 2, 3}));

    const nlohmann::json finish = nlohmann::json::parse(*engine::FileStore::ReadText("/oder_p7_finish.txt"));
    EXPECT_EQ(finish["list"].size(), 2u);
    EXPECT_EQ(finish["list"][1]["local_oder"], "f2");
    EXPECT_EQ(finish["list"][0]["channel"], "GooglePlay");
    EXPECT_EQ(nlohmann::json::parse(*engine::FileStore::ReadText("/oder_p7_cancel.txt")),
              (nlohmann::json{{"list", nlohmann::json::array()}}));

    game::GameSingletons::ResetAll();
    user().user_id = "p7";
    user().ReadOderRecord();
    EXPECT_EQ(Orders(user().finishList), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(Orders(user().startList), (std::vector<std::string>{"s1"}));
}

// One record file written by the real writer: the old state, the new one, and how a freshly started game
// reads it back.
struct KilledWrite {
    const char* name;
    const char* file;
    std::function<void()> writeOld;
    std::function<void()> writeNew;
    // Returns text so that one loop can compare journals, purchases and settings alike. It has to
    // drop what is held in memory before reading, or an unsaved value would pass for a saved one.
    std::function<std::string()> readBack;
};

std::string PurchaseJournal(const std::vector<std::string>& orders) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& order : orders)
        list.push_back({{"user_id", "p7"}, {"identifier", "cash.60"}, {"oder", order}, {"json", "{}"}});
    return nlohmann::json{{"list", list}}.dump();
}

// Cuts the write of the new record at each possible length and then plays a restart. A budget
// short of the full size must read back as the complete old record, and the full size as the new
// one.
TEST_F(RecordFileTest, AKillAtAnyByteLeavesTheOldOrTheNewRecord) {
    // Returns a writer that owns its copy of the orders, as it runs many times later. It sets the
    // user id itself, because each read back resets the singletons.
    auto journal = [](std::vector<std::string> orders) {
        return [orders] {
            user().user_id = "p7";
            user().finishList.list.clear();
            for (const std::string& order : orders) user().finishList.list.push_back(Entry(order));
            ASSERT_TRUE(user().WriteFinishOderRecord());
        };
    };
    auto purchases = [](std::vector<std::string> orders) {
        return [orders] {
            ASSERT_TRUE(RecordFile::Write("/purchase_p7.txt", PurchaseJournal(orders), "purchase journal"));
        };
    };
    auto settings = [](int coins, const char* name) {
        return [coins, name] {
            engine::Settings::Instance().SetInt("coins", coins);
            engine::Settings::Instance().SetString("name", name);
            Step();  // the frame's save
        };
    };
    const KilledWrite cases[] = {
        {"finish order journal", "/oder_p7_finish.txt", journal({"paid-1"}), journal({"paid-1", "paid-2"}),
         [] {
             game::GameSingletons::ResetAll();
             user().user_id = "p7";
             user().ReadOderRecord();
             return nlohmann::json(Orders(user().finishList)).dump();
         }},
        {"purchase journal", "/purchase_p7.txt", purchases({"gpa.1"}), purchases({"gpa.1", "gpa.2"}),
         [] {
             game::GameSingletons::ResetAll();
             user().user_id = "p7";
             user().ReadPurchaseRecord();
             std::vector<std::string> orders;
             if (user().purchaseRecordList && user().purchaseRecordList->list)
                 for (const auto& e : *user().purchaseRecordList->list) orders.push_back(e.oder);
             return nlohmann::json(orders).dump();
         }},
        {"settings", "/settings.json", settings(1, "old"), settings(2, "a longer new name"),
         [] {
             // Forgets the loaded values so that the getters take them from the file again, giving
             // "1/old" or "2/a longer new name".
             engine::Settings::Instance().ResetForTests();
             return std::to_string(engine::Settings::Instance().GetInt("coins")) + "/" +
                    engine::Settings::Instance().GetString("name");
         }},
    };
    for (const KilledWrite& c : cases) {
        SCOPED_TRACE(c.name);
        c.writeOld();
        ASSERT_TRUE(engine::FileStore::Flush());
        const std::string before = c.readBack();
        c.writeNew();
        ASSERT_TRUE(engine::FileStore::Flush());
        const std::string after = c.readBack();
        const size_t size = engine::FileStore::ReadText(c.file).value_or("").size();
        // If both states read the same, the loop below could not tell an old record from a new
        // one.
        ASSERT_NE(before, after);
        ASSERT_GT(size, 0u);

        // Dies after `budget` bytes of the new file; the game then starts again and reads the file.
        for (size_t budget = 0; budget <= size; ++budget) {
            c.writeOld();
            ASSERT_TRUE(engine::FileStore::Flush());
            ASSERT_EQ(c.readBack(), before);
            // Set after the old record is flushed, so the limit hits the new write alone.
            engine::FileStore::SetByteLimitForTests(budget);
            c.writeNew();
            // Flush has to run while the limit is still set, and its result tells whether the
            // queued write succeeded.
            const bool written = engine::FileStore::Flush();
            engine::FileStore::SetByteLimitForTests(std::nullopt);
            EXPECT_EQ(written, budget == size) << budget;
            EXPECT_EQ(c.readBack(), budget == size ? after : before) << "killed after " << budget << " bytes";
            // A half-written file under the real name would be moved aside on reading, so a
            // .damaged copy would give it away.
            EXPECT_FALSE(engine::FileStore::Exists(std::string(c.file) + ".damaged")) << budget;
        }
        // The torn temporary file of the last cut does not stop the next write.
        c.writeNew();
        EXPECT_TRUE(engine::FileStore::Flush());
        EXPECT_EQ(c.readBack(), after);
    }
}

// The write is only queued when WriteStartOderRecord returns, so it reports true even though it
// will fail. Flush returns the failure, and the log is checked after a Step has brought it to the
// main thread.
TEST_F(RecordFileTest, AWriteStoppedAtEachStepLeavesTheOldJournalAndSaysSo) {
    user().user_id = "p7";
    user().startList.list = {Entry("old-1")};
    ASSERT_TRUE(user().WriteStartOderRecord());
    for (const char* step : {"temp-written", "before-rename"}) {
        engine::FileStore::SetCrashPointForTests([step](std::string_view at) { return at == step; });
        user().user_id = "p7";
        user().startList.list = {Entry("old-1"), Entry("new-2")};
        EXPECT_TRUE(user().WriteStartOderRecord()) << "queued";
        EXPECT_FALSE(engine::FileStore::Flush()) << step;
        engine::FileStore::SetCrashPointForTests({});
        Step();  // the outcome reaches the main thread
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Write to")) << step;
        EXPECT_EQ(ReadBack(), (std::vector<std::string>{"old-1"})) << step;
        // Otherwise the message of the first step would satisfy the check of the second.
        log.Clear();
    }
}

// A journal that cannot be parsed is moved aside, not deleted: the list in memory is empty, the
// original name is free again and the text lives on in the copy. The log names the journal and the
// copy.
TEST_F(RecordFileTest, ADamagedJournalIsKeptAsideAndReported) {
    const std::string torn = R"({"list":[{"user_id":"p7","local_oder":"paid-1")";
    ASSERT_TRUE(engine::FileStore::WriteAtomic(kStart, torn));
    user().user_id = "p7";
    user().ReadOderRecord();
    EXPECT_TRUE(user().startList.list.empty());
    EXPECT_EQ(engine::FileStore::ReadText(std::string(kStart) + ".damaged"), torn);
    EXPECT_FALSE(engine::FileStore::Exists(kStart));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "start order journal"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ".damaged"));

    // A second damaged file does not replace the first copy.
    ASSERT_TRUE(engine::FileStore::WriteAtomic(kStart, "[1,2]"));
    // "[1,2]" parses as JSON but is not an object with a list, so it counts as damage too and goes
    // to the next free name, .damaged2.
    user().ReadOderRecord();
    EXPECT_EQ(engine::FileStore::ReadText(std::string(kStart) + ".damaged"), torn);
    EXPECT_EQ(engine::FileStore::ReadText(std::string(kStart) + ".damaged2"), "[1,2]");

    user().startList.list = {Entry("later-1")};
    ASSERT_TRUE(user().WriteStartOderRecord());
    EXPECT_EQ(engine::FileStore::ReadText(std::string(kStart) + ".damaged"), torn) << "kept after the write";
}

// When the folder cannot be synced, the move is not known to last, so the damaged file keeps its
// name. The read still ends with an empty list.
TEST_F(RecordFileTest, ADamagedJournalStaysInPlaceWhenItsFolderWillNotSync) {
    const std::string torn = R"({"list":[{"user_id":"p7","local_oder":"paid-1")";
    ASSERT_TRUE(engine::FileStore::WriteAtomic(kStart, torn));
    // The callback returns the errno to fail with, or 0 to let the call through; here just the
    // fsync of the data folder fails.
    engine::FileStore::SetFolderRefusalForTests([this](const std::string& at, std::string_view call) {
        return std::filesystem::path(at) == std::filesystem::path(dataDir) && call == "fsync" ? EIO : 0;
    });
    user().user_id = "p7";
    user().ReadOderRecord();
    engine::FileStore::SetFolderRefusalForTests({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot sync folder"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be moved aside; it stays in place"));
    EXPECT_EQ(engine::FileStore::ReadText(kStart), torn) << "the only durable copy is not deleted";
    EXPECT_TRUE(user().startList.list.empty());
}

// The user id becomes part of the file name. Letters, digits, dash and underscore pass, and so
// does an empty id; an id with a slash is refused, and the write returns false and logs an error.
TEST_F(RecordFileTest, RecordFilesAreNamedOnlyWithSafeIds) {
    struct Case {
        std::string id;
        bool written;
        const char* file;
    } cases[] = {
        {"", true, "/dot_.txt"},
        {"p-7_x", true, "/dot_p-7_x.txt"},
        {"../evil", false, nullptr},
        {"a/b", false, nullptr},
    };
    for (const Case& c : cases) {
        user().user_id = c.id;
        user().dotRecord.bows = {105};
        EXPECT_EQ(user().WriteDotRecord(), c.written) << c.id;
        if (c.file) {
            EXPECT_TRUE(engine::FileStore::Exists(c.file)) << c.id;
            // Emptied so that 105 can only come back from the file.
            user().dotRecord.bows.clear();
            user().ReadDotRecord();
            EXPECT_EQ(user().dotRecord.bows, (std::vector<int>{105})) << c.id;
        }
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not fit for a file name"));
}

}  // namespace

namespace {

int64_t UtcMs(int year, int month, int day, int hour) {
    return engine::WallClock::FromCivilUtc(year, month, day, hour, 0, 0);
}

// The record stores the day of the year, not the date: 14 February is 31 + 14 = 45. The count is
// kept when that number matches today and otherwise starts at 0, so 14 February of the next year
// matches as well.
TEST_F(RecordFileTest, PopUpCountRestartsOnAnotherDayOfTheYear) {
    engine::WallClock::SetTimeZoneOffsetMinutes(0);
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        int64_t now;
        int day;
        int count;
    } cases[] = {
        {"same day", R"({"day":45,"count":2})", UtcMs(2026, 2, 14, 9), 45, 2},
        {"next day", R"({"day":45,"count":2})", UtcMs(2026, 2, 15, 9), 46, 0},
        {"day 45 of the next year", R"({"day":45,"count":2})", UtcMs(2027, 2, 14, 9), 45, 2},
        {"no file", nullptr, UtcMs(2026, 2, 14, 9), 45, 0},
        {"damaged", "{", UtcMs(2026, 2, 14, 9), 45, 0},
    };
    for (const Case& c : cases) {
        engine::FileStore::Delete("/pop_.txt");
        if (c.file) {
            ASSERT_TRUE(engine::FileStore::WriteAtomic("/pop_.txt", c.file));
        }
        // The clock must be set before the read, because the read compares the stored day with
        // today.
        engine::WallClock::SetFixed(c.now);
        user().ReadPopSpecialRecord();
        EXPECT_EQ(user().popSpecialRecord.day, c.day) << c.name;
        EXPECT_EQ(user().popSpecialRecord.count, c.count) << c.name;
    }
}

// The reset follows the calendar day, not 24 hours: from 20:00 on 9 March to 06:00 on 10 March is
// 10 hours, and the marks are still cleared. A reset empties the reward ids, clears the refresh
// flag and moves cardTime to now.
TEST_F(RecordFileTest, MysteryMarksResetByTheDayAndTheDayLengthRules) {
    engine::WallClock::SetTimeZoneOffsetMinutes(0);
    // cardTime is in seconds while the clock is set in milliseconds, hence the division here and
    // the factor below.
    const int64_t now = UtcMs(2026, 3, 10, 6) / 1000;
    struct Case {
        const char* name;
        int64_t cardTime;
        bool reset;
    } cases[] = {
        {"yesterday, under a day ago", UtcMs(2026, 3, 9, 20) / 1000, true},
        {"never", 0, true},
        {"earlier today", UtcMs(2026, 3, 10, 1) / 1000, false},
    };
    engine::WallClock::SetFixed(now * 1000);
    for (const Case& c : cases) {
        user().mysteryDot = {c.cardTime, true, {4, 5}};
        ASSERT_TRUE(user().WriteMyseteryDotRecord());
        user().ReadMyseteryDotRecord();
        EXPECT_EQ(user().mysteryDot.isCardRefresh, !c.reset) << c.name;
        EXPECT_EQ(user().mysteryDot.rewardIds.empty(), c.reset) << c.name;
        EXPECT_EQ(user().mysteryDot.cardTime, c.reset ? now : c.cardTime) << c.name;
    }
}

// Both sides of the day rule on the local calendar: west of UTC the marks stay for the rest of the local day,
// and the local day after comes also across a month's end.
TEST_F(RecordFileTest, MysteryMarksCountDaysOnTheLocalCalendarOnly) {
    // In the first case 00:00 UTC on 11 March is 19:00 on the 10th and 13:00 UTC is 08:00 that
    // same day, so the marks stay. In the second, 01:00 UTC on 1 April is still 20:00 on 31 March,
    // so 06:00 on 1 April is a new day.
    engine::WallClock::SetTimeZoneOffsetMinutes(-300);
    struct Case {
        const char* name;
        int64_t nowMs, cardTimeMs;  // UTC; local is five hours earlier
        bool reset;
    } cases[] = {
        {"same local day, another UTC day", UtcMs(2026, 3, 11, 0), UtcMs(2026, 3, 10, 13), false},
        {"the local day after, over a month's end", UtcMs(2026, 4, 1, 11), UtcMs(2026, 4, 1, 1), true},
        {"the local day after", UtcMs(2026, 3, 11, 14), UtcMs(2026, 3, 11, 1), true},
    };
    for (const Case& c : cases) {
        engine::WallClock::SetFixed(c.nowMs);
        user().mysteryDot = {c.cardTimeMs / 1000, true, {4, 5}};
        ASSERT_TRUE(user().WriteMyseteryDotRecord());
        user().ReadMyseteryDotRecord();
        EXPECT_EQ(user().mysteryDot.isCardRefresh, !c.reset) << c.name;
        EXPECT_EQ(user().mysteryDot.rewardIds.empty(), c.reset) << c.name;
    }
}

// The file holds the name of the login type as plain text. A known name logs the device in; an
// empty, unknown or missing one leaves it logged out with the type set to LoginFacebook.
TEST_F(RecordFileTest, LoginTypeFileDecidesTheDeviceLogin) {
    struct Case {
        const char* text;  // nullptr: no file
        bool logined;
        game::LoginType type;
    } cases[] = {
        {"LoginFacebook", true, game::LoginType::LoginFacebook},
        {"", false, game::LoginType::LoginFacebook},
        {"LoginSomething", false, game::LoginType::LoginFacebook},
        {nullptr, false, game::LoginType::LoginFacebook},
        {"LoginApple", true, game::LoginType::LoginApple},
    };
    for (const Case& c : cases) {
        engine::FileStore::Delete("/LoginType_.txt");
        if (c.text) {
            ASSERT_TRUE(user().WriteLoginTypeRecord(c.text));
        }
        user().ReadLoginTypeRecord();
        // The flag is static and outlives a case, so the empty file after the first row also shows
        // that a read clears it.
        EXPECT_EQ(UserData::isLogined, c.logined) << (c.text ? c.text : "no file");
        EXPECT_EQ(game::DataCache::Instance().loginType, c.type) << (c.text ? c.text : "no file");
    }
}

// A missing file is treated differently by the two records: the adjust counters keep what is in
// memory, while the pvp record is replaced by a new one with field 0.
TEST_F(RecordFileTest, CountersKeepTheHeldRecordWhenTheFileIsMissing) {
    user().user_id = "p7";
    user().adjustRecord.Act_Battle = 4;
    user().pvpRecord.field = 9;
    user().ReadAdjustRecord();
    user().ReadPvpRecord();
    EXPECT_EQ(user().adjustRecord.Act_Battle, 4) << "kept";
    EXPECT_EQ(user().pvpRecord.field, 0) << "a new record";
    user().firebaseRecord.threeDayLoginTime = 1800000000;
    ASSERT_TRUE(user().WriteFirebaseRecord());
    // Blanked so that the login time has to come from the file.
    user().firebaseRecord = {};
    user().ReadFirebaseRecord();
    EXPECT_EQ(user().firebaseRecord.threeDayLoginTime, 1800000000);
}

}  // namespace

namespace {

// Two answers are queued, so taking a second one from the platform would yield dev-2. Getting
// dev-1 twice shows that the first answer is kept; it is also stored in the settings under "uqid".
TEST_F(RecordFileTest, DeviceIdIsTakenOnceAndKept) {
    testing_support::PlatformFakes fakes;
    fakes.native.QueueAnswers("GetDeviceUniqueIdentifier", {"dev-1", "dev-2"});
    EXPECT_EQ(game::UqidGetter::GetUqid(), "dev-1");
    EXPECT_EQ(game::UqidGetter::GetUqid(), "dev-1");
    EXPECT_EQ(engine::Settings::Instance().GetString("uqid"), "dev-1");
}

}  // namespace
