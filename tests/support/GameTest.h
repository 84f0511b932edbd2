#pragma once

#include "tests/support/EngineTest.h"

namespace testing_support {

// An engine test that also returns every game singleton to its first state.
class GameTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testing_support
