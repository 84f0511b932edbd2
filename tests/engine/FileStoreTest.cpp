/*
 * Tests FileStore, which keeps all its files under the data folder and writes them either at once
 * or through a queue served by a writer thread. Test hooks stand in for trouble: one stops or
 * holds a write at a named step, one cuts writing off after a number of bytes, and one makes a
 * folder refuse to open or sync. Queued writes can be read back at once, reach the disk by Flush,
 * and report their outcomes on the main thread at the next Step. Hooks are shared state, so tests
 * that make writes fail clear them before they expect writes to work again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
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
        // The base set-up comes first because dataDir is read straight after it.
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
    // \"sub/../x.txt\" would end up inside the folder and is refused all the same, so the rule is
    // about the \"..\" part and not about where the path lands. The last entry needs its length of
    // 8 to keep the zero byte; without it the path would be the harmless \"bad\".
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
    // Something for the Delete attempts on \"/\" and \".\" to destroy if they were ever let
    // through.
    ASSERT_TRUE(FileStore::WriteText("keep.txt", "kept"));
    for (const std::string& path : refused) {
        SCOPED_TRACE("path: '" + path + "'");
        // A fresh capture for each path, so that the count below starts from zero every time.
        LogCapture log;
        EXPECT_FALSE(FileStore::WriteText(path, "x"));
        EXPECT_FALSE(FileStore::WriteAtomic(path, "x"));
        EXPECT_FALSE(FileStore::ReadText(path).has_value());
        EXPECT_FALSE(FileStore::Exists(path));
        EXPECT_FALSE(FileStore::Delete(path));
        EXPECT_EQ(FileStore::FullPath(path), "");
        // One refusal from each of the six calls above: two writes, a read, Exists, Delete and
        // FullPath.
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
    // Covers the whole test, so the last check speaks for every call in between, including the
    // second Delete and the read of a file already gone.
    LogCapture log;
    ASSERT_TRUE(FileStore::WriteText("/ownData.txt", bytes));
    // Neither \"sub\" nor \"deeper\" exists yet; the write makes the folders on its way.
    ASSERT_TRUE(FileStore::WriteAtomic("sub/deeper/a.txt", "A"));
    ASSERT_TRUE(FileStore::WriteText("sub/b.txt", "B"));

    EXPECT_EQ(FileStore::FullPath("/ownData.txt"), (data_ / "ownData.txt").string());
    EXPECT_EQ(FileStore::FullPath("ownData.txt"), (data_ / "ownData.txt").string());
    EXPECT_TRUE(fs::is_regular_file(data_ / "ownData.txt"));
    EXPECT_TRUE(fs::is_regular_file(data_ / "sub" / "deeper" / "a.txt"));
    EXPECT_EQ(FileStore::ReadText("ownData.txt"), bytes);
    EXPECT_EQ(FileStore::ReadText("/sub/deeper/a.txt"), "A");
    EXPECT_TRUE(FileStore::Exists("sub/b.txt"));

    // A listing is sorted and one level deep, and a folder carries a trailing \"/\": \"sub/\"
    // appears, but nothing inside it.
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
    // The hook is called at each named step of an atomic write. Returning false lets the write go
    // on; returning true abandons it there, as a crash would.
    FileStore::SetCrashPointForTests([&](std::string_view step) {
        steps.emplace_back(step);
        return false;
    });
    // The old content is longer than the new, so any bytes left over from it would show in the
    // read below.
    ASSERT_TRUE(FileStore::WriteText("save.txt", "a much longer old content"));
    ASSERT_TRUE(FileStore::WriteAtomic("save.txt", "new"));
    EXPECT_EQ(FileStore::ReadText("save.txt"), "new");
    // Just one pair of steps although two writes were made: WriteText does not pass through these
    // points.
    EXPECT_EQ(steps, (std::vector<std::string>{"temp-written", "before-rename"}));
    // Nothing temporary is left after a completed write.
    EXPECT_EQ(FileStore::List(), (std::vector<std::string>{"save.txt"}));
}

// Runs the same test once for each step at which an atomic write can be cut off.
class FileStoreCrashTest : public FileStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FileStoreCrashTest, InterruptedWriteKeepsOldFileAndNextWriteWorks) {
    const std::string crashStep = GetParam();
    ASSERT_TRUE(FileStore::WriteAtomic("save.txt", "old"));
    FileStore::SetCrashPointForTests([&](std::string_view step) { return step == crashStep; });

    EXPECT_FALSE(FileStore::WriteAtomic("save.txt", "new content"));
    // Both steps come before the rename, so the new bytes have not yet taken the place of the old
    // file.
    EXPECT_EQ(FileStore::ReadText("save.txt"), "old");

    FileStore::SetCrashPointForTests({});
    ASSERT_TRUE(FileStore::WriteAtomic("save.txt", "newer"));
    EXPECT_EQ(FileStore::ReadText("save.txt"), "newer");
    // Whatever the interrupted write left behind must neither block the next write nor remain
    // beside the saved file.
    EXPECT_EQ(FileStore::List(), (std::vector<std::string>{"save.txt"}));
}

INSTANTIATE_TEST_SUITE_P(FileStoreCrash, FileStoreCrashTest,
                         ::testing::Values("temp-written", "before-rename"));

TEST_F(FileStoreTest, QueuedWritesAreReadAtOnceAndReachTheDiskInOrder) {
    // The writer is held inside the first write, so the later ones stay queued while the test looks.
    std::promise<void> release;
    // Shared so that the hook can hold its own copy and wait at every step; once the promise is
    // set, all later waits return immediately.
    std::shared_future<void> released = release.get_future().share();
    int renames = 0;  // the writer thread's, read after a flush
    FileStore::SetCrashPointForTests([&, released](std::string_view step) {
        released.wait();
        if (step == "before-rename") ++renames;
        return false;
    });
    std::vector<std::string> outcomes;
    // Builds a callback that records a name with \"+\" for success or \"-\" for failure, so that
    // one list shows both the order and the results.
    auto note = [&](const char* name) {
        return [&, name](bool ok) { outcomes.push_back(name + std::string(ok ? "+" : "-")); };
    };
    ASSERT_TRUE(FileStore::WriteAtomicLater("a.txt", "a1", note("a1")));
    ASSERT_TRUE(FileStore::WriteAtomicLater("sub/b.txt", "b1", note("b1")));
    ASSERT_TRUE(FileStore::WriteAtomicLater("sub/b.txt", "b2", note("b2")));  // replaces b1: still the last
    ASSERT_TRUE(FileStore::WriteAtomicLater("a.txt", "a2", note("a2")));      // after b: its own write
    // Answered from the queue with the newest bytes for that path, since the writer is still held
    // in its first write.
    EXPECT_EQ(FileStore::ReadText("a.txt"), "a2");
    EXPECT_EQ(FileStore::ReadText("sub/b.txt"), "b2");
    EXPECT_TRUE(FileStore::Exists("sub/b.txt"));
    EXPECT_FALSE(fs::exists(data_ / "sub" / "b.txt")) << "not on the disk yet";
    EXPECT_FALSE(FileStore::WriteAtomicLater("../out.txt", "x")) << "refused at once";
    // Bytes made by the writer thread; a read before then makes them on the reading thread.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> madeByWriter = 0;
    ASSERT_TRUE(FileStore::WriteAtomicLater("c.txt", FileStore::Bytes([&] {
                                                if (std::this_thread::get_id() != mainThread) ++madeByWriter;
                                                return std::string("c1");
                                            })));
    EXPECT_EQ(FileStore::ReadText("c.txt"), "c1");

    release.set_value();
    EXPECT_TRUE(FileStore::Flush());
    // Five writes to a.txt and b.txt and c.txt were accepted, but b2 took the place of b1, leaving
    // a1, b2, a2 and c1 to be renamed.
    EXPECT_EQ(renames, 4);
    // The read of c.txt above made the bytes on the main thread, which is not counted, so the one
    // counted call is the writer's own.
    EXPECT_EQ(madeByWriter, 1);
    EXPECT_TRUE(outcomes.empty()) << "outcomes arrive on the main thread";
    Step();
    // A replaced write still gets its outcome: b1 reports success in its own turn although b2 was
    // written in its place. The c.txt write was given no callback, so it is missing here.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"a1+", "b1+", "b2+", "a2+"}));
    FileStore::SetCrashPointForTests({});
    std::ifstream a(data_ / "a.txt"), b(data_ / "sub" / "b.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), "a2");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "b2");
}

// An encoding that fails (its bytes come back nullopt) fails only its own write: the file keeps what the
// writes before it left, even one it replaced in the queue, and the next write tries afresh.
TEST_F(FileStoreTest, BytesThatCannotBeMadeFailTheirOwnWriteAndLeaveTheFile) {
    std::vector<std::string> outcomes;
    auto note = [&](const char* name) {
        return [&, name](bool ok) { outcomes.push_back(name + std::string(ok ? "+" : "-")); };
    };
    // An empty optional is how the maker of the bytes says it failed, as opposed to an empty
    // string, which would be a valid empty file.
    const FileStore::Bytes failing = [] { return std::optional<std::string>(); };
    ASSERT_TRUE(FileStore::WriteAtomic("f.txt", "f1"));
    ASSERT_TRUE(FileStore::WriteAtomicLater("f.txt", failing, note("fails")));
    EXPECT_EQ(FileStore::ReadText("f.txt"), "f1") << "a read meanwhile sees the disk";
    // Flush does more than wait: it returns false when a queued write has failed.
    EXPECT_FALSE(FileStore::Flush());
    Step();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"fails-"}));

    // Held in a write of another file, so that f2 and the failing write share one place in the queue.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    FileStore::SetCrashPointForTests([released](std::string_view) {
        released.wait();
        return false;
    });
    ASSERT_TRUE(FileStore::WriteAtomicLater("hold.txt", "h"));
    ASSERT_TRUE(FileStore::WriteAtomicLater("f.txt", "f2", note("f2")));
    // Takes the place of f2 in the queue, yet f2 must be kept until these bytes are made, since f2
    // is what the file gets when they cannot be.
    ASSERT_TRUE(FileStore::WriteAtomicLater("f.txt", failing, note("f3")));
    release.set_value();
    EXPECT_FALSE(FileStore::Flush());
    FileStore::SetCrashPointForTests({});
    // Drops the \"fails-\" of the first half. Nothing of the second half is lost, because its
    // outcomes are delivered only by the Step that follows.
    outcomes.clear();
    Step();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"f2+", "f3-"}));
    EXPECT_EQ(FileStore::ReadText("f.txt"), "f2");

    ASSERT_TRUE(FileStore::WriteAtomicLater("f.txt", "f4"));
    EXPECT_TRUE(FileStore::Flush());
    std::ifstream f(data_ / "f.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "f4");
}

// Two files written x1, y1, x2 and the writer killed at every byte: the disk only ever shows a state the
// sequence passed through, never x2 without y1.
TEST_F(FileStoreTest, AKilledWriterLeavesAStateTheQueuePassedThrough) {
    const std::vector<std::pair<std::string, std::string>> writes = {
        {"x.txt", "x1-first"}, {"y.txt", "y1-second"}, {"x.txt", "x2-third"}};
    // Each state is written as x/y, with \"-\" for a file that does not exist. The loop below
    // builds four: \"-/-\", \"x1-first/-\", \"x1-first/y1-second\" and \"x2-third/y1-second\".
    std::vector<std::string> states = {"-/-"};
    std::string x = "-", y = "-";
    size_t total = 0;
    for (const auto& [file, text] : writes) {
        (file == "x.txt" ? x : y) = text;
        states.push_back(x + "/" + y);
        total += text.size();
    }
    auto disk = [] {
        return FileStore::ReadText("x.txt").value_or("-") + "/" + FileStore::ReadText("y.txt").value_or("-");
    };
    // The texts are 8, 9 and 8 bytes, so the budget runs from 0 to 25. At 24 the last write is one
    // byte short and Flush must fail; only at 25 does everything fit.
    for (size_t budget = 0; budget <= total; ++budget) {
        // Every round starts again from \"-/-\". The results are ignored, as a file may not have
        // been written in the round before.
        FileStore::Delete("x.txt");
        FileStore::Delete("y.txt");
        FileStore::SetByteLimitForTests(budget);
        for (const auto& [file, text] : writes) ASSERT_TRUE(FileStore::WriteAtomicLater(file, text));
        EXPECT_EQ(FileStore::Flush(), budget == total);
        // The limit is lifted before the next round's deletes, so each budget applies to its three
        // writes alone.
        FileStore::SetByteLimitForTests(std::nullopt);
        const std::string seen = disk();
        EXPECT_NE(std::find(states.begin(), states.end(), seen), states.end()) << seen << " at " << budget;
        if (budget == total) {
            EXPECT_EQ(seen, states.back());
        }
    }
}

TEST_F(FileStoreTest, EveryFolderAChangeTouchesIsSyncedIntoItsParent) {
    std::vector<std::string> synced;
    // The hook sees every call made on a folder, and returning 0 lets the call go ahead. Only the
    // syncs are noted, relative to base_, so that the list does not depend on where the scratch
    // folder is.
    FileStore::SetFolderRefusalForTests([&](const std::string& folder, std::string_view call) {
        if (call == "fsync") synced.push_back(fs::path(folder).lexically_relative(base_).string());
        return 0;
    });
    ASSERT_TRUE(FileStore::WriteAtomic("a/b/c.txt", "c"));
    // "data" itself is made by the application, already there: a, then b into a, then the file into b.
    EXPECT_EQ(synced, (std::vector<std::string>{"data", "data/a", "data/a/b"}));
    synced.clear();
    ASSERT_TRUE(FileStore::Delete("a/b/c.txt"));
    // No folder was created this time, so only the one that lost the entry is synced.
    EXPECT_EQ(synced, (std::vector<std::string>{"data/a/b"}));
    FileStore::SetFolderRefusalForTests({});
}

TEST_F(FileStoreTest, AFolderThatRefusesToSyncFailsTheChangeAndSaysWhy) {
    // Each case runs one change that must return false and log both the step that failed and the
    // system's text for the error.
    struct Case {  // the data folder refuses `call` with `error`
        const char* name;
        const char* call;
        int error;
        const char* logged;
        std::function<bool()> change;
    } cases[] = {
        {"write, folder will not open", "open", EACCES, "cannot open folder",
         [] { return FileStore::WriteAtomic("save.txt", "new"); }},
        {"write, folder will not sync", "fsync", EIO, "cannot sync folder",
         [] { return FileStore::WriteAtomic("save.txt", "new"); }},
        {"queued write", "fsync", EIO, "cannot sync folder",
         [] { return FileStore::WriteAtomicLater("save.txt", "new") && FileStore::Flush(); }},
        {"created folder, parent will not sync", "fsync", EIO, "cannot sync folder",
         [] { return FileStore::WriteAtomic("new/save.txt", "new"); }},
        {"created folder, parent will not open", "open", EACCES, "cannot open folder",
         [] { return FileStore::WriteAtomic("new/save.txt", "new"); }},
        {"delete", "fsync", EIO, "cannot sync folder", [] { return FileStore::Delete("old.txt"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal of the case before would otherwise make this preparation fail.
        FileStore::SetFolderRefusalForTests({});
        // Written afresh each round, since the delete case needs a file to remove.
        ASSERT_TRUE(FileStore::WriteAtomic("old.txt", "old"));
        FileStore::Delete("save.txt");
        FileStore::Delete("new/save.txt");
        // The folder must be gone, or the \"created folder\" cases would have nothing to create
        // and would never touch the data folder, the one that refuses. It is emptied first by the
        // line above.
        FileStore::Delete("new");
        FileStore::SetFolderRefusalForTests([&](const std::string& folder, std::string_view call) {
            // The value returned is the error the call fails with. Only the data folder refuses: a
            // write into \"new\" can sync that folder, so its failure comes from recording \"new\"
            // in its parent.
            return fs::path(folder) == data_ && call == c.call ? c.error : 0;
        });
        LogCapture log;
        EXPECT_FALSE(c.change());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::strerror(c.error)));
    }
    FileStore::SetFolderRefusalForTests({});
    EXPECT_TRUE(FileStore::WriteAtomic("save.txt", "works again"));
    EXPECT_TRUE(FileStore::Flush()) << "the failure was reported by the earlier flush";
}

}  // namespace
}  // namespace engine
