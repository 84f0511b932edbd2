#include "tests/support/EngineTest.h"

#include <filesystem>
#include <random>

#include "engine/anim/TweenManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Screen.h"
#include "engine/scene3d/MeshStandIns.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/text/Culture.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteTable.h"
#include "engine/EngineComponents.h"

namespace testing_support {

void EngineTest::SetUp() {
    engine::Log::SetConsole(false);
    engine::World::Instance().Reset();
    engine::TweenManager::Instance().ResetForTests();
    engine::Resources::SetRoot(GAME_RESOURCE_DIR);  // a test that moved it and failed half-way moves it back
    engine::Application::ResetForTests();
    // A fixture also serves outside a running test (a benchmark's set-up), where there is no test name.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "untitled";
    std::random_device rd;
    dataDir = (std::filesystem::temp_directory_path() / ("archery-test-" + name + "-" + std::to_string(rd()))).string();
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
}

void EngineTest::TearDown() {
    engine::FileStore::SetCrashPointForTests({});
    engine::World::Instance().Reset();
    engine::TweenManager::Instance().ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    engine::Settings::Instance().ResetForTests();  // the folder is gone: memory ends empty
    engine::Application::ResetForTests();
}

}  // namespace testing_support
