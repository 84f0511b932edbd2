#include "tests/support/ServerTest.h"

#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "src/net/BackgroundDownload.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SelectServiceWindow.h"

namespace testing_support {

void ServerTest::SetUp() {
    GameTest::SetUp();
    engine::HttpClient::Instance().ResetForTests();
    engine::Reachability::ResetForTests();
    // A Wi-Fi lobby must not announce rooms off this machine: a test that wants a local network says so.
    engine::Reachability::SetFixedLocalNetwork(false);
    server.Start();
    fakes = std::make_unique<PlatformFakes>();
    fakes->native.SetAnswer(game::native::kGetIp, server.BaseAddress());
    game::SelectServiceWindow::ip = server.BaseAddress();  // the desktop takes the developer picker's address
    fakes->native.SetAnswer(game::native::kGetOperatingSystem, "TestOS 1.0");
    // A login starts an address lookup: keep it on loopback.
    engine::Settings::Instance().SetString(game::BackgroundDownload::kIpHostSetting, server.BaseAddress());
}

void ServerTest::TearDown() {
    server.Stop();
    engine::HttpClient::Instance().ResetForTests();
    engine::Reachability::ResetForTests();
    fakes.reset();
    GameTest::TearDown();
}

}  // namespace testing_support
