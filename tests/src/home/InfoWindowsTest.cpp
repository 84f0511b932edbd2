/*
 * Drives the About, SpecialThanks and Credits windows through clicks, taps and simulated frames,
 * then checks what reaches the fake native layer and the message bus. The tests set the channel,
 * native answer or login flag before the action that reads it, and step frames afterwards because
 * dialogs and windows finish their work over time. Whether a window instance is kept or rebuilt
 * matters throughout: the WeChat entry and the Credits tap trigger are both per-instance state.
 * Loops that need a clean start therefore close all windows before each pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::NativeCall;
using testing_support::UiDriver;

class InfoWindowsTest : public lobby_test::LobbyTest {
protected:
    static void SetChannel(AppChannel channel) { GameData::GetInstance().projectConfig.Channel = channel; }
    // Gives the arguments of the latest call only. With no call it returns an empty list, so a
    // comparison fails normally instead of calling back() on an empty vector.
    std::vector<std::string> ArgsOf(const char* method) const {
        std::vector<NativeCall> calls = fakes->native.CallsTo(method);
        return calls.empty() ? std::vector<std::string>{} : calls.back().args;
    }
};

TEST_F(InfoWindowsTest, AboutCallsTheNativeLayerOnlyOnThePartnerChannel) {
    struct Case {
        AppChannel channel;
        const char* wechatSwitch;
        bool wechatShown;
        size_t calls;
    };
    // The switch answer matters only on KESTA: "0" hides the entry there, while GooglePlay shows
    // it despite the same "0". The last column is the expected count for each native action, so
    // GooglePlay buttons can be clicked but reach nothing native.
    const Case cases[] = {
        {AppChannel::KESTA, "1", true, 1},
        {AppChannel::KESTA, "0", false, 1},
        {AppChannel::GooglePlay, "0", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AppChannelName(c.channel)) + " wechat " + c.wechatSwitch);
        // The entry is decided once per instance, so each case needs a new window. Otherwise the
        // second case would still show the entry that the first one enabled.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        SetChannel(c.channel);
        // Clearing here makes the counts below belong to this case alone; the answer must be in
        // place before the window opens and asks for it.
        fakes->native.ClearRecords();
        fakes->native.SetAnswer(native::kSwitchState, c.wechatSwitch);
        ASSERT_TRUE(Open(UIWindowName::About));
        engine::GameObject* about = Root(UIWindowName::About);
        EXPECT_EQ(ActiveAt(about, "Bg/Wechat"), c.wechatShown);
        ASSERT_TRUE(UiDriver::Click(about, "Bg/phoneNumber"));
        ASSERT_TRUE(UiDriver::Click(about, "Bg/email"));
        EXPECT_EQ(fakes->native.CallCount(native::kCallPhone), c.calls);
        EXPECT_EQ(fakes->native.CallCount(native::kGotoEmail), c.calls);
        if (c.calls) {
            EXPECT_EQ(ArgsOf(native::kCallPhone), std::vector<std::string>{"+1-555-0100"});
            EXPECT_EQ(ArgsOf(native::kGotoEmail), std::vector<std::string>{"support@example.com"});
        }
        // A hidden entry has no button to press, so the KESTA "0" case ends here.
        if (!c.wechatShown) continue;
        ASSERT_TRUE(UiDriver::Click(about, "Bg/Wechat/btnWechat"));
        // The dialog appears on both channels, but the copy and the later jump to WeChat happen
        // only where native calls are expected.
        EXPECT_EQ(fakes->native.CallCount(native::kCopyWechatString), c.calls);
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::TipsDoubleButton); }));
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
        ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsDoubleButton); }));
        // The dialog's action runs once it has exited.
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return fakes->native.CallCount(native::kGotoWechat) == c.calls; }));
    }
}

TEST_F(InfoWindowsTest, AboutDecidesTheWechatEntryOncePerInstanceAndShowsItsDialogsAsWritten) {
    SetChannel(AppChannel::KESTA);
    fakes->native.SetAnswer(native::kSwitchState, "1");
    ASSERT_TRUE(Open(UIWindowName::About));
    EXPECT_EQ(ArgsOf(native::kSwitchState), std::vector<std::string>{"wechat"});
    ui().Close(UIWindowName::About, false, false);
    FrameDriver::Step(2);
    // Closing above kept the instance. If reopening asked again, this "0" would hide the entry and
    // raise the query count to 2.
    fakes->native.SetAnswer(native::kSwitchState, "0");
    ASSERT_TRUE(Open(UIWindowName::About));
    engine::GameObject* about = Root(UIWindowName::About);
    EXPECT_TRUE(ActiveAt(about, "Bg/Wechat")) << "the cached instance does not ask again";
    EXPECT_EQ(fakes->native.CallCount(native::kSwitchState), 1u);

    ASSERT_TRUE(UiDriver::Click(about, "Bg/Wechat/btnWechat"));
    EXPECT_EQ(ArgsOf(native::kCopyWechatString), std::vector<std::string>{"archery_service"});
    engine::GameObject* tips = nullptr;
    ASSERT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/contentTxt"),
              "微信号已经成功复制，请前往微信搜索并关注！");
    tips = Root(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "稍后前往");
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "前往关注");
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsDoubleButton); }));
    // A dialog action runs only after the dialog has exited, so the wait gives a late jump time to
    // show up before zero is checked.
    FrameDriver::RunFor(1.5f);
    EXPECT_EQ(fakes->native.CallCount(native::kGotoWechat), 0u) << "later only closes";

    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_NoWechat);
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), "检测到您没有安装微信，请安装后再使用！");
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsSingleButton), "Bg/Button/ButtonTxt"), "确定");
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsSingleButton); }));

    // The closed window stays cached, so this shows that listening depends on being shown, not on
    // the instance existing.
    ui().Close(UIWindowName::About, false, false);
    FrameDriver::Step(2);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_NoWechat);
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton)) << "heard only while shown";
}

TEST_F(InfoWindowsTest, ThanksOpensTheFormOnlyWhenLoggedIn) {
    for (bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        HttpNetWork::isLogin = loggedIn;
        ASSERT_TRUE(Open(UIWindowName::SpecialThanks));
        // Created after the window opens and before the click, so it counts only messages sent
        // from this point on.
        BusRecorder relogin({MessageDefine::Msg_ReLogin});
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::SpecialThanks), "Bg/btnContact"));
        if (loggedIn) {
            EXPECT_TRUE(Settle([] { return Entered(UIWindowName::Contact); }));
            continue;
        }
        EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/contentTxt"), "Lose connection,please login!");
        engine::GameObject* tips = Root(UIWindowName::TipsDoubleButton);
        EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Login");
        EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Cancel");
        EXPECT_FALSE(Showing(UIWindowName::Contact));
        // Here the left button carries the action, unlike the WeChat dialog, where the right one
        // does.
        ASSERT_TRUE(UiDriver::Click(tips, "Bg/leftButton"));
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return relogin.Count() == 1; }));
    }
}

class CreditsTest : public InfoWindowsTest {
protected:
    // Needs the Credits root to exist already, since nothing here checks for null.
    static float ColumnY() {
        return Root(UIWindowName::Credits)->FindChild("root")->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    }
};

TEST_F(CreditsTest, TheColumnScrollsForThirtySecondsThenTheLobbyMusicReturns) {
    BusRecorder music({MessageDefine::PLAY_LobbyBGM});
    // Show is used with explicit waits so that the music message can be checked on the first
    // frame, before the window has finished entering.
    ui().Show(UIWindowName::Credits);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Root(UIWindowName::Credits) != nullptr; }));
    FrameDriver::Step();
    ASSERT_EQ(music.Values<MicData>().size(), 1u) << "from its first frame";
    EXPECT_EQ(music.Values<MicData>()[0].path, "credits");
    EXPECT_TRUE(music.Values<MicData>()[0].loop);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::Credits); }));
    const float h = static_cast<float>(engine::Screen::Height());
    EXPECT_NEAR(ColumnY(), -h / 2, 40);
    FrameDriver::RunFor(15);
    // The path runs from -h/2 to h/2 + 3434, so the height cancels out and the midpoint is 1717.
    // With h = 1920 the column goes from -960 to 4394 and is halfway after 15 of the 30 seconds.
    EXPECT_NEAR(ColumnY(), (-h / 2 + h / 2 + 3434) / 2, 60) << "linear";
    EXPECT_TRUE(Showing(UIWindowName::Credits));
    // Brings the total to 30.2 seconds, just past the end of the scroll.
    FrameDriver::RunFor(15.2f);
    EXPECT_FALSE(Showing(UIWindowName::Credits)) << "it closes itself";
    FrameDriver::RunFor(0.5f);
    ASSERT_EQ(music.Values<MicData>().size(), 2u);
    EXPECT_EQ(music.Values<MicData>()[1].path, "lobby_bgm");
    EXPECT_TRUE(music.Values<MicData>()[1].loop);
    EXPECT_NE(ui().GetWindow(UIWindowName::Credits), nullptr) << "kept in the cache";
}

TEST_F(CreditsTest, OneTapOrTheBackKeyEndsIt) {
    for (bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "tap" : "back");
        // Also clears the window that the tap pass leaves open, and gives the back-key pass a new
        // instance.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        BusRecorder music({MessageDefine::PLAY_LobbyBGM});
        ASSERT_TRUE(Open(UIWindowName::Credits));
        // Two seconds is far short of the thirty-second scroll, so the close that follows comes
        // from the input and not from the timer.
        FrameDriver::RunFor(2);
        if (tap) {
            UiDriver::TapAt({540, 960});
            FrameDriver::Step();
        } else {
            Back();
        }
        ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::Credits); }));
        FrameDriver::RunFor(0.5f);
        // One message starts the credits track and the second restores the lobby track.
        EXPECT_EQ(music.Count(), 2u);
        EXPECT_EQ(music.Last<MicData>()->path, "lobby_bgm");
        if (!tap) continue;
        // The cached instance comes back: the tap trigger is spent, the back key still ends it.
        ASSERT_TRUE(Open(UIWindowName::Credits));
        UiDriver::TapAt({540, 960});
        FrameDriver::RunFor(0.5f);
        EXPECT_TRUE(Showing(UIWindowName::Credits)) << "later taps do nothing";
    }
}

}  // namespace
}  // namespace game
