/*
 * Opens the settings window on fake platform services and checks what its controls show, store and
 * send. A tap goes through the window to SoundManager, the login code or the native bridge, and
 * the cases read the result from stored settings, UserData and the call lists of the fakes.
 * Visibility depends on the channel, a native answer and the held social login, which is read when
 * the window is laid out. A case therefore sets these first and then opens or reopens the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/store/RecordFile.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/home/settings/SettingWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/lists/SwapToggle.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// Shared steps for the settings cases. The static helpers look the panel up again on every call,
// so they stay valid after Reopen has replaced the window.
class SettingWindowTest : public lobby_test::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::AudioClips::Register("music/all", 0.2);
        sound = SoundManager::GetInstance();
        // The share case expects exactly this link back, both from the social share and from the
        // native one.
        UserData::GetInstance().normal_deeplink = "https://play.example.com/invite/me";
        Statistics::forceEvent = true;
        Statistics::IsSupportFirebase();
        FrameDriver::Step(2);
    }
    bool OpenSettings() { return Open(UIWindowName::Setting); }
    // With fresh false the cached window is shown again; with true it is dropped and a new one is
    // built. The assertion leaves just this helper when it fails, so the calling case records the
    // failure and carries on.
    void Reopen(bool fresh) {
        ui().CloseAllWindow(false, fresh);
        FrameDriver::Step(2);
        ASSERT_TRUE(OpenSettings());
    }
    static engine::GameObject* Panel() { return Root(UIWindowName::Setting)->FindChild("Bg/childPanel"); }
    static bool Shown(const char* part) { return ActiveAt(Panel(), part); }
    static bool Tap(const char* part) { return UiDriver::Click(Panel(), part); }
    static SwapToggle* Switch(const char* part) { return Panel()->FindChild(part)->GetComponent<SwapToggle>(); }
    // The click sound may be played in either of two ways, so both are added up. The result is a
    // running total, which is why the cases expect growing numbers.
    static size_t Clicks() {
        return engine::Audio::CountCalls("oneshot", "music/all") + engine::Audio::CountCalls("play", "music/all");
    }
    // Gives -1 for a key that was never written, which keeps it apart from a stored 0 for off and
    // 1 for on.
    static int Stored(const char* key) { return engine::Settings::Instance().GetInt(key, -1); }
    // Attribution events are recorded as tokens, so the role is translated first. Design events,
    // counted below, are compared by their plain name.
    size_t Events(const char* role) const {
        size_t n = 0;
        for (const std::string& e : fakes->attribution.events) n += e == Statistics::EventToken(role);
        return n;
    }
    size_t Design(const char* name) const {
        size_t n = 0;
        for (const std::string& e : fakes->analytics.designEvents) n += e == name;
        return n;
    }

    SoundManager* sound = nullptr;
};

// Each control has its own condition. The channel picks between the CD key and the fan page, the
// native answer "1" shows the about button on KESTA but not on GooglePlay, and a held login swaps
// the login button for the two shares on GooglePlay while KESTA shows none of the three.
TEST_F(SettingWindowTest, TheControlsFollowTheChannelAndTheHeldLogin) {
    struct Case {
        AppChannel channel;
        const char* kefu;
        bool held;
        bool cdKey, fans, about, log, fbShare, normalShare;
    };
    const Case cases[] = {
        {AppChannel::KESTA, "1", true, true, false, true, false, false, false},
        {AppChannel::KESTA, "0", false, true, false, false, false, false, false},
        {AppChannel::GooglePlay, "1", true, false, true, false, false, true, true},
        {AppChannel::GooglePlay, "1", false, false, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AppChannelName(c.channel)) + " kefu " + c.kefu + (c.held ? " held" : ""));
        GameData::GetInstance().projectConfig.Channel = c.channel;
        fakes->native.SetAnswer(native::kSwitchState, c.kefu);
        // Any id that is not empty counts as a held login. It is set before the reopening, because
        // the layout is decided there.
        fakes->social.heldUserId = c.held ? "555" : "";
        Reopen(false);  // the cached instance lays itself out again
        EXPECT_EQ(Shown("btnCDKey"), c.cdKey);
        EXPECT_EQ(Shown("btnFansPage"), c.fans);
        EXPECT_EQ(Shown("btnAbout"), c.about);
        EXPECT_EQ(Shown("log"), c.log);
        EXPECT_EQ(Shown("FBshare"), c.fbShare);
        EXPECT_EQ(Shown("Normalshare"), c.normalShare);
        EXPECT_FALSE(Shown("wechatLog"));
        EXPECT_FALSE(Shown("Wechatshare"));
    }
    const std::string version = UiDriver::ReadText(Panel(), "version");
    EXPECT_EQ(version, GameData::GetInstance().GetVersionName());
    // Three dots mean a version of four parts, in the shape of 1.2.3.4.
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 3) << version;
}

// Restoring the switches must not look like a user's change. The click total tells the paths
// apart: 0 after opening, 1 after a tap, still 1 for the cached window, and 2 once a new instance
// turns its switch from on to the stored off.
TEST_F(SettingWindowTest, OpeningChangesNoSettingAndANewInstanceAppliesTheStoredStateOnce) {
    ASSERT_TRUE(OpenSettings());
    EXPECT_EQ(Clicks(), 0u) << "every switch shows the stored state";
    ASSERT_TRUE(Tap("lobbyToggle"));
    EXPECT_EQ(Clicks(), 1u);
    Reopen(false);
    EXPECT_EQ(Clicks(), 1u) << "a cached window opens silently";
    EXPECT_FALSE(Switch("lobbyToggle")->IsOn()) << "it keeps what it showed";
    EXPECT_EQ(Stored(SoundManager::kLobbyKey), 0);

    // Listens from before the new window is built, since the message would be sent during that
    // opening. Restoring the off state must not start the lobby music.
    BusRecorder lobby({MessageDefine::OPEN_LobbyBGM});
    Reopen(true);  // a new instance: its switches start on
    EXPECT_FALSE(Switch("lobbyToggle")->IsOn());
    EXPECT_EQ(Clicks(), 2u) << "the stored state applied once, with the click";
    EXPECT_EQ(Stored(SoundManager::kLobbyKey), 0);
    EXPECT_TRUE(lobby.Empty());
}

// The effect setting is written before the click is decided, so turning effects off is silent and
// turning them on is heard. The total runs 0, 0, 1, 2 over the first four taps and reaches 4 after
// the two in-game ones.
TEST_F(SettingWindowTest, SwitchesStoreTheirStateAndClickWhileEffectsAreOn) {
    ASSERT_TRUE(OpenSettings());
    BusRecorder lobby({MessageDefine::OPEN_LobbyBGM});
    ASSERT_TRUE(Tap("soundToggle"));
    EXPECT_EQ(Stored(SoundManager::kEffectKey), 0);
    EXPECT_EQ(Clicks(), 0u) << "effects off: no click";
    ASSERT_TRUE(Tap("lobbyToggle"));
    EXPECT_EQ(Stored(SoundManager::kLobbyKey), 0);
    EXPECT_EQ(Clicks(), 0u);
    ASSERT_TRUE(Tap("soundToggle"));
    EXPECT_EQ(Stored(SoundManager::kEffectKey), 1);
    EXPECT_EQ(Clicks(), 1u) << "the click comes after enabling";
    ASSERT_TRUE(Tap("lobbyToggle"));
    EXPECT_EQ(Stored(SoundManager::kLobbyKey), 1);
    // Only switching the lobby music on sends the message; the earlier tap that switched it off
    // sent none. The in-game switch leaves this count at 1.
    EXPECT_EQ(lobby.Count(), 1u);
    EXPECT_EQ(Clicks(), 2u);
    ASSERT_TRUE(Tap("ingameToggle"));
    EXPECT_EQ(Stored(SoundManager::kIngameKey), 0);
    ASSERT_TRUE(Tap("ingameToggle"));
    EXPECT_EQ(Stored(SoundManager::kIngameKey), 1);
    EXPECT_EQ(Clicks(), 4u);
    EXPECT_EQ(engine::Audio::CountCalls("play", "music/game_bgm"), 0u) << "in-game music on starts nothing";
    EXPECT_EQ(lobby.Count(), 1u);
}

// A login needs both a server session and an initialized SDK, and each is missing once before the
// table starts. After that, every attempt first ends the held login and then judges the result.
TEST_F(SettingWindowTest, FacebookLoginNeedsTheServerAndTheSdkAndEndsAHeldLoginFirst) {
    ASSERT_TRUE(OpenSettings());
    BusRecorder relogin({MessageDefine::Msg_ReLogin});
    HttpNetWork::isLogin = false;
    fakes->social.initialized = true;
    ASSERT_TRUE(Tap("log"));
    HttpNetWork::isLogin = true;
    fakes->social.initialized = false;
    ASSERT_TRUE(Tap("log"));
    FrameDriver::Step(2);
    EXPECT_TRUE(fakes->social.loginCalls.empty());

    struct Case {
        SocialLoginResult result;
        bool success;
    };
    // The error text "NULL" counts as no error. A cancelled result and a real error both fail
    // although an id is present, and an empty id fails although there is no error.
    const Case cases[] = {
        {{"NULL", false, "777"}, true},
        {{"", true, "777"}, false},
        {{"denied", false, "777"}, false},
        {{"", false, ""}, false},
    };
    fakes->social.initialized = true;
    for (const Case& c : cases) {
        SCOPED_TRACE("error \"" + c.result.error + "\"" + (c.result.cancelled ? " cancelled" : ""));
        fakes->social.heldUserId = "555";
        fakes->social.logOuts = 0;
        relogin.Clear();
        UserData::GetInstance().facebook_id.clear();
        // Starts as a Facebook login, so that LoginCustom after a failed attempt proves the held
        // login was ended and not restored.
        DataCache::Instance().loginType = LoginType::LoginFacebook;
        fakes->social.QueueLoginResults({c.result});
        Reopen(false);
        ASSERT_TRUE(Tap("FBshare")) << "a held login shows the share";
        ui().CloseAllWindow(false, false);
        FrameDriver::Step(2);
        fakes->social.heldUserId = "";  // so the login button shows
        ASSERT_TRUE(OpenSettings());
        // The login button is laid out only while no login is held, so the id is put back after
        // the opening. The tap then finds a login that it has to end first.
        fakes->social.heldUserId = "555";
        ASSERT_TRUE(Tap("log"));
        EXPECT_EQ(fakes->social.logOuts, 1) << "the held login ends first";
        ASSERT_FALSE(fakes->social.loginCalls.empty());
        EXPECT_EQ(fakes->social.loginCalls.back(), std::vector<std::string>{"public_profile"});
        // The queued result is delivered in a later frame, so the outcome can be read only after
        // some steps.
        FrameDriver::Step(3);
        EXPECT_EQ(DataCache::Instance().loginType, c.success ? LoginType::LoginFacebook : LoginType::LoginCustom);
        EXPECT_EQ(UserData::GetInstance().facebook_id, c.success ? "777" : "");
        EXPECT_EQ(relogin.Count(), c.success ? 1u : 0u);
    }
    // Just one of the four results succeeds, and neither the failures nor the two blocked taps may
    // add an event.
    EXPECT_EQ(fakes->analytics.appEvents.size(), 1u) << "Social_ConnectEvent once";
}

// Logging out has to clear the saved record, the ids in memory and the SDK's own login. Anything
// left over could bring the account back at the next start, which the end of the case plays
// through.
TEST_F(SettingWindowTest, LogoutEndsEveryHeldLoginAndTheNextLaunchIsAGuest) {
    DataCache::Instance().loginType = LoginType::LoginFacebook;
    UserData& user = UserData::GetInstance();
    user.facebook_id = "555";
    fakes->social.heldUserId = "555";
    ASSERT_TRUE(user.WriteLoginTypeRecord("LoginFacebook"));
    ASSERT_TRUE(OpenSettings());
    BusRecorder relogin({MessageDefine::Msg_ReLogin});
    ASSERT_TRUE(Tap("logoutBtn"));
    // The fallback text separates a missing file from an emptied one: the record must still exist
    // and hold nothing.
    EXPECT_EQ(RecordFile::ReadText("/LoginType_.txt").value_or("missing"), "");
    EXPECT_EQ(user.facebook_id, "");
    EXPECT_EQ(DataCache::Instance().loginType, LoginType::LoginCustom);
    EXPECT_EQ(relogin.Count(), 1u);
    fakes->social.Relaunch();
    EXPECT_FALSE(fakes->social.IsLoggedIn()) << "the next launch's silent login finds no social login";
    // Reading the emptied record must leave the guest login in place and not bring back the type
    // written at the start.
    user.ReadLoginTypeRecord();
    EXPECT_EQ(DataCache::Instance().loginType, LoginType::LoginCustom);
}

TEST_F(SettingWindowTest, SharesRatingFanPageAndContact) {
    fakes->social.heldUserId = "555";
    ASSERT_TRUE(OpenSettings());
    struct Case {
        ShareResult result;
        size_t completes;
    };
    // The first outcome completes; the second has its flag set and the third carries an error
    // text. The expected total therefore stays at 1 after each of the three taps.
    const Case shares[] = {{{false, "", "p"}, 1}, {{true, "", ""}, 0}, {{false, "fail", ""}, 0}};
    size_t completes = 0;
    for (const Case& c : shares) {
        fakes->social.shareResult = c.result;
        ASSERT_TRUE(Tap("FBshare"));
        FrameDriver::Step(3);
        completes += c.completes;
        EXPECT_EQ(Design("share_complete"), completes);
        EXPECT_EQ(Events("shareComplete"), completes);
    }
    ASSERT_EQ(fakes->social.shares.size(), 3u);
    EXPECT_EQ(fakes->social.shares[0].url, "https://play.example.com/invite/me");
    EXPECT_EQ(fakes->social.shares[0].title, "Become an archer now!");
    ASSERT_TRUE(Tap("Normalshare"));
    ASSERT_EQ(fakes->native.CallsTo(native::kShare).size(), 1u);
    EXPECT_EQ(fakes->native.CallsTo(native::kShare)[0].args,
              (std::vector<std::string>{"https://play.example.com/invite/me", "", ""}));
    // Three social taps and one native tap make four. The share event counts attempts, so the two
    // that did not complete are included.
    EXPECT_EQ(Design("share"), 4u);

    // The second tap must open the rating page again without repeating the first-time event, which
    // the stored flag holds back.
    for (int tap = 1; tap <= 2; ++tap) {
        ASSERT_TRUE(Tap("btnRate"));
        EXPECT_EQ(Stored(PlayerPreferDefine::Rate), 1);
        EXPECT_EQ(Events("rateFirst"), 1u) << "once per device";
        EXPECT_EQ(fakes->native.CallCount(native::kCommentApp), static_cast<size_t>(tap));
    }

    ASSERT_TRUE(Tap("btnFansPage"));
    EXPECT_EQ(Design("FB_button"), 1u);
    EXPECT_EQ(fakes->links.opened, std::vector<std::string>{"https://social.example.com/archery"});

    // Without a server session the contact button offers a login instead of opening its window.
    HttpNetWork::isLogin = false;
    ASSERT_TRUE(Tap("btnContact"));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/contentTxt"), "Lose connection,please login!");
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton/leftButtonTxt"), "Login");
    EXPECT_FALSE(Showing(UIWindowName::Contact));
}

TEST_F(SettingWindowTest, EntriesOpenTheirWindows) {
    // The CD key and about buttons appear only with this channel and answer, so both are set
    // before the first opening.
    GameData::GetInstance().projectConfig.Channel = AppChannel::KESTA;
    fakes->native.SetAnswer(native::kSwitchState, "1");
    struct Case {
        const char* button;
        UIWindowName window;
    };
    const Case cases[] = {
        {"btnLanguage", UIWindowName::Language}, {"btnCDKey", UIWindowName::CDKey},
        {"btnAbout", UIWindowName::About},       {"btnThanks", UIWindowName::SpecialThanks},
        {"btnContact", UIWindowName::Contact},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Closes the window opened by the previous entry and brings the settings back to the front
        // for the next tap.
        Reopen(false);
        ASSERT_TRUE(Tap(c.button));
        // A window needs several frames to enter, so the check waits for it instead of looking
        // once right after the tap.
        EXPECT_TRUE(Settle([&] { return Entered(c.window); }));
    }
}

}  // namespace
}  // namespace game
