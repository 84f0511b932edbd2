#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "src/wifi/WifiConfig.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

class WifiConfigTest : public testing_support::GameTest {};

TEST_F(WifiConfigTest, SettingsOverrideTheFilesPortsAndBadOnesAreRefused) {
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
    for (const Case& c : {Case{18088, 18088, false}, Case{0, 8088, true}, Case{70000, 8088, true}}) {
        SCOPED_TRACE(c.setting);
        log.Clear();
        engine::Settings::Instance().SetInt(WifiConfig::kHostPortSetting, c.setting);
        engine::Settings::Instance().SetInt(WifiConfig::kReceivePortSetting, c.setting);
        const WifiConfig config = WifiConfig::Load();
        EXPECT_EQ(config.hostPort, c.expected);
        EXPECT_EQ(config.receivePort, c.refused ? 8687 : c.setting);
        EXPECT_EQ(log.Contains("is not a port"), c.refused);
    }
}

}  // namespace
}  // namespace game
