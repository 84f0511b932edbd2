/*
 * Plays the desktop's simulated rewarded videos from start to end: the ad centre loads one, the
 * game asks for it, an overlay counts down, and the outcome goes out on the message bus. A setting
 * picks the behaviour, either no ads, a playing video or one that fails to show. Start has to come
 * first in each test, as it chooses the mode and swaps in the desktop ad SDK before the centre is
 * made; LoadVideo then waits until a video is ready. Results are read from the recorded messages,
 * the overlay object and the shared playing and click flags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "src/duel/arena/SingleEntry.h"
#include "src/platform/ads/AdMediation.h"
#include "src/platform/ads/SimulatedVideoWindow.h"
#include "src/platform/bridge/DesktopNativeLayer.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/startup/starter.h"
#include "tests/src/platform/AdFixture.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

constexpr const char* kPlacement = "Rewarded-01";

// The ad centre on the desktop's own ad SDK, its rewarded videos simulated as the setting asks.
class DesktopVideoSimulationTest : public AdFixture {
protected:
    // The order matters: the texts are loaded before an overlay reads them, and the mode, the SDK
    // and the recorder are in place before the centre starts its first load.
    void Start(const char* mode) {
        ASSERT_EQ(engine::LocalizationTable::Instance().LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(engine::LocalizationTable::Instance().SetCurrentLanguage("English"));
        engine::Settings::Instance().SetString(DesktopNativeLayer::kAdSimulationKey, mode);
        AdMediation::SetInstance(nullptr);  // the desktop SDK in place of the scriptable one
        over = std::make_unique<testing_support::BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_VideoOver, MessageDefine::Msg_VideoStateChange});
        StartLoaded();
    }
    void TearDown() override {
        // The recorder goes first, while the world and the fakes are still there.
        over.reset();
        AdFixture::TearDown();
    }
    static engine::GameObject* Overlay() { return engine::GameObject::Find(SimulatedVideoWindow::kObjectName); }
    std::vector<bool> Outcomes() const { return over->Values<bool>(MessageDefine::Msg_VideoOver); }
    // Until the simulated load is in.
    void LoadVideo() {
        ASSERT_FALSE(SDKManager::IsRewardADAvailable(kPlacement)) << "a load takes its time";
        // The extra 0.2 s covers the coarse frame steps of the run, and the three frames let the
        // load report reach the centre.
        RunFor(static_cast<float>(DesktopNativeLayer::kAdSimulationLoadSeconds) + 0.2f);
        Step(3);
        ASSERT_TRUE(SDKManager::IsRewardADAvailable(kPlacement));
    }
    std::unique_ptr<testing_support::BusRecorder> over;
};

TEST_F(DesktopVideoSimulationTest, WithoutASimulationNoVideoIsEverReady) {
    Start("off");
    RunFor(10);
    EXPECT_FALSE(SDKManager::IsRewardADAvailable(kPlacement));
    // Asking without a ready video opens no overlay and sends no outcome, not even a refusal.
    SDKManager::ShowRewardVideo(kPlacement);
    Step(3);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(Outcomes().empty());
}

TEST_F(DesktopVideoSimulationTest, AVideoPlayedToItsEndIsRewardedAndTheNextOneLoads) {
    Start("play");
    LoadVideo();
    // Set by hand, as a pressed video button would leave it; the video appearing must clear it.
    SingleEntry::clickedVideo = true;
    SDKManager::ShowRewardVideo(kPlacement);
    Step(3);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(SDKManager::isPlayingVideo);
    EXPECT_FALSE(SingleEntry::clickedVideo) << "the video is on screen";
    EXPECT_EQ(testing_support::UiDriver::ReadText(Overlay(), "countdown"), "Reward in 5 s");
    // From the 5 s shown at the start, 3.8 s of play leave about 1.2 s, which the countdown rounds
    // up to 2.
    RunFor(SimulatedVideoWindow::kSeconds - 1.2f);
    EXPECT_EQ(testing_support::UiDriver::ReadText(Overlay(), "countdown"), "Reward in 2 s");
    EXPECT_TRUE(Outcomes().empty()) << "still playing";
    // 3.8 s and 1.5 s make 5.3 s, past the end of the video.
    RunFor(1.5f);
    Step(3);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Outcomes(), std::vector<bool>{true});
    EXPECT_FALSE(SDKManager::isPlayingVideo);
    // LoadVideo first checks that nothing is ready, so this shows that the played video was used
    // up and that another load followed without being asked for.
    LoadVideo();
}

TEST_F(DesktopVideoSimulationTest, ASkippedVideoForfeitsTheReward) {
    Start("play");
    LoadVideo();
    SDKManager::ShowRewardVideo(kPlacement);
    Step(3);
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_TRUE(testing_support::UiDriver::Click(Overlay(), "btnSkip")) << "the overlay is in front";
    Step(3);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Outcomes(), std::vector<bool>{false});
    // Runs for longer than a whole video: a countdown that went on after the skip would add a
    // second outcome.
    RunFor(SimulatedVideoWindow::kSeconds + 1);
    EXPECT_EQ(Outcomes(), std::vector<bool>{false}) << "one outcome per video";
}

TEST_F(DesktopVideoSimulationTest, AFailingSimulationIsReadyButFailsToShowAndReleasesTheClickGuard) {
    Start("fail");
    LoadVideo();
    SingleEntry::clickedVideo = true;
    // Drops the state changes sent while starting and loading, so the count at the end belongs to
    // the failed show.
    over->Clear();
    SDKManager::ShowRewardVideo(kPlacement);
    Step(3);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(Outcomes().empty()) << "no outcome, as on a phone whose video does not show";
    EXPECT_FALSE(SingleEntry::clickedVideo);
    EXPECT_GE(over->Count(MessageDefine::Msg_VideoStateChange), 1u);
}

}  // namespace
}  // namespace game
