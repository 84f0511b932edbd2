/*
 * Presses the buttons of the lobby bar over a loopback server and checks what each press leads to:
 * a profile, a shop page, a login, a dialog or nothing. Most tests open the bar, set static flags,
 * cached data or server replies, click, and then read windows, recorded messages and requests. The
 * table-driven ones that need a new bar close all windows between cases, because the flags and
 * caches outlive a window. Replies come from other threads, so results that depend on them are
 * waited for with the fixture's helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/LobbyWindow.h"
#include "src/home/login/LoginWindow.h"
#include "src/home/profile/ProfileWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shop/store/CoinShopWindow.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

class LobbyWindowTest : public lobby_test::LobbyTest {
protected:
    // Null when the bar did not enter in time or is of another type, so callers assert on it
    // before using it.
    LobbyWindow* OpenBar() {
        if (!Open(UIWindowName::Top)) return nullptr;
        return dynamic_cast<LobbyWindow*>(ui().GetWindow(UIWindowName::Top));
    }
    engine::GameObject* Bar() { return Root(UIWindowName::Top); }
    // The part must exist and carry an Image; nothing here checks for null.
    bool Grey(const char* part) { return Bar()->FindChild(part)->GetComponent<engine::Image>()->Grey(); }
    // Looks at this moment only, and only for the two common dialogs. A test that expects none has
    // to give a late one some frames to appear first.
    bool AnyDialog() {
        return Showing(UIWindowName::TipsDoubleButton) || Showing(UIWindowName::TipsSingleButton);
    }
};

TEST_F(LobbyWindowTest, ClosedGateSilencesHeadAndShopsWhileTheOtherButtonsWork) {
    // Set before the bar opens: extendBtn is pressed further down, and the promotion test shows it
    // hidden while the pictures are not in.
    DataCache::Instance().isLoadPlayOver = true;
    LobbyWindow* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    LobbyWindow::canTouch = false;
    // Serves as a marker: a shortcut that got through would turn it into Coin or Cash.
    CoinShopWindow::gotoPage = ShopPageEnum::Normal;
    // With the gate open the shortcuts behave differently when logged out, where they ask for a
    // login, so the closed gate must silence both states.
    for (bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        HttpNetWork::isLogin = loggedIn;
        BusRecorder bus(
            {MessageDefine::PLAY_EFFECT, MessageDefine::Msg_HomeShowPage, MessageDefine::Msg_ReLogin});
        for (const char* part : {"headBtn", "addCoin", "addCash"})
            ASSERT_TRUE(UiDriver::Click(Bar(), part)) << part;
        // A dialog or the waiting window could come some frames after the press, so time passes
        // before their absence is checked.
        FrameDriver::RunFor(0.5f);
        EXPECT_FALSE(AnyDialog());
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        EXPECT_TRUE(bus.Empty()) << "no sound, no shop, no login";
        EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Normal);
    }
    // Covers both rounds: an accepted press on the head would have asked for career/info.
    EXPECT_TRUE(server.Requests().empty());

    BusRecorder relogin({MessageDefine::Msg_ReLogin});
    // The gate is still closed and the player still logged out from the last round; the login
    // button must answer all the same.
    ASSERT_TRUE(UiDriver::Click(Bar(), "btnLogin"));
    EXPECT_EQ(relogin.Count(), 1u);
    ASSERT_TRUE(UiDriver::Click(Bar(), "btnFB"));
    EXPECT_EQ(fakes->social.loginCalls, (std::vector<std::vector<std::string>>{{"public_profile"}}));
    ASSERT_TRUE(UiDriver::Click(Bar(), "extendBtn"));
    bar->OnClickEmail();  // the promotion window is over the bar by now
    EXPECT_EQ(fakes->analytics.designEvents, std::vector<std::string>{"click_inbox"});
    // Both must be on screen at once: opening the inbox does not close the promotion window.
    EXPECT_TRUE(
        FrameDriver::RunUntil([] { return Showing(UIWindowName::Email) && Showing(UIWindowName::Extend); }));
}

TEST_F(LobbyWindowTest, CareerTransportErrorsRetryTwiceSilentlyThenOfferRetry) {
    // This reply stays until it is replaced, so the repeated attempts fail like the first one.
    server.SetReply("career/info", Reply::Status(500));
    LobbyWindow* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(UiDriver::Click(Bar(), "headBtn"));
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    // Reading the text also waits for the question, so the counts below are taken after the last
    // attempt: one press plus two silent repeats makes three.
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/contentTxt").empty(), false);
    EXPECT_EQ(server.RequestsTo("career/info").size(), 3u) << "one press, three attempts";
    // Back at zero while the question is open, so a Retry starts with its full number of attempts.
    EXPECT_EQ(bar->TryTime(), 0);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    engine::GameObject* tips = Root(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Retry");
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Cancel");

    // The good reply is in place before Retry is pressed, so one more request is enough: three
    // before, four after.
    server.SetReply("career/info", Reply::Ok({{"record", "1-0"}}));
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/leftButton"));
    ASSERT_TRUE(Settle([] { return Showing(UIWindowName::Profile); })) << "Retry presses the head again";
    EXPECT_EQ(server.RequestsTo("career/info").size(), 4u);
}

TEST_F(LobbyWindowTest, NetworkDownAsksForALoginAndKeepsTheRetryCount) {
    // The first failure leads to a silent repeat, and the delay of the second answer leaves time
    // to cut the network while that repeat is still out.
    server.QueueReplies("career/info", {Reply::Status(500), Reply::Status(500).After(600)});
    LobbyWindow* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(UiDriver::Click(Bar(), "headBtn"));
    ASSERT_TRUE(Settle([this] { return server.RequestsTo("career/info").size() == 2; }));
    HttpNetWork::isConnect = false;
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), "Lose connection,please login!");
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsSingleButton), "Bg/Button/ButtonTxt"), "Continue");
    // One failure was counted before the network went down; the second changes nothing and, as the
    // next check shows, starts no third attempt.
    EXPECT_EQ(bar->TryTime(), 1) << "kept while the network is down";
    EXPECT_EQ(server.RequestsTo("career/info").size(), 2u);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    BusRecorder relogin({MessageDefine::Msg_ReLogin});
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
    // The message need not come with the press itself, so frames run until it does.
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return relogin.Count() == 1; }));
}

TEST_F(LobbyWindowTest, CareerReplyOpensTheOwnProfileOnlyOn200) {
    struct Case {
        const char* reply;
        bool homeShown;
        bool opens;
    };
    // The first two cases have the same reply and differ only in whether Home lies underneath; the
    // third is a refusal without data.
    const Case cases[] = {
        {R"({"code":"200","success":"true","data":{"record":"4-2","cost_cash":80}})", true, true},
        {R"({"code":"200","success":"true","data":{"record":"4-2","cost_cash":80}})", false, true},
        {R"({"code":"9","success":"false"})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reply) + (c.homeShown ? " over Home" : ""));
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // Emptied so that a career left by the previous case cannot pass for this one's reply.
        DataCache::Instance().careerData.reset();
        // Starts at the opposite of what is expected, so the later check passes only if opening
        // the profile really writes the flag.
        ProfileWindow::IsOnHome = !c.homeShown;
        if (c.homeShown) {
            ASSERT_TRUE(Open(UIWindowName::Home));
        }
        ASSERT_NE(OpenBar(), nullptr);
        server.SetReply("career/info", Reply::Json(c.reply));
        ASSERT_TRUE(UiDriver::Click(Bar(), "headBtn"));
        if (!c.opens) {
            EXPECT_FALSE(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt").empty());
            EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsSingleButton), "Bg/Button/ButtonTxt"),
                      "Continue");
            EXPECT_FALSE(Showing(UIWindowName::Profile));
            // A refusal must leave the cache empty as well as the profile closed.
            EXPECT_FALSE(DataCache::Instance().careerData);
            continue;
        }
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::Profile); }));
        ASSERT_TRUE(DataCache::Instance().careerData);
        EXPECT_EQ(DataCache::Instance().careerData->record, "4-2");
        EXPECT_EQ(DataCache::Instance().careerData->cost_cash, 80);
        EXPECT_EQ(ProfileWindow::IsOnHome, c.homeShown);
        auto* profile = dynamic_cast<ProfileWindow*>(ui().GetWindow(UIWindowName::Profile));
        ASSERT_NE(profile, nullptr);
        EXPECT_TRUE(profile->IsSelf);
        EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::Profile), "Bg/CareerPanel/recordTxt"), "4-2");
    }
}

TEST_F(LobbyWindowTest, InboxDotCountsCachedMailsElseTheLoginCount) {
    struct Case {
        std::vector<bool> mailsRead;  // empty with `cached`: an empty inbox
        bool cached;
        int unreadEmails;
        const char* shown;  // null: hidden
    };
    // A cached inbox wins over the login count: two unread mails show "2" although the login said
    // 7, and two read ones hide the dot although it said 4. Without a cache the login count is
    // shown only when above zero, so -3 hides the dot like 0.
    const Case cases[] = {
        {{false, true, false}, true, 7, "2"},
        {{true, true}, true, 4, nullptr},
        {{}, false, 5, "5"},
        {{}, false, 0, nullptr},
        {{}, false, -3, nullptr},
    };
    // One bar serves all the cases; the dot has to follow the message without the bar being opened
    // again.
    ASSERT_NE(OpenBar(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unread " << c.unreadEmails << (c.cached ? ", cached" : ""));
        DataCache& cache = DataCache::Instance();
        cache.unreadEmails = c.unreadEmails;
        cache.inboxData.reset();
        if (c.cached) {
            // Creates the inbox even when it gets no mails, which is different from having no
            // cached inbox at all.
            cache.inboxData.emplace();
            for (bool read : c.mailsRead) {
                EmailCellData mail;
                mail.have_read = read;
                cache.inboxData->list.push_back(mail);
            }
        }
        // The checks follow without a frame in between, so the dot must be updated within this
        // call.
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpdateInboxDot);
        EXPECT_EQ(ActiveAt(Bar(), "InboxDot"), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(UiDriver::ReadText(Bar(), "InboxDot/Text"), c.shown);
        }
    }
}

TEST_F(LobbyWindowTest, ShopShortcutsByLogin) {
    struct Case {
        const char* button;
        bool loggedIn;
        ShopPageEnum page;  // Normal: untouched
    };
    const Case cases[] = {
        {"addCoin", true, ShopPageEnum::Coin},
        {"addCash", true, ShopPageEnum::Cash},
        {"addCoin", false, ShopPageEnum::Normal},
        {"addCash", false, ShopPageEnum::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.loggedIn ? " logged in" : " logged out"));
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // Set before the bar opens, because the grey state is read right after the opening.
        HttpNetWork::isLogin = c.loggedIn;
        CoinShopWindow::gotoPage = ShopPageEnum::Normal;
        ASSERT_NE(OpenBar(), nullptr);
        // Grey is only a look: the press below still gets an answer when logged out, namely the
        // login question.
        EXPECT_EQ(Grey("addCoin"), !c.loggedIn);
        EXPECT_EQ(Grey("addCash"), !c.loggedIn);
        // Created once the bar is open, so the list holds only what the press sends.
        BusRecorder bus({MessageDefine::PLAY_EFFECT, MessageDefine::Msg_HomeShowPage});
        ASSERT_TRUE(UiDriver::Click(Bar(), c.button));
        EXPECT_EQ(CoinShopWindow::gotoPage, c.page);
        if (c.loggedIn) {
            // The order counts: first the sound, then the page change.
            EXPECT_EQ(bus.Names(), (std::vector<std::string>{"PLAY_EFFECT", "Msg_HomeShowPage"}));
            ASSERT_EQ(bus.Values<MicData>("PLAY_EFFECT").size(), 1u);
            EXPECT_EQ(bus.Values<MicData>("PLAY_EFFECT")[0].path, "go_shop");
            EXPECT_EQ(bus.Values<HomePageEnum>("Msg_HomeShowPage"),
                      std::vector<HomePageEnum>{HomePageEnum::Shop});
            EXPECT_FALSE(AnyDialog());
        } else {
            // Logged out, the press makes no sound and leaves the page alone; it asks for a login
            // instead.
            EXPECT_TRUE(bus.Empty());
            EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/contentTxt"),
                      "Lose connection,please login!");
            EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton/leftButtonTxt"),
                      "Login");
        }
    }
}

TEST_F(LobbyWindowTest, PlayWaitsForThePromotionPictures) {
    ASSERT_NE(OpenBar(), nullptr);
    EXPECT_FALSE(ActiveAt(Bar(), "extendBtn"));
    LobbyWindow* bar = dynamic_cast<LobbyWindow*>(ui().GetWindow(UIWindowName::Top));
    // The button is hidden at this point, so its handler is called directly to show that it holds
    // back too.
    bar->OnClickPlay();
    FrameDriver::RunFor(0.3f);
    EXPECT_FALSE(Showing(UIWindowName::Extend));
    // The arrival of the pictures shows the button on the bar already open.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlayAdsLoadOver);
    EXPECT_TRUE(ActiveAt(Bar(), "extendBtn"));
}

TEST_F(LobbyWindowTest, SocialLoginFromTheBar) {
    struct Case {
        SocialLoginResult result;
        LoginType before;
        bool loggedIn;
    };
    // In order: cancelled, failed with an error, finished without a user id, and finished with
    // one. Only the last counts as a login. Each `before` differs from the type expected
    // afterwards, so a press that changed nothing would be noticed.
    const Case cases[] = {
        {{"", true, ""}, LoginType::LoginFacebook, false},
        {{"network down", false, ""}, LoginType::LoginWechat, false},
        {{"", false, ""}, LoginType::LoginFacebook, false},
        {{"", false, "4242"}, LoginType::LoginCustom, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.error + (c.result.cancelled ? "cancelled" : "") + c.result.userId);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ASSERT_NE(OpenBar(), nullptr);
        DataCache::Instance().loginType = c.before;
        // Emptied first, as the wait below takes a filled id as the sign of success.
        UserData::GetInstance().facebook_id.clear();
        // Must be queued before the click, which asks for the login.
        fakes->social.QueueLoginResults({c.result});
        ASSERT_TRUE(UiDriver::Click(Bar(), "btnFB"));
        if (c.loggedIn) {
            // Read before the login window, whose entry starts its own login, takes over.
            ASSERT_TRUE(FrameDriver::RunUntil([] { return !UserData::GetInstance().facebook_id.empty(); }));
            EXPECT_EQ(DataCache::Instance().loginType, LoginType::LoginFacebook);
        }
        FrameDriver::Step(3);
        if (!c.loggedIn) {
            // Whatever type was set before, an unsuccessful attempt ends at LoginCustom, with the
            // bar still showing and no dialog.
            EXPECT_EQ(DataCache::Instance().loginType, LoginType::LoginCustom);
            EXPECT_TRUE(Showing(UIWindowName::Top));
            EXPECT_FALSE(Showing(UIWindowName::Login));
            EXPECT_FALSE(AnyDialog());
            continue;
        }
        EXPECT_EQ(UserData::GetInstance().facebook_id, "4242");
        EXPECT_EQ(fakes->social.heldUserId, "4242");
        EXPECT_FALSE(Showing(UIWindowName::Top));
        auto* login = dynamic_cast<LoginWindow*>(ui().GetWindow(UIWindowName::Login));
        ASSERT_NE(login, nullptr);
        // After a successful login the window must be set to go on by itself, without another
        // press by the player.
        EXPECT_TRUE(login->AutoLog);
    }
}

}  // namespace
}  // namespace game
