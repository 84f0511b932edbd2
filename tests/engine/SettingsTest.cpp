/*
 * Checks the key-value settings store: typed values, when it writes, and how it comes through
 * failed writes and damaged files. Setters change memory and mark the store dirty; Save,
 * SaveIfDirty or a passing frame hands the JSON to FileStore, whose writer thread puts it on disk
 * through a temporary file and a rename. A crash-point hook, called at named steps of that write,
 * lets tests count, hold or fail it. ResetForTests reads the file anew and so plays the part of a
 * restart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Relies on the levels being ordered by severity, so lines above Warning count too.
bool HasWarnings(const LogCapture& log) {
    for (const LogLine& line : log.Lines()) {
        if (line.level >= LogLevel::Warning) return true;
    }
    return false;
}

class SettingsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = dataDir;
    }

    // What a reader inside the program gets, including a write still in the queue. Like DiskText,
    // it answers "<missing>" when there is no file.
    static std::string FileText() { return FileStore::ReadText(Settings::kFileName).value_or("<missing>"); }
    // The bytes on the disk itself, not a write still queued.
    std::string DiskText() const {
        std::ifstream in(dir_ / Settings::kFileName, std::ios::binary);
        if (!in) return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // dataDir as a path, so that file names can be joined to it with a slash.
    fs::path dir_;
};

TEST_F(SettingsTest, ValuesSurviveRestartWithTheirTypes) {
    Settings& s = Settings::Instance();
    EXPECT_FALSE(s.IsDirty());
    EXPECT_FALSE(FileStore::Exists(Settings::kFileName));

    const std::string text = "Робин \"the\" 弓\n\t\\ {}";
    const std::string key = "ключ 🎯 \"x\"";
    s.SetInt("coins", 42);
    s.SetInt("min", INT_MIN);
    s.SetInt("max", INT_MAX);
    // 0.1 has no exact binary form, and FLT_MAX and FLT_TRUE_MIN are the largest finite and the
    // smallest positive float. They are compared for exact equality after the restart, so the file
    // must keep enough digits.
    s.SetFloat("volume", 0.1f);
    s.SetFloat("whole", 3.0f);
    s.SetFloat("huge", FLT_MAX);
    s.SetFloat("tiny", FLT_TRUE_MIN);
    s.SetString(key, text);
    s.SetString("empty", "");
    // A key holds one type at a time: the string replaces the int, and a later GetInt answers the
    // default.
    s.SetInt("retyped", 5);
    s.SetString("retyped", "now text");
    EXPECT_TRUE(s.IsDirty());
    ASSERT_TRUE(s.Save());
    EXPECT_FALSE(s.IsDirty());

    // Set after the save and not written, so the restart has to lose it.
    s.SetInt("unsaved", 1);
    // Hides the fixture's log, so the check below looks at the reload and not at the whole test.
    LogCapture log;
    s.ResetForTests();
    EXPECT_FALSE(HasWarnings(log));
    EXPECT_FALSE(s.IsDirty());
    EXPECT_FALSE(s.HasKey("unsaved"));

    EXPECT_EQ(s.GetInt("coins"), 42);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetFloat("volume"), 0.1f);
    EXPECT_EQ(s.GetFloat("whole"), 3.0f);
    EXPECT_EQ(s.GetFloat("huge"), FLT_MAX);
    EXPECT_EQ(s.GetFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(s.GetString(key), text);
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_EQ(s.GetString("retyped"), "now text");

    // Reading as another type, or a missing key, answers the default.
    EXPECT_EQ(s.GetInt("whole", -1), -1);
    // There is no conversion even where the number would fit: 42 was stored as an int, so the
    // float read answers the default.
    EXPECT_EQ(s.GetFloat("coins", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("coins", "d"), "d");
    EXPECT_EQ(s.GetInt("retyped", -1), -1);
    EXPECT_EQ(s.GetInt("missing", 9), 9);
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetString("missing"), "");

    s.DeleteKey("coins");
    EXPECT_FALSE(s.HasKey("coins"));
    ASSERT_TRUE(s.Save());
    s.ResetForTests();
    EXPECT_FALSE(s.HasKey("coins"));
    EXPECT_TRUE(s.HasKey("volume"));
    s.DeleteAll();
    ASSERT_TRUE(s.Save());
    s.ResetForTests();
    EXPECT_FALSE(s.HasKey("volume"));
    EXPECT_FALSE(s.HasKey(key));
}

TEST_F(SettingsTest, SaveIfDirtyWritesOnceAfterEachRealChange) {
    Settings& s = Settings::Instance();
    int writes = 0;  // counted on the writer thread; read after a flush
    // Returning false lets the write go on, so this hook counts the writes that get as far as the
    // rename without disturbing them.
    FileStore::SetCrashPointForTests([&](std::string_view step) {
        if (step == "before-rename") ++writes;
        return false;
    });
    // The flush waits for the writer thread, so the counter can be read without a race once the
    // helper returns.
    auto saveIfDirty = [&] {
        const bool queued = s.SaveIfDirty();
        EXPECT_TRUE(FileStore::Flush());
        return queued;
    };
    EXPECT_FALSE(saveIfDirty());
    EXPECT_EQ(writes, 0);

    s.SetInt("level", 3);
    EXPECT_TRUE(saveIfDirty());
    EXPECT_EQ(writes, 1);
    // The file groups values by type: the int "level" sits under "int".
    EXPECT_EQ(nlohmann::json::parse(DiskText())["int"]["level"], 3);
    EXPECT_FALSE(saveIfDirty());
    EXPECT_FALSE(saveIfDirty());
    EXPECT_EQ(writes, 1);

    // Setting the stored value again, deleting a missing key or clearing nothing is not a change.
    s.SetInt("level", 3);
    s.DeleteKey("missing");
    EXPECT_FALSE(s.IsDirty());
    EXPECT_FALSE(saveIfDirty());
    EXPECT_EQ(writes, 1);

    s.SetFloat("level", 3.0f);  // same number, new type: a change
    // Two changes but one write: the count goes from 1 to 2.
    s.SetString("name", "a");
    EXPECT_TRUE(saveIfDirty());
    EXPECT_FALSE(saveIfDirty());
    EXPECT_EQ(writes, 2);

    s.DeleteAll();
    EXPECT_TRUE(saveIfDirty());
    EXPECT_EQ(writes, 3);
    s.DeleteAll();
    EXPECT_FALSE(saveIfDirty());
    EXPECT_EQ(writes, 3);
    // The hook refers to the local counter, so it must go before the test returns.
    FileStore::SetCrashPointForTests({});
}

TEST_F(SettingsTest, AFrameQueuesTheSaveAndPauseOrQuitPutItOnDisk) {
    struct Case {
        const char* name;
        void (*event)();
    } cases[] = {
        {"pause", [] { World::Instance().SetApplicationPaused(true); }},
        {"quit", [] { World::Instance().NotifyApplicationQuit(); }},
    };
    Settings& s = Settings::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A writer held inside the frame's save: the frame still ends, and reads already see the new value.
        std::promise<void> release;
        // A shared_future can be copied into the hook and waited on at more than one step; after
        // set_value each wait returns at once.
        std::shared_future<void> released = release.get_future().share();
        FileStore::SetCrashPointForTests([released](std::string_view) {
            released.wait();
            return false;
        });
        s.SetString("moment", std::string("before ") + c.name);
        Step();
        // The store stops being dirty as soon as the write is queued, although the writer is still
        // held.
        EXPECT_FALSE(s.IsDirty());
        EXPECT_EQ(nlohmann::json::parse(FileText())["string"]["moment"], std::string("before ") + c.name);
        // Must come before anything that waits for the writer, or the test would block for good.
        release.set_value();
        FileStore::SetCrashPointForTests({});

        // A change made after the last frame, then the app goes away: the event writes it before it returns.
        s.SetString("moment", c.name);
        EXPECT_TRUE(s.IsDirty());
        // No frame runs between the change and the event, so the save has to come from the event
        // itself, and DiskText shows that it did not stop at the queue.
        c.event();
        EXPECT_FALSE(s.IsDirty());
        EXPECT_EQ(nlohmann::json::parse(DiskText())["string"]["moment"], c.name);
    }
}

TEST_F(SettingsTest, FailedSavesAreRetriedWithoutWritingEveryFrame) {
    Settings& s = Settings::Instance();
    int attempts = 0;  // the writer thread's, read after a flush
    bool diskWorks = false;
    // Returning true breaks the write off at that step, so each attempt fails while diskWorks is
    // false.
    FileStore::SetCrashPointForTests([&](std::string_view step) {
        if (step == "temp-written") ++attempts;
        return !diskWorks;
    });
    s.SetInt("coins", 10);
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        // Lets the failure come in before the next frame. A retry in each frame would bring
        // attempts near 100; fewer than 10 shows that there is a delay between tries.
        FileStore::Flush();
    }
    EXPECT_GE(attempts, 2);
    EXPECT_LT(attempts, 10);
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "save failed"));

    // A pause does not wait out the retry delay.
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(DiskText(), "<missing>");

    FileStore::SetCrashPointForTests({});
    bool saved = false;
    // Steps until the retry delay has run out and the write has gone through; the bound ends the
    // test if no retry comes.
    for (int frame = 0; frame < 10000 && !saved; ++frame) {
        Step();
        saved = FileStore::Flush() && !s.IsDirty();
    }
    ASSERT_TRUE(saved);
    s.ResetForTests();
    EXPECT_EQ(s.GetInt("coins"), 10);
}

// The settings fixture again, with the write step at which the save is broken off as the
// parameter.
class SettingsCrashTest : public SettingsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsCrashTest, InterruptedSaveLeavesOldFileAndNextSaveWorks) {
    Settings& s = Settings::Instance();
    s.SetInt("coins", 1);
    s.SetString("name", "old");
    ASSERT_TRUE(s.Save());
    const std::string before = FileText();

    const std::string crashStep = GetParam();
    FileStore::SetCrashPointForTests([&](std::string_view step) { return step == crashStep; });
    s.SetInt("coins", 2);
    s.SetString("name", "a longer new name than before");
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(s.IsDirty());
    // The old content stands whole, not mixed with the new: the real file is replaced by the
    // rename, which was not reached.
    EXPECT_EQ(FileText(), before);

    // "Restart" after the crash: the old file loads cleanly.
    FileStore::SetCrashPointForTests({});
    {
        LogCapture log;
        s.ResetForTests();
        EXPECT_FALSE(HasWarnings(log));
    }
    EXPECT_EQ(s.GetInt("coins"), 1);
    EXPECT_EQ(s.GetString("name"), "old");

    s.SetInt("coins", 3);
    ASSERT_TRUE(s.Save());
    s.ResetForTests();
    EXPECT_EQ(s.GetInt("coins"), 3);
    // The longer name was lost with the unsaved state, so the new save writes "old" back next to
    // the new coins.
    EXPECT_EQ(s.GetString("name"), "old");
}

// The names must match those FileStore passes to the hook; a misspelt one would break nothing off,
// and the save expected to fail would succeed.
INSTANTIATE_TEST_SUITE_P(SettingsCrash, SettingsCrashTest,
                         ::testing::Values("temp-written", "before-rename"));

TEST_F(SettingsTest, DamagedFileGivesDefaultsAndStaysOnDiskUntilNextSave) {
    // Each content is refused as a whole, among them cut-off JSON, a list in place of an object,
    // an unknown or absent version and a section of the wrong kind. The last needs its explicit
    // length of 10 because it holds a zero byte, at which a plain C string would end.
    const std::vector<std::string> damagedFiles = {
        "{\"version\":1,\"int\":{\"a\":",
        "",
        "[1,2,3]",
        "{\"version\":99,\"int\":{\"a\":1}}",
        "{\"int\":{\"a\":1}}",
        "{\"version\":1,\"int\":[1]}",
        std::string("\xff\xfe\x00garbage", 10),
    };
    Settings& s = Settings::Instance();
    for (const std::string& content : damagedFiles) {
        SCOPED_TRACE("file: '" + content + "'");
        ASSERT_TRUE(FileStore::WriteText(Settings::kFileName, content));
        LogCapture log;
        s.ResetForTests();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("a", 7), 7);
        EXPECT_FALSE(s.IsDirty());
        // Loading a damaged file does not make the store dirty, so this saves nothing and the
        // bytes stay until a real change is saved.
        EXPECT_FALSE(s.SaveIfDirty());
        EXPECT_EQ(FileText(), content);

        s.SetInt("b", 1);
        ASSERT_TRUE(s.Save());
        // The save that replaces the file keeps the old bytes under a second name.
        EXPECT_EQ(FileStore::ReadText(Settings::kDamagedFileName), content);
        s.ResetForTests();
        EXPECT_EQ(s.GetInt("b"), 1);
    }
}

TEST_F(SettingsTest, BadEntriesAreSkippedAndTheRestLoads) {
    const std::string file = R"({"version": 1,
        "int": {"a": "x", "b": 2, "big": 99999999999, "neg": -7, "frac": 1.5},
        "float": {"f": 1.5, "g": 2, "n": null, "over": 1e300},
        "string": {"s": "ok", "t": 5}})";
    ASSERT_TRUE(FileStore::WriteText(Settings::kFileName, file));
    Settings& s = Settings::Instance();
    LogCapture log;
    s.ResetForTests();
    // The six are "a", "big" and "frac" among the ints (text, beyond INT_MAX, a fraction), "n" and
    // "over" among the floats (null, beyond FLT_MAX) and "t" among the strings. "g" is a whole
    // number and is accepted as 2.0.
    EXPECT_EQ(log.Count("skipped"), 6u);
    EXPECT_FALSE(log.Contains("damaged"));
    EXPECT_EQ(s.GetInt("b"), 2);
    EXPECT_EQ(s.GetInt("neg"), -7);
    EXPECT_EQ(s.GetFloat("f"), 1.5f);
    EXPECT_EQ(s.GetFloat("g"), 2.0f);
    EXPECT_EQ(s.GetString("s"), "ok");
    for (const char* key : {"a", "big", "frac", "n", "over", "t"}) EXPECT_FALSE(s.HasKey(key)) << key;
}

TEST_F(SettingsTest, RefusesValuesItCouldNotStore) {
    Settings& s = Settings::Instance();
    s.SetFloat("volume", 0.5f);
    s.SetString("name", "ok");
    ASSERT_TRUE(s.Save());

    LogCapture log;
    s.SetFloat("volume", NAN);
    s.SetFloat("volume", INFINITY);
    // 0xC3 opens a two-byte sequence, and 0x28 is not a continuation byte.
    s.SetString("name", "bad \xC3\x28 utf8");
    s.SetString("name", "\xED\xA0\x80");  // a lone surrogate
    s.SetString("name", "\xC0\xAF");      // overlong "/"
    s.SetInt("bad\xFFkey", 1);
    // Two floats, three texts and one key make six. A refused call leaves the old value and the
    // dirty flag alone.
    EXPECT_EQ(log.Count("refused"), 6u);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(s.GetFloat("volume"), 0.5f);
    EXPECT_EQ(s.GetString("name"), "ok");
    EXPECT_FALSE(s.HasKey("bad\xFFkey"));

    // Valid four-byte UTF-8 is accepted.
    s.SetString("name", "\xF0\x9F\x8E\xAF");
    EXPECT_TRUE(s.Save());
}

}  // namespace
}  // namespace engine
