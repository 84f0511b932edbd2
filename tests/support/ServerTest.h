#pragma once

#include <memory>

#include "tests/support/FakeGameServer.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformFakes.h"

namespace testing_support {

// A game test whose server requests reach a loopback fake game server: the HTTP client and reachability start
// fresh, the platform is faked, and the server address points at the fake server.
class ServerTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    FakeGameServer server;
    std::unique_ptr<PlatformFakes> fakes;
};

}  // namespace testing_support
