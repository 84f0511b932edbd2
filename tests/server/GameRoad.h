#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "src/data/replies/NetResponse.h"
#include "src/net/HttpNetWork.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformFakes.h"

namespace server_test {

// A fresh game whose server requests reach a game server at an address the test names: every request goes
// out through the game's own client (HttpNetWork: identity block, codec, transport) and its answer comes
// back through the game's frames, as in play.
class GameRoadTest : public testing_support::GameTest {
protected:
    static constexpr const char* kDeviceId = "road-device-1";

    void SetUp() override;
    void TearDown() override;

    void PointAt(const std::string& baseAddress);
    // One request with a callback; pumps frames until the answer arrived (bounded).
    game::NetResponse Send(const std::function<void(game::HttpNetWork&, game::NetCallback)>& request);
    // The guest login of this device, applied to the player record as the login window applies it.
    nlohmann::json LogIn();
    // The reply's `data`, after checking that the road classified it as a success.
    static nlohmann::json DataOf(const game::NetResponse& response);
    static std::string CodeOf(const game::NetResponse& response);

    std::unique_ptr<testing_support::PlatformFakes> fakes;

private:
    engine::Handle<engine::GameObject> owner_;  // the callbacks' owner
};

}  // namespace server_test
