/*
 * Exercises the process-wide settings that Application keeps in static state: platform, language,
 * version, frame rate, quit flag and data folder. Since nothing is held per object, whatever one
 * test sets would be seen by the next, so the fixture resets Application after each test. It also
 * works in a scratch folder of its own and puts back the XDG_DATA_HOME it found, because the
 * default data folder is derived from that variable.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // The process id keeps test processes that run side by side out of each other's folder.
        // The folder is only cleared here, not made, so a test that needs it beforehand creates
        // it.
        dir_ = fs::temp_directory_path() / ("engine-application-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // An unset variable leaves savedXdg_ empty, which differs from one set to an empty string:
        // TearDown unsets the first and restores the second.
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) savedXdg_ = xdg;
    }
    void TearDown() override {
        if (savedXdg_) {
            ::setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        Application::ResetForTests();
        fs::remove_all(dir_);
        Log::SetConsole(true);
    }

    fs::path dir_;
    std::optional<std::string> savedXdg_;
};

TEST_F(ApplicationTest, ResetRestoresDefaultsAndDefaultFolderIsCreatedOnFirstRead) {
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetSystemLanguage("ChineseSimplified");
    Application::SetVersion("2.3.4");
    Application::SetTargetFrameRate(30);
    Application::SetPersistentDataPath((dir_ / "custom").string());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::SystemLanguage(), "ChineseSimplified");
    EXPECT_EQ(Application::PersistentDataPath(), (dir_ / "custom").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "custom"));

    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    // The variable is changed before the reset, so the default path read below is worked out from
    // the scratch folder and not from the user's own.
    Application::ResetForTests();
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Other);
    EXPECT_FALSE(Application::IsMobilePlatform());
    EXPECT_EQ(Application::SystemLanguage(), "English");
    EXPECT_EQ(Application::Version(), "1.0.0");
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Application::QuitRequested());
    // Has to come before the next line, since reading the path is what creates the folder.
    EXPECT_FALSE(fs::exists(dir_ / "archery"));
    EXPECT_EQ(Application::PersistentDataPath(), (dir_ / "archery").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "archery"));

    Application::Quit();
    Application::ClearQuit();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, MobilePlatformsAndRefusedValues) {
    const std::pair<RuntimePlatform, bool> platforms[] = {
        {RuntimePlatform::Android, true}, {RuntimePlatform::IPhone, true}, {RuntimePlatform::Other, false}};
    for (auto [platform, mobile] : platforms) {
        Application::SetPlatform(platform);
        EXPECT_EQ(Application::Platform(), platform);
        EXPECT_EQ(Application::IsMobilePlatform(), mobile);
    }

    Application::SetTargetFrameRate(30);
    Application::SetPersistentDataPath((dir_ / "kept").string());
    LogCapture log;
    for (int bad : {0, -2, 1001}) Application::SetTargetFrameRate(bad);
    EXPECT_FALSE(Application::SetPersistentDataPath(""));
    Application::SetSystemLanguage("");
    Application::SetVersion("");
    // Three frame rates, the empty path, the empty language and the empty version make six
    // refusals. The values checked next are the ones held before them.
    EXPECT_EQ(log.Count("refused"), 6u);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Application::PersistentDataPath(), (dir_ / "kept").string());
    EXPECT_EQ(Application::SystemLanguage(), "English");
    EXPECT_EQ(Application::Version(), "1.0.0");

    Application::SetTargetFrameRate(-1);  // platform default
    EXPECT_EQ(Application::TargetFrameRate(), 60);
}

// A relative folder given on the command line is the caller's own, never the shared default.
TEST_F(ApplicationTest, ARelativeDataFolderIsTakenAgainstTheWorkingFolder) {
    fs::create_directories(dir_);
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    // Read back instead of reusing dir_, because the system may spell the same folder differently,
    // for instance when the temporary folder is reached through a symbolic link.
    const fs::path here = fs::current_path();
    const bool set = Application::SetPersistentDataPath("players/../a");
    const std::string path = Application::PersistentDataPath();
    // The working folder belongs to the whole process, so it is restored before ASSERT_TRUE, which
    // leaves the test at once on failure.
    fs::current_path(before);
    ASSERT_TRUE(set);
    EXPECT_EQ(path, (here / "a").string());
    EXPECT_TRUE(fs::is_directory(here / "a"));
}

}  // namespace
}  // namespace engine
