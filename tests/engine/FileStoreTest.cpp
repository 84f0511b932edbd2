#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// base_/data is the data folder; base_ itself is "outside", where an escaping path would land.
class FileStoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        base_ = dataDir;
        data_ = base_ / "data";
        Application::SetPersistentDataPath(data_.string());
    }

    fs::path base_;
    fs::path data_;
};

TEST_F(FileStoreTest, RefusesPathsThatLeaveTheDataFolder) {
    // "//..." is absolute even after the single leading "/" is dropped.
    const std::string absoluteOutside = "/" + (base_ / "escape.txt").string();
    const std::vector<std::string> refused = {
        "",
        "/",
        ".",
        "../escape.txt",
        "a/../../escape.txt",
        "sub/../x.txt",
        absoluteOutside,
        std::string("bad\0name", 8),
    };
    ASSERT_TRUE(FileStore::WriteText("keep.txt", "kept"));
    for (const std::string& path : refused) {
        SCOPED_TRACE("path: '" + path + "'");
        LogCapture log;
        EXPECT_FALSE(FileStore::WriteText(path, "x"));
        EXPECT_FALSE(FileStore::WriteAtomic(path, "x"));
        EXPECT_FALSE(FileStore::ReadText(path).has_value());
        EXPECT_FALSE(FileStore::Exists(path));
        EXPECT_FALSE(FileStore::Delete(path));
        EXPECT_EQ(FileStore::FullPath(path), "");
        EXPECT_EQ(log.Count("refused"), 6u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
    }
    EXPECT_FALSE(fs::exists(base_ / "escape.txt"));
    EXPECT_TRUE(FileStore::List("../").empty());
    // The data folder and its contents survived the Delete("/") and Delete(".") attempts.
    EXPECT_EQ(FileStore::ReadText("keep.txt"), "kept");
}

TEST_F(FileStoreTest, AcceptedPathsLandInsideTheDataFolder) {
    // Bytes come back exactly: no newline translation, embedded NUL kept.
    const std::string bytes("line1\r\nline2\n\0end", 17);
    LogCapture log;
    ASSERT_TRUE(FileStore::WriteText("/ownData.txt", bytes));
    ASSERT_TRUE(FileStore::WriteAtomic("sub/deeper/a.txt", "A"));
    ASSERT_TRUE(FileStore::WriteText("sub/b.txt", "B"));

    EXPECT_EQ(FileStore::FullPath("/ownData.txt"), (data_ / "ownData.txt").string());
    EXPECT_EQ(FileStore::FullPath("ownData.txt"), (data_ / "ownData.txt").string());
    EXPECT_TRUE(fs::is_regular_file(data_ / "ownData.txt"));
    EXPECT_TRUE(fs::is_regular_file(data_ / "sub" / "deeper" / "a.txt"));
    EXPECT_EQ(FileStore::ReadText("ownData.txt"), bytes);
    EXPECT_EQ(FileStore::ReadText("/sub/deeper/a.txt"), "A");
    EXPECT_TRUE(FileStore::Exists("sub/b.txt"));

    EXPECT_EQ(FileStore::List(), (std::vector<std::string>{"ownData.txt", "sub/"}));
    EXPECT_EQ(FileStore::List("/sub"), (std::vector<std::string>{"b.txt", "deeper/"}));
    EXPECT_TRUE(FileStore::List("missing").empty());

    EXPECT_TRUE(FileStore::Delete("/ownData.txt"));
    EXPECT_FALSE(FileStore::Exists("ownData.txt"));
    EXPECT_FALSE(FileStore::Delete("ownData.txt"));
    EXPECT_FALSE(FileStore::ReadText("ownData.txt").has_value());
    // Missing files are ordinary, not warnings.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(FileStoreTest, WriteAtomicReplacesWholeFileAndPassesBothCrashPoints) {
    std::vector<std::string> steps;
    FileStore::SetCrashPointForTests([&](std::string_view step) {
        steps.emplace_back(step);
        return false;
    });
    ASSERT_TRUE(FileStore::WriteText("save.txt", "a much longer old content"));
    ASSERT_TRUE(FileStore::WriteAtomic("save.txt", "new"));
    EXPECT_EQ(FileStore::ReadText("save.txt"), "new");
    EXPECT_EQ(steps, (std::vector<std::string>{"temp-written", "before-rename"}));
    // Nothing temporary is left after a completed write.
    EXPECT_EQ(FileStore::List(), (std::vector<std::string>{"save.txt"}));
}

class FileStoreCrashTest : public FileStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FileStoreCrashTest, InterruptedWriteKeepsOldFileAndNextWriteWorks) {
    const std::string crashStep = GetParam();
    ASSERT_TRUE(FileStore::WriteAtomic("save.txt", "old"));
    FileStore::SetCrashPointForTests([&](std::string_view step) { return step == crashStep; });

    EXPECT_FALSE(FileStore::WriteAtomic("save.txt", "new content"));
    EXPECT_EQ(FileStore::ReadText("save.txt"), "old");

    FileStore::SetCrashPointForTests({});
    ASSERT_TRUE(FileStore::WriteAtomic("save.txt", "newer"));
    EXPECT_EQ(FileStore::ReadText("save.txt"), "newer");
    EXPECT_EQ(FileStore::List(), (std::vector<std::string>{"save.txt"}));
}

INSTANTIATE_TEST_SUITE_P(FileStoreCrash, FileStoreCrashTest,
                         ::testing::Values("temp-written", "before-rename"));

}  // namespace
}  // namespace engine
