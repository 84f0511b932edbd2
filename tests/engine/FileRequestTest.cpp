/*
 * Checks that FileRequest reads files without answering inside the call: Read only queues, and the
 * callback runs while later frames are pumped. Each test writes files into the fixture's data
 * folder, asks for them, then pumps until Pending falls to zero. The callbacks write to the test's
 * local variables, so a test must pump them out or reset the world before it returns. The last
 * test covers the packaged assets folder held by Application.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FileRequest.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameDriver.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileRequestTest : public testing_support::EngineTest {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = fs::path(dataDir) / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    static bool Settled() { return FileRequest::Pending() == 0; }
};

TEST_F(FileRequestTest, AnswersInALaterFrameInTheOrderAsked) {
    // The length is given because the text holds a zero byte: 4 bytes for the first line with its
    // newline, 5 for \"lines\", 1 zero and 10 after it make 20. Without it the string would end
    // after 9.
    const std::string bytes("two\nlines\0and a zero", 20);
    const std::string first = Write("first.txt", bytes);
    const std::string empty = Write("empty.txt", "");
    std::vector<std::string> answered;
    std::optional<FileRequest::Result> firstResult, emptyResult;
    FileRequest::Read(first, [&](const FileRequest::Result& r) {
        answered.push_back("first");
        firstResult = r;
    });
    FileRequest::Read(empty, [&](const FileRequest::Result& r) {
        answered.push_back("empty");
        emptyResult = r;
    });
    EXPECT_TRUE(answered.empty()) << "never inside Read";
    EXPECT_EQ(FileRequest::Pending(), 2u);
    ASSERT_TRUE(testing_support::FrameDriver::PumpUntil(Settled));
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "empty"}));
    // Checked with ASSERT because the lines below dereference both optionals.
    ASSERT_TRUE(firstResult && emptyResult);
    EXPECT_TRUE(firstResult->ok);
    EXPECT_EQ(firstResult->text, bytes) << "the bytes as they are, the zero byte included";
    EXPECT_TRUE(emptyResult->ok) << "an empty file is read, not a failure";
    EXPECT_EQ(emptyResult->text, "");
}

TEST_F(FileRequestTest, AMissingFileOrAFolderIsAFailureWithAReason) {
    fs::create_directories(fs::path(dataDir) / "folder");
    for (const std::string& path : {dataDir + "/missing.txt", dataDir + "/folder"}) {
        SCOPED_TRACE(path);
        std::optional<FileRequest::Result> result;
        // An answer is expected for a failed read too; without one, result would stay empty and
        // the ASSERT below would stop the test.
        FileRequest::Read(path, [&](const FileRequest::Result& r) { result = r; });
        ASSERT_TRUE(testing_support::FrameDriver::PumpUntil(Settled));
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok);
        EXPECT_EQ(result->text, "");
        EXPECT_FALSE(result->error.empty());
    }
}

TEST_F(FileRequestTest, AWorldResetDropsTheAnswersOfEarlierReads) {
    const std::string path = Write("a.txt", "a");
    int answers = 0;
    FileRequest::Read(path, [&](const FileRequest::Result&) { ++answers; });
    World::Instance().Reset();
    // The count drops with the reset itself, before any frame is run.
    EXPECT_EQ(FileRequest::Pending(), 0u);
    // Gives a late answer frames in which to arrive; without them a count of zero would prove
    // nothing.
    testing_support::FrameDriver::RunFor(0.2f);
    EXPECT_EQ(answers, 0);

    FileRequest::Read(path, [&](const FileRequest::Result&) { ++answers; });
    ASSERT_TRUE(testing_support::FrameDriver::PumpUntil(Settled));
    EXPECT_EQ(answers, 1) << "reads after the reset are answered";
}

TEST_F(FileRequestTest, ThePackagedFolderIsAbsoluteAndComesBackWithTheReset) {
    const std::string shipped = Application::PackagedAssetsPath();
    EXPECT_TRUE(fs::path(shipped).is_absolute());
    EXPECT_TRUE(fs::is_directory(fs::path(shipped) / "language")) << shipped;
    Application::SetPackagedAssetsPath("relative/packaged");
    EXPECT_EQ(Application::PackagedAssetsPath(), shipped) << "a relative folder is refused";
    // An absolute folder is accepted here, so the reset below has a real change to undo.
    Application::SetPackagedAssetsPath(dataDir);
    EXPECT_EQ(Application::PackagedAssetsPath(), dataDir);
    Application::ResetForTests();
    EXPECT_EQ(Application::PackagedAssetsPath(), shipped);
}

}  // namespace
}  // namespace engine
