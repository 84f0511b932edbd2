/*
 * Resets the game singletons before and after a test, each time once the engine's own step is
 * done.
 */
#include "tests/support/GameTest.h"

#include "src/shell/scenes/GameSingletons.h"
#include "src/startup/GameComponents.h"

namespace testing_support {

void GameTest::SetUp() {
    EngineTest::SetUp();
    game::GameSingletons::ResetAll();
    game::RegisterGameComponents();
}

void GameTest::TearDown() {
    EngineTest::TearDown();
    game::GameSingletons::ResetAll();
}

}  // namespace testing_support
