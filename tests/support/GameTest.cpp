#include "tests/support/GameTest.h"

#include "src/shell/GameSingletons.h"
#include "src/GameComponents.h"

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
