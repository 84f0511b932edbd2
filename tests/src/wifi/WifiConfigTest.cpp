/*
 * Checks which source wins when the Wi-Fi configuration is loaded: launch settings over stored
 * settings over the shipped file. Each row writes its sources, loads a fresh configuration and
 * compares the result, together with the log line that a refused value leaves. Settings, launch
 * settings and the reachability answer are shared state, so the order of writing, loading and
 * resetting matters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Settings.h"
#include "engine/net/Reachability.h"
#include "src/platform/bridge/LaunchSettings.h"
#include "src/wifi/WifiConfig.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

class WifiConfigTest : public testing_support::GameTest {};

TEST_F(WifiConfigTest, SettingsOverrideTheFilesPortsAndBadOnesAreRefused) {
    // Loaded before any setting is stored, so these are the fallback values the refused rows
    // return to.
    const WifiConfig shipped = WifiConfig::Load();
    EXPECT_EQ(shipped.hostPort, 8088);
    EXPECT_EQ(shipped.receivePort, 8687);
    ASSERT_FALSE(shipped.announce.empty());
    EXPECT_EQ(shipped.announce[0].port, 8687);

    struct Case {
        int setting;
        int expected;
        bool refused;
    };
    // A port must fit 1 to 65535, so 0 and 70000 are refused and the host port stays 8088.
    for (const Case& c : {Case{18088, 18088, false}, Case{0, 8088, true}, Case{70000, 8088, true}}) {
        SCOPED_TRACE(c.setting);
        // Without this, a message from an earlier row would satisfy or spoil the log check of the
        // next.
        log.Clear();
        engine::Settings::Instance().SetInt(WifiConfig::kHostPortSetting, c.setting);
        engine::Settings::Instance().SetInt(WifiConfig::kReceivePortSetting, c.setting);
        const WifiConfig config = WifiConfig::Load();
        EXPECT_EQ(config.hostPort, c.expected);
        EXPECT_EQ(config.receivePort, c.refused ? 8687 : c.setting);
        EXPECT_EQ(log.Contains("is not a port"), c.refused);
    }
}

// A second process on the same machine names its own ports, destinations and reachability answer in the
// launch settings file, over the shipped file and the stored settings.
TEST_F(WifiConfigTest, LaunchSettingsOverrideEverythingAndFixTheReachabilityAnswer) {
    // Expected again in the rows whose launch file names no usable host_port; 28088 in the first
    // row beats it.
    engine::Settings::Instance().SetInt(WifiConfig::kHostPortSetting, 18000);
    struct Case {
        const char* launch;
        int hostPort;
        size_t destinations;
        WifiConfig::Reachability reachability;
        WifiConfig::LocalNetwork localNetwork;
        const char* logged;
    };
    // In the first row the second destination has no port and is dropped, leaving 1. In the third,
    // "x" is no number, so 18000 stays, and the unknown word "sometimes" falls back to Machine.
    const Case cases[] = {
        {R"({"wifi": {"host_port": 28088, "receive_port": 28687,
                      "announce": [{"address": "127.0.0.1", "port": 28688}, {"address": "127.0.0.1"}],
                      "reachability": "online", "local_network": "yes"}})",
         28088, 1, WifiConfig::Reachability::Online, WifiConfig::LocalNetwork::Yes, "needs a text \"address\" and a \"port\""},
        {R"({"wifi": {"reachability": "offline", "local_network": "no"}})", 18000, 1,
         WifiConfig::Reachability::Offline, WifiConfig::LocalNetwork::No, nullptr},
        {R"({"wifi": {"host_port": "x", "reachability": "sometimes"}})", 18000, 1,
         WifiConfig::Reachability::Machine, WifiConfig::LocalNetwork::Machine, "use \"machine\""},
        {R"({"wifi": {"local_network": "maybe"}})", 18000, 1, WifiConfig::Reachability::Machine,
         WifiConfig::LocalNetwork::Machine, "use \"machine\", \"yes\", \"no\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launch);
        log.Clear();
        const std::string file = dataDir + "/launch.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(file) << c.launch;
        std::string error;
        ASSERT_TRUE(LaunchSettings::Load(file, error)) << error;
        const WifiConfig config = WifiConfig::Load();
        EXPECT_EQ(config.hostPort, c.hostPort);
        EXPECT_EQ(config.announce.size(), c.destinations);
        EXPECT_EQ(config.reachability, c.reachability);
        EXPECT_EQ(config.localNetwork, c.localNetwork);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        config.ApplyReachability();
        // Machine means no fixed answer, so only "online" and "offline" count as an override.
        EXPECT_EQ(engine::Reachability::Overridden(), c.reachability != WifiConfig::Reachability::Machine);
        if (engine::Reachability::Overridden()) {
            EXPECT_EQ(engine::Reachability::IsReachable(),
                      c.reachability == WifiConfig::Reachability::Online);
        }
        if (c.localNetwork != WifiConfig::LocalNetwork::Machine) {
            EXPECT_EQ(engine::Reachability::IsLocalNetwork(), c.localNetwork == WifiConfig::LocalNetwork::Yes);
        }
        // The second row fixes the answer to offline and the third expects no override, so the
        // answer is cleared between rows.
        engine::Reachability::ResetForTests();
    }
    // A file that cannot be opened is reported through the return value and the error text.
    std::string error;
    EXPECT_FALSE(LaunchSettings::Load(dataDir + "/missing.json", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace game
