/*
 * Follows a player's level progress through its forms: a compact text, the table in GameData, and
 * a scrambled file that a writer thread puts on disk. Reading picks the guest's or the logged-in
 * player's file, moves a legacy plain file over, and falls back to a default when the stored data
 * is damaged. Unlocking a level updates memory first and then queues the write, so tests about the
 * disk call Flush and then Step to see the outcome. Further tests cover the milestones sent on
 * unlocking, the level tables themselves and the switch to a player's own progress at login.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/Settings.h"
#include "src/data/player/LevelProgressText.h"
#include "src/data/player/UserData.h"
#include "src/data/store/StringEncrypt.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "tests/src/data/DataFixture.h"
#include "tests/support/PlatformFakes.h"

namespace {

using game::GameData;
using game::LevelProgressText;

// Path used while nobody is logged in. For a logged-in player the id goes in before the extension,
// so "p42" gives "/UnlockLevelEncryptp42.txt".
constexpr const char* kGuestFile = "/UnlockLevelEncrypt.txt";

class LevelProgressTest : public data_test::DataTest {
protected:
    GameData& data() { return GameData::GetInstance(); }

    // The guest progress file's text, unscrambled; nullopt when there is no file.
    static std::optional<std::string> StoredProgress(const char* file = kGuestFile) {
        // Tests call this right after an unlock with no flush between, so they rely on ReadText
        // giving the newest text handed to the store, even if the writer thread has not finished.
        std::optional<std::string> raw = engine::FileStore::ReadText(file);
        if (!raw) return std::nullopt;
        return game::StringEncrypt::GetDecryptString(*raw, "");
    }
};

// The text is the newest level, "!", then "id,stars" pairs parted by ";". "12!1,3;2,2" means
// newest 12, level 1 with 3 stars and level 2 with 2. The newest level need not be in the list,
// and the pairs keep their order instead of being sorted. Refused are a trailing ";", an empty
// list, a repeated id, signs, spaces and a number too large for int.
TEST_F(LevelProgressTest, TextParsesOnlyTheGrammar) {
    struct Case {
        const char* text;
        bool ok;
        int newest;
        std::vector<std::pair<int, int>> levels;
    } cases[] = {
        {"12!1,3;2,2", true, 12, {{1, 3}, {2, 2}}},
        {"1!1,0", true, 1, {{1, 0}}},
        {"7!3,1;1,3", true, 7, {{3, 1}, {1, 3}}},
        {"1!1,0;", false, 0, {}},
        {"!1,0", false, 0, {}},
        {"1!", false, 0, {}},
        {"1!1,0;1,2", false, 0, {}},
        {"1!1;2", false, 0, {}},
        {"1!1,-2", false, 0, {}},
        {"+1!1,2", false, 0, {}},
        {"1! 1,2", false, 0, {}},
        {"1!1,2!3,4", false, 0, {}},
        {"99999999999!1,0", false, 0, {}},
        {"null", false, 0, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto progress = LevelProgressText::Parse(c.text, error);
        ASSERT_EQ(progress.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(progress->newest, c.newest) << c.text;
        std::vector<std::pair<int, int>> levels;
        for (const auto& level : progress->levels) levels.emplace_back(level.id, level.Star);
        EXPECT_EQ(levels, c.levels) << c.text;
        // Formatting has to give back the same characters, since this text is also the form in
        // which progress is stored.
        EXPECT_EQ(LevelProgressText::Format(progress->newest, progress->levels), c.text);
    }
}

TEST_F(LevelProgressTest, TableRoundTripAndARefusedTextChangesNothing) {
    ASSERT_TRUE(data().ConvertStringToLevels("12!1,3;2,2"));
    EXPECT_TRUE(data().GetServerNormalLevel);
    EXPECT_EQ(GameData::GetNewstLevel(), 12);
    EXPECT_EQ(data().ConvertLevelsToString(), "12!1,3;2,2");
    // Stars are summed over the table: 3 for level 1 and 2 for level 2.
    EXPECT_EQ(data().GetCurrentStars(), 5);

    // Cleared by hand, because the accepted text above set it; only then can the test see that a
    // refused text leaves it false.
    data().GetServerNormalLevel = false;
    // Refused because level 1 appears twice. Newest stays 12 instead of 13, so nothing is applied
    // before the whole text has been parsed.
    EXPECT_FALSE(data().ConvertStringToLevels("13!1,3;1,2"));
    EXPECT_FALSE(data().GetServerNormalLevel);
    EXPECT_EQ(data().ConvertLevelsToString(), "12!1,3;2,2");
    // Empty text sets the flag but keeps the table, unlike a text that fails to parse, which does
    // neither.
    EXPECT_TRUE(data().ConvertStringToLevels(""));
    EXPECT_TRUE(data().GetServerNormalLevel) << "the empty text counts as applied";
    EXPECT_EQ(data().ConvertLevelsToString(), "12!1,3;2,2");
}

TEST_F(LevelProgressTest, FreshInstallGivesTheDefaultAndWritesNoFile) {
    data().ReadUnlockLevelData();
    EXPECT_EQ(data().localLevelStr, "1!1,0");
    EXPECT_EQ(data().ConvertLevelsToString(), "1!1,0");
    EXPECT_TRUE(data().IsLevelUnlock(1));
    // Merely reading the default must not create a file; the first file comes from a real change,
    // such as an unlock.
    EXPECT_FALSE(engine::FileStore::Exists(kGuestFile));
}

TEST_F(LevelProgressTest, LegacyPlainFileMovesIntoTheScrambledOne) {
    ASSERT_TRUE(engine::FileStore::WriteAtomic(GameData::kLegacyProgressFile, "7!1,3;2,2;3,1"));
    data().ReadUnlockLevelData();
    EXPECT_EQ(GameData::GetNewstLevel(), 7);
    EXPECT_EQ(data().UnlockLevelDic.size(), 3u);
    EXPECT_EQ(StoredProgress(), "7!1,3;2,2;3,1");
    // Reads the raw bytes, not StoredProgress, to show that the plain text itself is not what
    // lands in the file.
    EXPECT_NE(engine::FileStore::ReadText(kGuestFile), "7!1,3;2,2;3,1") << "stored scrambled";
    EXPECT_TRUE(engine::FileStore::Exists(GameData::kLegacyProgressFile)) << "until the new file is on disk";
    // The order protects the player's progress: the new file is flushed to disk first, and the
    // legacy file goes only after that success has been handled, which the Step gives the main
    // thread a chance to do.
    engine::FileStore::Flush();
    Step();
    EXPECT_FALSE(engine::FileStore::Exists(GameData::kLegacyProgressFile));
}

TEST_F(LevelProgressTest, LegacyPlainFileStaysWhenTheScrambledOneIsNotWritten) {
    ASSERT_TRUE(engine::FileStore::WriteAtomic(GameData::kLegacyProgressFile, "7!1,3;2,2;3,1"));
    // Returning true at "before-rename" makes the write fail before the new file takes its final
    // name. It is set after the legacy file has been stored, because that write goes through the
    // same store and would fail as well.
    engine::FileStore::SetCrashPointForTests([](std::string_view step) { return step == "before-rename"; });
    data().ReadUnlockLevelData();
    EXPECT_EQ(GameData::GetNewstLevel(), 7);
    EXPECT_FALSE(engine::FileStore::Flush());
    // The hook is shared by the whole store, so it is taken out once Flush has reported the
    // failure; left in, it would break later writes too.
    engine::FileStore::SetCrashPointForTests({});
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Write to"));
    // With the new file missing, the legacy file is the sole copy on disk, so it must survive for
    // the next start to try again.
    EXPECT_EQ(engine::FileStore::ReadText(GameData::kLegacyProgressFile), "7!1,3;2,2;3,1");
    EXPECT_FALSE(engine::FileStore::Exists(kGuestFile));
}

TEST_F(LevelProgressTest, LoggedInPlayerReadsAndWritesTheirOwnFile) {
    // Both the id and the login flag must be set before the read, since together they decide which
    // file is used.
    game::UserData::GetInstance().user_id = "p42";
    game::HttpNetWork::isLogin = true;
    data().ReadUnlockLevelData();
    data().UnlockLevel(2);
    // The player has no file yet, so reading gives the default "1!1,0"; unlocking level 2 then
    // makes it newest and adds it with no stars.
    EXPECT_EQ(StoredProgress("/UnlockLevelEncryptp42.txt"), "2!1,0;2,0");
    EXPECT_FALSE(engine::FileStore::Exists(kGuestFile));
    // The flag is static and outlives the test object, so it is put back by hand; otherwise a
    // later guest test could use a player's file.
    game::HttpNetWork::isLogin = false;
}

TEST_F(LevelProgressTest, DamagedProgressIsKeptAsideAndTheDefaultUsed) {
    // Two kinds of damage: bytes that cannot be unscrambled, and bytes that unscramble well but
    // whose text breaks the grammar. The nullptr slot stands for the second kind, which has to be
    // built at run time.
    const char* cases[] = {"not base64 at all", nullptr};
    std::optional<std::string> offGrammar = game::StringEncrypt::GetEncryptString("garbage", "");
    ASSERT_TRUE(offGrammar);
    for (int i = 0; i < 2; ++i) {
        const std::string bytes = cases[i] ? cases[i] : *offGrammar;
        // Removes the copy that the previous round set aside, so each round has to produce its
        // own.
        engine::FileStore::Delete(std::string(kGuestFile) + ".damaged");
        ASSERT_TRUE(engine::FileStore::WriteAtomic(kGuestFile, bytes));
        log.Clear();
        data().ReadUnlockLevelData();
        EXPECT_EQ(data().ConvertLevelsToString(), "1!1,0") << i;
        // The damaged bytes are kept unchanged under the new name, and the original path is freed,
        // so the next read does not stumble over them again.
        EXPECT_EQ(engine::FileStore::ReadText(std::string(kGuestFile) + ".damaged"), bytes) << i;
        EXPECT_FALSE(engine::FileStore::Exists(kGuestFile)) << i;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level progress")) << i;
    }
}

TEST_F(LevelProgressTest, UnlockMakesTheLevelNewestAndStoresIt) {
    ASSERT_TRUE(data().ConvertStringToLevels("12!1,3;2,2;12,1"));
    // Newest follows the level unlocked last, not the highest one: it drops from 12 to 3 here.
    // Level 3 is added at the end of the list with 0 stars.
    data().UnlockLevel(3);
    EXPECT_EQ(GameData::GetNewstLevel(), 3);
    EXPECT_EQ(StoredProgress(), "3!1,3;2,2;12,1;3,0") << "entries in the order they were added";
    data().UnlockLevel(2);
    EXPECT_EQ(GameData::GetNewstLevel(), 3) << "an unlocked level changes nothing";

    // An existing entry is changed in place, so level 2 goes from 2 to 3 stars without moving in
    // the list. The score of 88 stays in memory; the stored text has no place for it.
    data().ChangeLevelInfo(game::LevelData(2, 3, 88));
    ASSERT_NE(data().GetLevelData(2), nullptr);
    EXPECT_EQ(data().GetLevelData(2)->Score, 88);
    EXPECT_EQ(StoredProgress(), "3!1,3;2,3;12,1;3,0");
    EXPECT_EQ(data().GetLevelData(4), nullptr);
}

// The end of a level stores the progress without compressing it in the frame: the writer thread does. A
// compression that fails there keeps the stored progress whole and says so; the next write stores it all.
TEST_F(LevelProgressTest, AFailedCompressionOnTheWriterThreadKeepsTheStoredProgress) {
    data().ReadUnlockLevelData();
    data().UnlockLevel(2);
    // The good file must be on disk before the fault is set, or there would be nothing to compare
    // with afterwards.
    ASSERT_TRUE(engine::FileStore::Flush());
    const std::optional<std::string> stored = engine::FileStore::ReadText(kGuestFile);
    ASSERT_EQ(StoredProgress(), "2!1,0;2,0");

    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the hook below runs on the writer thread while the test thread reads the
    // counters.
    std::atomic<int> onMainThread = 0, failed = 0;
    // Returning true makes the compression fail. Comparing thread ids catches a compression that
    // slips back into the frame, where it would hold up the game.
    game::StringEncrypt::SetCompressionFaultForTests([&] {
        if (std::this_thread::get_id() == mainThread) ++onMainThread;
        ++failed;
        return true;
    });
    log.Clear();
    data().UnlockLevel(3);
    // Flush waits for the queued write and returns false because it failed. After that the hook
    // can be removed without racing the writer thread.
    EXPECT_FALSE(engine::FileStore::Flush());
    game::StringEncrypt::SetCompressionFaultForTests({});
    Step();
    // Exactly one attempt: the failed write is not repeated by itself, and the progress waits in
    // memory for the next change.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(onMainThread, 0) << "the frame does not compress";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "compression failed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level progress could not be written"));
    EXPECT_EQ(engine::FileStore::ReadText(kGuestFile), stored) << "the good file is not written over";
    EXPECT_EQ(data().ConvertLevelsToString(), "3!1,0;2,0;3,0") << "memory keeps the new level";

    data().UnlockLevel(4);
    EXPECT_TRUE(engine::FileStore::Flush());
    // Each write carries the whole progress, not just the change, so level 3 from the failed write
    // reaches the disk together with level 4.
    EXPECT_EQ(StoredProgress(), "4!1,0;2,0;3,0;4,0");
}

// Sets up what the milestone tests need: an Android phone, a store channel and a recording fake
// for attribution. Progress is read last in SetUp, so each test starts from the default with only
// level 1 unlocked.
class LevelMilestoneTest : public LevelProgressTest {
protected:
    void SetUp() override {
        LevelProgressTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        data().projectConfig.Channel = game::AppChannel::GooglePlay;
        data().ReadUnlockLevelData();
    }
    testing_support::PlatformFakes fakes;
};

TEST_F(LevelMilestoneTest, EachMilestoneOnceInOrder) {
    const std::vector<std::string> tokens = {"l10k3p", "l30m8q", "l50d2w", "l80x6r", "lc0h4t", "lf5n7y"};
    // Ten unlocks but six milestones, so some of them must send nothing. The list passes every
    // threshold by small steps, which gives each milestone an unlock of its own.
    for (int level : {11, 12, 31, 51, 81, 101, 115, 116, 117, 200}) data().UnlockLevel(level);
    EXPECT_EQ(fakes.attribution.events, tokens);
    // Each milestone leaves a 1 under its own settings key, the mark by which it counts as sent.
    for (const char* key : {"level10", "level30", "level50", "level80", "level100", "level115"})
        EXPECT_EQ(engine::Settings::Instance().GetInt(key), 1) << key;
}

TEST_F(LevelMilestoneTest, AJumpSendsOneMilestonePerUnlock) {
    data().UnlockLevel(5);
    EXPECT_TRUE(fakes.attribution.events.empty());
    // Level 60 is past the thresholds 10, 30 and 50, yet one unlock sends just the first unsent
    // milestone. The next unlock, 61, sends the second; the one for 50 would have to wait for a
    // further unlock.
    data().UnlockLevel(60);
    EXPECT_EQ(fakes.attribution.events, (std::vector<std::string>{"l10k3p"}));
    data().UnlockLevel(61);
    EXPECT_EQ(fakes.attribution.events, (std::vector<std::string>{"l10k3p", "l30m8q"}));
    data().UnlockLevel(61);
    EXPECT_EQ(fakes.attribution.events.size(), 2u) << "an unlocked level sends nothing";
}

TEST_F(LevelProgressTest, BuiltInLevelsAreAllThereAndUseEveryFrameKind) {
    data().ReadLevelData();
    ASSERT_EQ(data().LevelDic.size(), 240u);
    std::set<std::string> frames, types, surfaces;
    // The distance check leans on LevelDic being walked in rising level order, so each level is
    // compared with the one before it; equal distances are allowed.
    float lastDistance = 0;
    for (const auto& [number, level] : data().LevelDic) {
        EXPECT_EQ(level.levelId, number);
        ASSERT_FALSE(level.targetInfoList.empty()) << number;
        EXPECT_LE(level.WindMin, level.WindMax) << number;
        EXPECT_GE(level.TargetDistance, lastDistance) << number << ": distances never fall";
        lastDistance = level.TargetDistance;
        for (const auto& t : level.targetInfoList) {
            frames.insert(t.FrameType);
            types.insert(t.TargetType);
            surfaces.insert(t.TargetSurfaceType);
        }
    }
    // The sets drop repeats, so these sizes count the different kinds in use over all 240 levels.
    // Adding or retiring a kind in the level data means changing these numbers.
    EXPECT_EQ(frames.size(), 33u);
    EXPECT_EQ(types, (std::set<std::string>{"Basic", "Uav", "Balloon", "Invisible"}));
    EXPECT_EQ(surfaces.size(), 11u);
    EXPECT_GT(data().LevelDic.at(240).WindMax, data().LevelDic.at(1).WindMax);
}

TEST_F(LevelProgressTest, ADownloadedLevelFileNumbersLevelsByPosition) {
    auto row = [](int id) {
        // The file nests JSON as text: each target is dumped to a string inside its level, and
        // each level is dumped again to a string inside "list". The braces around target.dump()
        // make an array with one entry.
        nlohmann::json target = {{"FrameType", "Windmill"}, {"TargetDistance", 20.5}};
        return nlohmann::json{{"levelId", id},
                              {"WindMin", 1},
                              {"WindMax", 2},
                              {"hitChance", 5},
                              {"targetInfoList", {target.dump()}}}
            .dump();
    };
    // One list is shorter and one longer than the 240 built-in levels. The count has to match the
    // file each time, so missing levels are not filled in from the built-in table.
    for (int count : {100, 250}) {
        std::vector<std::string> rows;
        for (int i = 0; i < count; ++i) rows.push_back(row(1000 + i));
        ASSERT_TRUE(
            engine::FileStore::WriteAtomic(GameData::kLevelFile, nlohmann::json{{"list", rows}}.dump()));
        data().ReadLevelData();
        ASSERT_EQ(data().LevelDic.size(), static_cast<size_t>(count));
        EXPECT_EQ(data().LevelDic.rbegin()->first, count);
        // The key is the position counted from 1, while the levelId from the file is kept as it
        // is: the first row is level 1 with levelId 1000.
        EXPECT_EQ(data().LevelDic.at(1).levelId, 1000);
        EXPECT_EQ(data().LevelDic.at(1).targetInfoList.at(0).FrameType, "Windmill");
    }
    // The outer JSON is valid and only the text inside the list is broken, so the damage shows up
    // when the single level is parsed.
    ASSERT_TRUE(engine::FileStore::WriteAtomic(GameData::kLevelFile, R"({"list": ["{not json"]})"));
    // Planted next to the broken file to show that both are removed together; a digest left behind
    // would still vouch for a file that is gone.
    ASSERT_TRUE(engine::FileStore::WriteAtomic(GameData::kLevelDigestFile, "0123456789abcdef"));
    data().ReadLevelData();
    // Dropping from 250 to 240 also shows that the fallback replaces the table instead of merging
    // into it.
    EXPECT_EQ(data().LevelDic.size(), 240u) << "a damaged level file gives the built-in levels";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level file"));
    EXPECT_FALSE(engine::FileStore::Exists(GameData::kLevelFile)) << "deleted, so the next start does not fail again";
    EXPECT_FALSE(engine::FileStore::Exists(GameData::kLevelDigestFile)) << "so the next login downloads it afresh";
}

TEST_F(LevelProgressTest, TaskTexts) {
    // The ids 0 and 5 lie just outside the known tasks and give an empty text instead of an error.
    EXPECT_EQ(GameData::GetTaskDesc(0), "");
    EXPECT_EQ(GameData::GetTaskDesc(5), "");
    EXPECT_FALSE(GameData::GetTaskDesc(4).empty());
}

}  // namespace

namespace {

TEST_F(LevelProgressTest, ALoginReplyReadsThePlayersOwnProgressAndRecords) {
    data().ReadUnlockLevelData();
    data().UnlockLevel(2);  // guest progress
    std::optional<std::string> own = game::StringEncrypt::GetEncryptString("9!1,3;2,3;9,1", "");
    ASSERT_TRUE(own);
    // The player's files carry the id from LoginReply, "u1001", and must exist before the reply is
    // applied, because the login itself reads them.
    ASSERT_TRUE(engine::FileStore::WriteAtomic("/UnlockLevelEncryptu1001.txt", *own));
    ASSERT_TRUE(
        engine::FileStore::WriteAtomic("/dot_u1001.txt", R"({"bows":[104],"arrows":[],"sights":[]})"));

    ASSERT_TRUE(game::UserData::GetInstance().JsonToUserData(LoginReply().dump()));
    // The guest's level 2 is replaced in memory and not merged: newest becomes 9, from the
    // player's own file.
    EXPECT_EQ(data().ConvertLevelsToString(), "9!1,3;2,3;9,1");
    EXPECT_EQ(game::UserData::GetInstance().dotRecord.bows, (std::vector<int>{104}));
    EXPECT_EQ(StoredProgress(), "2!1,0;2,0") << "the guest file is left alone";
    game::HttpNetWork::isLogin = false;
}

}  // namespace
