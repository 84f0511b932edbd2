/*
 * Runs the configuration downloads against a local web server and checks what ends up on disk, in
 * the settings and in the loaded tables. The language pack goes through CheckMultiLanguageConfig,
 * which announces its end with a bus message whether or not anything was fetched. The level file
 * goes through DownLoadSingleConfig, whose end shows when its in-flight flag drops. Replies arrive
 * on later frames, so the tests step and wait before checking. Both paths compare the body with an
 * expected MD5 digest and keep the old file when it differs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/core/FileStore.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/tables/GameData.h"
#include "src/net/ConfigDownloads.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/util/Util.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/GameTest.h"
#include "tests/support/LoopbackWeb.h"

using namespace game;

namespace {

using testing_support::BusRecorder;

// The two packs differ in one translation, so the word shown for "hello" tells which of them is
// loaded.
const std::string kPackV1 = "Key,English\nhello,Hello\n";
const std::string kPackV2 = "Key,English\nhello,Howdy\n";

std::string Lower(std::string s) {
    // Going through unsigned char is required: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class ConfigDownloadsTest : public testing_support::GameTest {
protected:
    // The client is a shared instance that outlives the fixture, so it is reset here, before the
    // base class takes the game down.
    void TearDown() override {
        engine::HttpClient::Instance().ResetForTests();
        GameTest::TearDown();
    }
    // Counts whatever the recorder has seen so far, so each use needs a new recorder made before
    // the request starts.
    bool Settle(const BusRecorder& counter) {
        return RunUntil([&] { return counter.Count() > 0; });
    }
    // Waits for at most 500 frames. The 2 ms sleep gives the server real time to answer, about a
    // second in total, which stepping game time alone would not. The condition is read once more
    // at the end, so false means it never came true.
    static bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    testing_support::LoopbackWeb server;
    engine::Settings& settings = engine::Settings::Instance();
};

TEST_F(ConfigDownloadsTest, VersionTableDecidesDownload) {
    struct Case {
        const char* name;
        int storedVersion;  // -1: none stored
        const char* storedDigest;
        int serverVersion;
        bool digestUpper;
        bool downloads;
    };
    // Md5Hash gives upper-case hex; the lower-case form is the usual one in these cases, and
    // digestUpper sends the other.
    const std::string digest = Lower(Util::Md5Hash(kPackV2));
    // Server version 19 downloads nothing even with no version stored, while 20 does. A stored 25
    // is not replaced by 22, although its digest "x" differs. With equal versions the digests are
    // compared as exact text, so a change of case alone causes a download.
    const Case cases[] = {
        {"server 19", -1, "", 19, false, false},
        {"first run at 20", -1, "", 20, false, true},
        {"stored 25 vs 22", 25, "x", 22, false, false},
        {"equal versions, equal digests", 22, nullptr, 22, false, false},
        {"equal versions, digest case differs", 22, nullptr, 22, true, true},
        {"stored older", 21, nullptr, 22, false, true},
    };
    server.Set("/pack.csv", {200, kPackV2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.DeleteKey(ConfigDownloads::kVersionKey);
        settings.DeleteKey(ConfigDownloads::kPackDigestKey);
        if (c.storedVersion >= 0) {
            settings.SetInt(ConfigDownloads::kVersionKey, c.storedVersion);
            // A null storedDigest means the lower-case digest of the served pack.
            settings.SetString(ConfigDownloads::kPackDigestKey, c.storedDigest ? c.storedDigest : digest);
        }
        // The file starts as the first pack in every round, even where the stored digest describes
        // the second. The row with equal digests therefore shows that the decision rests on the
        // settings and not on the file's content.
        ASSERT_TRUE(engine::FileStore::WriteAtomic(ConfigDownloads::kPackFile, kPackV1));
        // The server's hit count runs on over all rows, so each row looks at the difference.
        const int hitsBefore = server.Hits();
        const std::string sent = c.digestUpper ? Util::Md5Hash(kPackV2) : digest;
        BusRecorder counter({MessageDefine::Msg_DownMultiLanSuccess});
        ConfigDownloads::CheckMultiLanguageConfig(c.serverVersion, server.Url("/pack.csv"), sent);
        ASSERT_TRUE(Settle(counter));
        // Extra frames give a second success message time to appear before the count is checked.
        Step(3);
        EXPECT_EQ(counter.Count(), 1u);
        EXPECT_EQ(server.Hits() - hitsBefore, c.downloads ? 1 : 0);
        EXPECT_EQ(*engine::FileStore::ReadText(ConfigDownloads::kPackFile), c.downloads ? kPackV2 : kPackV1);
        if (c.downloads) {
            EXPECT_EQ(settings.GetInt(ConfigDownloads::kVersionKey), c.serverVersion);
            // The digest is stored just as it was sent, upper case included.
            EXPECT_EQ(settings.GetString(ConfigDownloads::kPackDigestKey), sent);
        }
        EXPECT_EQ(*engine::LocalizationTable::Instance().GetTranslation("hello", "English"),
                  c.downloads ? "Howdy" : "Hello");
    }
}

TEST_F(ConfigDownloadsTest, FailedOrMismatchedPackKeepsOldPackAndStillSettles) {
    server.Set("/bad.csv", {200, kPackV2});
    ASSERT_TRUE(engine::FileStore::WriteAtomic(ConfigDownloads::kPackFile, kPackV1));
    struct Case {
        const char* name;
        const char* path;
        std::string digest;
    };
    // In the second row the server does answer with a pack, but the announced digest belongs to
    // the other one.
    const Case cases[] = {
        {"404", "/missing.csv", Util::Md5Hash(kPackV2)},
        {"digest mismatch", "/bad.csv", Util::Md5Hash(kPackV1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BusRecorder counter({MessageDefine::Msg_DownMultiLanSuccess});
        // With no version stored, 30 is high enough to ask for a download, so the failure lies in
        // the reply. The message still arrives, so whoever waits for it is not left hanging.
        ConfigDownloads::CheckMultiLanguageConfig(30, server.Url(c.path), c.digest);
        ASSERT_TRUE(Settle(counter));
        Step(3);
        EXPECT_EQ(counter.Count(), 1u);
        EXPECT_EQ(*engine::FileStore::ReadText(ConfigDownloads::kPackFile), kPackV1);
        // Without a stored version, a later check at the same server version counts as a first run
        // and tries again.
        EXPECT_FALSE(settings.HasKey(ConfigDownloads::kVersionKey));
        EXPECT_FALSE(settings.HasKey(ConfigDownloads::kPackDigestKey));
    }
}

TEST_F(ConfigDownloadsTest, MissingPackWarnsAndKeepsTable) {
    ASSERT_TRUE(engine::FileStore::WriteAtomic(ConfigDownloads::kPackFile, kPackV1));
    ConfigDownloads::LoadLocalization();
    ASSERT_TRUE(engine::FileStore::Delete(ConfigDownloads::kPackFile));
    // The first load filled the table; this one finds no file and must leave those entries in
    // place.
    ConfigDownloads::LoadLocalization();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Localization file does not exist "));
    EXPECT_EQ(*engine::LocalizationTable::Instance().GetTranslation("hello", "English"), "Hello");
}

TEST_F(ConfigDownloadsTest, PackWithByteOrderMarkLoadsAsUtf8) {
    // The first three bytes are the UTF-8 byte order mark. Left in place, they would become part
    // of the first column's name, "Key". \xC3\xA9 is one accented letter in two bytes and must
    // come through unchanged.
    ASSERT_TRUE(engine::FileStore::WriteAtomic(ConfigDownloads::kPackFile,
                                               "\xEF\xBB\xBFKey,English\nhi,H\xC3\xA9llo\n"));
    ConfigDownloads::LoadLocalization();
    EXPECT_EQ(*engine::LocalizationTable::Instance().GetTranslation("hi", "English"), "H\xC3\xA9llo");
}

// JSON is nested as text here: each row of "list" is a dumped object, and its targetInfoList again
// holds a dumped object. Ids start at 500, so three rows carry 500, 501 and 502.
std::string LevelFile(int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) {
        nlohmann::json target = {{"FrameType", "Windmill"}, {"TargetDistance", 20.5}};
        rows.push_back(nlohmann::json{{"levelId", 500 + i},
                                      {"WindMin", 1},
                                      {"WindMax", 2},
                                      {"hitChance", 5},
                                      {"targetInfoList", {target.dump()}}}
                           .dump());
    }
    return nlohmann::json{{"list", rows}}.dump();
}

TEST_F(ConfigDownloadsTest, LevelFileDownloadReplacesFileDigestAndReloadsLevels) {
    EXPECT_EQ(ConfigDownloads::ReadSingleConfig(), "") << "no digest file and no built-in file";
    const std::string body = LevelFile(3);
    server.Set("/levels", {200, body});
    // The expected digest is static state and is set before the request starts.
    ConfigDownloads::singleCongfigMd5 = Util::Md5Hash(body);  // upper-case hex is accepted
    ASSERT_TRUE(ConfigDownloads::DownLoadSingleConfig(server.Url("/levels")));
    ASSERT_TRUE(RunUntil([] { return !ConfigDownloads::SingleConfigInFlight(); }));
    EXPECT_EQ(*engine::FileStore::ReadText(GameData::kLevelFile), body);
    EXPECT_EQ(ConfigDownloads::ReadSingleConfig(), Util::Md5Hash(body));
    EXPECT_EQ(GameData::GetInstance().LevelDic.size(), 3u);
    // Levels are keyed from 1 in the dictionary, not by levelId: key 1 holds level 500.
    EXPECT_EQ(GameData::GetInstance().LevelDic.at(1).levelId, 500);
}

TEST_F(ConfigDownloadsTest, BadLevelDownloadsNeverBecomeCurrent) {
    const std::string good = LevelFile(2);
    ASSERT_TRUE(engine::FileStore::WriteAtomic(GameData::kLevelFile, good));
    ASSERT_TRUE(ConfigDownloads::WriteSingleConfig("olddigest"));
    const std::string fresh = LevelFile(4);
    // Half of the right body cannot match the digest of the whole. "/other" is a complete level
    // file of five rows, so being well formed is not enough either.
    server.Set("/truncated", {200, fresh.substr(0, fresh.size() / 2)});
    server.Set("/other", {200, LevelFile(5)});
    struct Case {
        const char* name;
        const char* path;
    };
    for (const Case& c :
         {Case{"404", "/missing"}, Case{"truncated", "/truncated"}, Case{"mismatch", "/other"}}) {
        SCOPED_TRACE(c.name);
        // Lower-case hex this time, where the successful download used upper case.
        ConfigDownloads::singleCongfigMd5 = Lower(Util::Md5Hash(fresh));
        ASSERT_TRUE(ConfigDownloads::DownLoadSingleConfig(server.Url(c.path)));
        ASSERT_TRUE(RunUntil([] { return !ConfigDownloads::SingleConfigInFlight(); }));
        EXPECT_EQ(*engine::FileStore::ReadText(GameData::kLevelFile), good);
        EXPECT_EQ(ConfigDownloads::ReadSingleConfig(), "olddigest");
    }
}

TEST_F(ConfigDownloadsTest, SecondLevelRequestWhileOneIsInFlightIsRefused) {
    const std::string body = LevelFile(1);
    server.Set("/levels", {200, body});
    ConfigDownloads::singleCongfigMd5 = Util::Md5Hash(body);
    EXPECT_TRUE(ConfigDownloads::DownLoadSingleConfig(server.Url("/levels")));
    // No frame has run since the first request, so the in-flight mark must already be set when
    // that call returns.
    EXPECT_FALSE(ConfigDownloads::DownLoadSingleConfig(server.Url("/levels")));
    ASSERT_TRUE(RunUntil([] { return !ConfigDownloads::SingleConfigInFlight(); }));
    Step(3);
    EXPECT_EQ(server.Hits(), 1);
    // This request is not waited for; TearDown resets the client while it may still be running.
    EXPECT_TRUE(ConfigDownloads::DownLoadSingleConfig(server.Url("/levels"))) << "free again once it ended";
}

}  // namespace
