#include "tests/support/EngineTest.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/EngineComponents.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/AppLoop.h"
#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene3d/MeshStandIns.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/text/Culture.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteTable.h"

namespace testing_support {

namespace {
constexpr const char* kParentDataDir = "ARCHERY_TEST_PARENT_DATA_DIR";
}  // namespace

void EngineTest::SetUp() {
    engine::Log::SetConsole(false);
    // As in the game's own process: a test drives the game's requests, and one that meets a connection its
    // server has closed must fail as an error, not end the suite's process.
    engine::AppLoop::IgnoreBrokenPipes();
    // An earlier test's queued writes land, and their outcomes are then dropped with the frame queue.
    engine::FileStore::ResetForTests();
    engine::World::Instance().Reset();
    engine::TweenManager::Instance().ResetForTests();
    engine::Resources::SetRoot(GAME_RESOURCE_DIR);  // a test that moved it and failed half-way moves it back
    engine::Application::ResetForTests();
    // A benchmark drives a fixture outside a test run: it has no test name.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "bench";
    // A death test's child runs the test again and dies in it, so it never tears down: its folder is made
    // inside its parent's, which the parent removes.
    const char* parent = std::getenv(kParentDataDir);
    if (parent && !GTEST_FLAG_GET(internal_run_death_test).empty()) {
        dataDir = std::string(parent) + "/death-test-" + std::to_string(getpid());
    } else {
        std::random_device rd;
        dataDir =
            (std::filesystem::temp_directory_path() / ("archery-test-" + name + "-" + std::to_string(rd())))
                .string();
        setenv(kParentDataDir, dataDir.c_str(), 1);
    }
    std::filesystem::create_directories(dataDir);
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Settings::Instance().ResetForTests();
    engine::Random::Seed(12345);
    engine::WallClock::UseSystem();
    engine::LocalizationTable::Instance().ResetForTests();
    engine::Culture::ResetForTests();
    engine::Audio::ResetForTests();
    engine::AudioClips::ResetForTests();
    engine::Layers::ResetNames();
    engine::PhysicsWorld::Instance().Reset();
    engine::Screen::Reset();
    engine::RenderTextureRegistry::Reset();
    engine::SpriteTable::Clear();
    engine::MeshStandIns::Reset();
    engine::EventSystem::Instance().Reset();
    engine::RegisterEngineComponents();
    log.Clear();
    hookFaults_.Clear();
}

std::vector<std::string> EngineTest::TakeCaughtExceptions() {
    std::vector<std::string> caught;
    for (const engine::LogLine& line : hookFaults_.Lines()) {
        if (line.level == engine::LogLevel::Error && line.text.starts_with(engine::kCaughtExceptionPrefix)) {
            caught.push_back(line.text);
        }
    }
    hookFaults_.Clear();
    return caught;
}

void EngineTest::ExpectNoCaughtExceptions() {
    for (const std::string& line : TakeCaughtExceptions()) ADD_FAILURE() << line;
}

void EngineTest::TearDown() {
    engine::FileStore::ResetForTests();  // before the folder goes: a queued write would create it again
    engine::World::Instance().Reset();
    engine::TweenManager::Instance().ResetForTests();
    ExpectNoCaughtExceptions();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    engine::Settings::Instance().ResetForTests();  // the folder is gone: memory ends empty
    engine::Application::ResetForTests();
}

}  // namespace testing_support
