#include "tests/support/GameTest.h"

#include "src/shell/GameSingletons.h"
#include "src/shell/ShellComponents.h"

namespace testing_support {

void GameTest::SetUp() {
    EngineTest::SetUp();
    game::GameSingletons::ResetAll();
    game::RegisterShellComponents();
}

void GameTest::TearDown() {
    EngineTest::TearDown();
    game::GameSingletons::ResetAll();
}

}  // namespace testing_support
