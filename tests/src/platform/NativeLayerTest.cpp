/*
 * Tests the seam between game code and the native platform in both directions. Calls go out
 * through NativeLayer::CallStatic and return a string at once; callbacks go through SendToBridge,
 * wait for a later frame and then reach a receiver on the "sdkmanager" object on the main thread.
 * The fake layer scripts both answers and callbacks, and BridgeRecorder notes the text, frame and
 * thread of what arrives. Fakes replace the process-wide layer while they live.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/platform/bridge/DesktopNativeLayer.h"
#include "src/platform/bridge/NativeLayer.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/PlatformServices.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeNativeLayer.h"
#include "tests/support/PlatformFakes.h"

namespace game {
namespace {

using testing_support::BridgeRecorder;
using testing_support::NativeCallback;

class NativeLayerTest : public testing_support::EngineTest {
protected:
    // Most tests hold their fakes as locals, so the desktop services are put back here before the
    // engine is torn down, whichever way a test ended.
    void TearDown() override {
        PlatformServices::ResetToDesktop();
        EngineTest::TearDown();
    }
};

// Calls the native layer from its Update in the frame it is told, as game code would.
class Caller : public engine::Component {
public:
    Caller(long long frame, std::string method) : frame_(frame), method_(std::move(method)) {}
    void Update() override {
        // Comparing for equality makes the call happen in one frame only. The answer is kept
        // because it returns directly, unlike the callbacks.
        if (engine::Time::FrameCount() == frame_)
            answer = NativeLayer::Instance().CallStatic(method_, {"a", "b"});
    }
    std::string answer;

private:
    long long frame_;
    std::string method_;
};

// Queued answers are used up first, in order, and then the fixed answer takes over: FR, IT, DE. A
// handler works out its answer from the arguments of the call.
TEST_F(NativeLayerTest, FakeRecordsCallsAndAnswersQueuedThenFixedThenHandler) {
    testing_support::PlatformFakes fakes;
    fakes.native.SetAnswer(native::kGetCountry, "DE");
    fakes.native.QueueAnswers(native::kGetCountry, {"FR", "IT"});
    NativeLayer& layer = NativeLayer::Instance();
    EXPECT_EQ(layer.CallStatic(native::kGetCountry, {}), "FR");
    EXPECT_EQ(layer.CallStatic(native::kGetCountry, {}), "IT");
    EXPECT_EQ(layer.CallStatic(native::kGetCountry, {}), "DE");
    EXPECT_EQ(layer.CallStatic("NotScripted", {"x"}), "");
    fakes.native.SetHandler(native::kSwitchState, [](const std::vector<std::string>& args) {
        return args.at(0) == "wechat" ? "1" : "0";
    });
    EXPECT_EQ(layer.CallStatic(native::kSwitchState, {"wechat"}), "1");
    EXPECT_EQ(layer.CallStatic(native::kSwitchState, {"kefu"}), "0");

    // Three country calls, one unscripted call and two switch calls make six. The unscripted one
    // is recorded as well, at index 3 in call order.
    ASSERT_EQ(fakes.native.Calls().size(), 6u);
    EXPECT_EQ(fakes.native.Calls()[3].method, "NotScripted");
    EXPECT_EQ(fakes.native.Calls()[3].args, std::vector<std::string>{"x"});
    EXPECT_EQ(fakes.native.CallCount(native::kGetCountry), 3u);
    auto switches = fakes.native.CallsTo(native::kSwitchState);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[1].args, std::vector<std::string>{"kefu"});
}

TEST_F(NativeLayerTest, ScriptedCallbackReachesTheBridgeOnTheMainThreadInTheNextFrame) {
    testing_support::PlatformFakes fakes;
    fakes.native.SetAnswer(native::kLoginKesTa, "ignored");
    fakes.native.SetReplies(native::kLoginKesTa,
                            {{native::kOnGetKestaId, "k-42"}, {native::kKestaLoginResult, "true"}});
    BridgeRecorder* bridge = BridgeRecorder::Create({native::kOnGetKestaId, native::kKestaLoginResult});
    auto* caller = engine::GameObject::Create("caller")->AddComponent<Caller>(3, native::kLoginKesTa);

    // The caller acts in frame 3, the last of these steps, so its direct answer is there while the
    // two callbacks are still waiting for frame 4.
    Step(3);
    EXPECT_EQ(caller->answer, "ignored");
    EXPECT_TRUE(bridge->Deliveries().empty()) << "a callback must not arrive in the frame of its call";
    Step(1);
    ASSERT_EQ(bridge->Deliveries().size(), 2u);
    EXPECT_EQ(bridge->Names(), (std::vector<std::string>{native::kOnGetKestaId, native::kKestaLoginResult}));
    EXPECT_EQ(bridge->Deliveries()[0].text, "k-42");
    EXPECT_EQ(bridge->Deliveries()[1].text, "true");
    for (const auto& d : bridge->Deliveries()) {
        EXPECT_EQ(d.frame, 4);
        EXPECT_EQ(d.thread, std::this_thread::get_id());
    }
    Step(2);
    EXPECT_EQ(bridge->Deliveries().size(), 2u) << "each callback is delivered once";
}

TEST_F(NativeLayerTest, CallbackFromAnotherThreadArrivesOnTheMainThread) {
    BridgeRecorder* bridge = BridgeRecorder::Create({native::kOnGetSignalId});
    std::thread worker([] { NativeLayer::SendToBridge(native::kOnGetSignalId, "player-7"); });
    // Joining before the step makes sure the callback is already waiting when the frame runs, so
    // the test does not depend on thread timing.
    worker.join();
    Step(1);
    ASSERT_EQ(bridge->Deliveries().size(), 1u);
    EXPECT_EQ(bridge->Deliveries()[0].text, "player-7");
    // The thread that steps the engine is the main thread here, so the delivery must carry this
    // thread's id and not the worker's.
    EXPECT_EQ(bridge->Deliveries()[0].thread, std::this_thread::get_id());
}

TEST_F(NativeLayerTest, UndeliverableCallbacksAreDroppedWithAWarning) {
    // No bridge has been created yet, so there is no object to receive this one.
    NativeLayer::SendToBridge(native::kOnPayFailed, "sku");
    Step(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no active object \"sdkmanager\""));

    BridgeRecorder* bridge = BridgeRecorder::Create({native::kOnPayFailed});
    NativeLayer::SendToBridge("OnNobodyBindsThis", "x");
    // The receiver is switched off after the first send and before the second, and both are still
    // undelivered. The receiver is looked up at delivery, so its state in that frame is what
    // counts.
    bridge->SetEnabled(false);
    NativeLayer::SendToBridge(native::kOnPayFailed, "sku");
    Step(1);
    EXPECT_TRUE(bridge->Deliveries().empty()) << "a disabled receiver takes no callback";
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "OnNobodyBindsThis dropped: nothing on \"sdkmanager\""));
}

TEST_F(NativeLayerTest, ResettingTheSeamBringsBackTheDesktopLayer) {
    {
        // The inner scope ends the life of the fakes, and leaving it is what restores the desktop
        // layer. The casts tell the layers apart by their type.
        testing_support::PlatformFakes fakes;
        EXPECT_EQ(dynamic_cast<DesktopNativeLayer*>(&NativeLayer::Instance()), nullptr);
    }
    EXPECT_NE(dynamic_cast<DesktopNativeLayer*>(&NativeLayer::Instance()), nullptr);
}

}  // namespace
}  // namespace game
