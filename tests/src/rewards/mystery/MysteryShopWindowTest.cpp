// The mystery shop window, its boxes tab and its discount cards tab on the loopback server, driven through the layout.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/boxes/opening/OpenBatchBoxWindow.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/rewards/mystery/MysteryShopBoxItem.h"
#include "src/rewards/mystery/MysteryShopBoxWindow.h"
#include "src/rewards/mystery/MysteryShopCardItem.h"
#include "src/rewards/mystery/MysteryShopCardWindow.h"
#include "src/rewards/mystery/MysteryShopWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shop/store/CoinShopWindow.h"
#include "tests/src/rewards/GiftsFixture.h"
#include "tests/src/rewards/mystery/MysteryFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace mystery_test {
namespace {

// ---- The window.

TEST_F(MysteryShopTest, EveryEntryStartsOnTheBoxesTabAndEachTabSwitchDrawsLabelsTitleDotsAndItsEvent) {
    // With these boxes the window opens with a dot on every tab, so the steps below can show which
    // dots go away once a page is seen and which one stays.
    ASSERT_TRUE(OpenShop(State(json::array({Gold(), Bronze(0)}))));
    EXPECT_EQ(Window()->CurrentTab(), 1);
    EXPECT_TRUE(ActiveAt(Shop(), "boxPage"));
    EXPECT_FALSE(ActiveAt(Shop(), "cardPage"));
    EXPECT_EQ(SpriteAt(Shop(), "title"), "mystery/title_box");
    // The label names run against the selection: the selected tab shows its Off text and hides its
    // On text, while an unselected tab shows its On text. The later checks on boxOnTxt rely on
    // this.
    EXPECT_TRUE(ActiveAt(Shop(), "Tabs/boxToggle/boxOffTxt"));
    EXPECT_FALSE(ActiveAt(Shop(), "Tabs/boxToggle/boxOnTxt"));
    EXPECT_TRUE(ActiveAt(Shop(), "Tabs/cardToggle/cardOnTxt"));
    EXPECT_EQ(TabDot("box"), "1");
    EXPECT_EQ(TabDot("card"), "1");
    EXPECT_EQ(TabDot("reward"), "1");
    // Opening on the default tab must log neither event. The two counts are unsigned, so a sum of
    // 0 means both are 0.
    EXPECT_EQ(DesignCount("click_discount_store") + DesignCount("click_career_bonus"), 0u);

    struct Step {
        const char* tab;
        int index;
        const char* title;
        const char* event;
    };
    // The steps run on one open window and in this order, so the second switch starts from the
    // cards tab and not from the boxes. A count of 1 for the event therefore comes from that one
    // click.
    for (const Step& s : {Step{"card", 2, "mystery/title_card", "click_discount_store"},
                          Step{"reward", 3, "mystery/title_bonus", "click_career_bonus"}}) {
        SCOPED_TRACE(s.tab);
        ASSERT_TRUE(UiDriver::Click(Shop(), std::string("Tabs/") + s.tab + "Toggle"));
        FrameDriver::Step(1);
        EXPECT_EQ(Window()->CurrentTab(), s.index);
        EXPECT_TRUE(ActiveAt(Shop(), (std::string(s.tab) + "Page").c_str()));
        EXPECT_FALSE(ActiveAt(Shop(), "boxPage"));
        EXPECT_EQ(SpriteAt(Shop(), "title"), s.title);
        EXPECT_EQ(DesignCount(s.event), 1u);
        EXPECT_EQ(TabDot(s.tab), "") << "seen";
        EXPECT_TRUE(ActiveAt(Shop(), "Tabs/boxToggle/boxOnTxt"));
    }
    EXPECT_EQ(TabDot("box"), "1") << "a box stays to be opened";

    auto& table = engine::LocalizationTable::Instance();
    // The language gets a text of its own before the switch, because the test needs
    // SetCurrentLanguage to succeed. The title is a picture, so it is the sprite name that must
    // change, from title_bonus to title_cn_bonus.
    table.SetTranslation("Back", "Chinese (Traditional)", "Back");
    ASSERT_TRUE(table.SetCurrentLanguage("Chinese (Traditional)"));
    EXPECT_EQ(SpriteAt(Shop(), "title"), "mystery/title_cn_bonus") << "the title follows the language";
    // Going back to English checks the redraw in the other direction, and also keeps the shared
    // table from carrying the other language into what follows.
    ASSERT_TRUE(table.SetCurrentLanguage("English"));
    EXPECT_EQ(SpriteAt(Shop(), "title"), "mystery/title_bonus");

    Back();
    // Leaving by Back brings up two windows, Home and Top, and the checks on Home's page hold only
    // once both have entered.
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::Home) && Entered(UIWindowName::Top); }));
    EXPECT_FALSE(Showing(UIWindowName::MysteryShop));
    EXPECT_TRUE(ActiveAt(Root(UIWindowName::Home), "MatchPage"));

    // The window was left on tab 3, so finding tab 1 here proves that the entry resets it. The
    // toggles, the pages and the title are checked separately, since resetting the index alone
    // would leave the others on the bonus tab.
    ASSERT_TRUE(Open(UIWindowName::MysteryShop));
    EXPECT_EQ(Window()->CurrentTab(), 1) << "the cached window starts again on the boxes";
    EXPECT_TRUE(On("box"));
    EXPECT_FALSE(On("reward"));
    EXPECT_TRUE(ActiveAt(Shop(), "boxPage"));
    EXPECT_FALSE(ActiveAt(Shop(), "rewardPage"));
    EXPECT_EQ(SpriteAt(Shop(), "title"), "mystery/title_box");
}

TEST_F(MysteryShopTest, TheCareerBonusTabIsOfferedOnlyWhileARowIsLeftToClaim) {
    struct Case {
        const char* name;
        std::vector<int> statuses;
        bool shown;
    };
    // A row counts as left while its status is not 2. So {2, 2} hides the tab, {2, 0} shows it
    // because of the row in progress, and an empty list has nothing to offer.
    for (const Case& c : {Case{"no rows", {}, false}, Case{"all claimed", {2, 2}, false},
                          Case{"one in progress", {2, 0}, true}, Case{"one claimable", {1}, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenShop(State(json::array({Bronze(0)}), c.statuses)));
        EXPECT_EQ(ActiveAt(Shop(), "Tabs/rewardToggle"), c.shown);
        // The next case opens the shop on another state, so this window is closed and given two
        // frames to go before that.
        ui().Close(UIWindowName::MysteryShop, false, false);
        FrameDriver::Step(2);
    }
}

TEST_F(MysteryShopTest, ALoggedOutTabSwitchAsksForALoginShowsNoPageAndStillMovesTheTab) {
    ASSERT_TRUE(OpenShop(State(json::array({Bronze(0)}))));
    // The recorder has to exist before the Login button is pressed, or the message sent by the
    // press would be missed.
    testing_support::BusRecorder relogin({MessageDefine::Msg_ReLogin});
    // The login is dropped only after the shop is open, so that the tab switch is the first action
    // to meet the logged-out state.
    HttpNetWork::isLogin = false;
    ASSERT_TRUE(UiDriver::Click(Shop(), "Tabs/cardToggle"));
    // The texts come as the message first and then the button captions from left to right, which
    // is why Login is pressed below through leftButton.
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Lose connection,please login!", "Login", "Cancel"}));
    EXPECT_FALSE(ActiveAt(Shop(), "cardPage")) << "no page without a login";
    EXPECT_TRUE(On("card"));
    EXPECT_EQ(Window()->CurrentTab(), 2);
    EXPECT_EQ(SpriteAt(Shop(), "title"), "mystery/title_card");
    EXPECT_TRUE(ActiveAt(Shop(), "Tabs/boxToggle/boxOnTxt"));
    EXPECT_TRUE(ActiveAt(Shop(), "Tabs/cardToggle/cardOffTxt"));
    EXPECT_EQ(TabDot("card"), "") << "seen";
    EXPECT_EQ(DesignCount("click_discount_store"), 1u);
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    EXPECT_EQ(relogin.Messages().size(), 1u);
}

TEST_F(MysteryShopTest, TheShopJumpLeavesOnceForTheHomeShopOnTheCashOrCoinSection) {
    struct Case {
        ShopPageEnum asked, reached;
    };
    // A jump that asks for cash keeps the cash section, while Normal is turned into the coin
    // section, since the home shop is entered at one of these two.
    for (const Case c : {Case{ShopPageEnum::Cash, ShopPageEnum::Cash}, Case{ShopPageEnum::Normal, ShopPageEnum::Coin}}) {
        SCOPED_TRACE(static_cast<int>(c.asked));
        ASSERT_TRUE(OpenShop(State(json::array({Bronze(0)}))));
        // The wanted section is a static that must be set before the message is sent, as the jump
        // reads it while handling the message.
        CoinShopWindow::gotoPage = c.asked;
        // The message carries the page to show. Another page than the shop must leave this window
        // open, so Match is sent first and Shop after it.
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Match);
        EXPECT_TRUE(Showing(UIWindowName::MysteryShop)) << "only the shop page";
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
        EXPECT_FALSE(Showing(UIWindowName::MysteryShop));
        EXPECT_EQ(HomeWindow::ifShopGotoPos, c.reached);
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::Home) && Entered(UIWindowName::Top); }));
        EXPECT_TRUE(ActiveAt(Root(UIWindowName::Home), "ShopPage"));
        // This way out differs from Back, which keeps the window cached: after a jump the manager
        // no longer has it, so the next opening builds a new one.
        EXPECT_EQ(ui().GetWindow(UIWindowName::MysteryShop), nullptr) << "destroyed";
        // Home and Top are closed as well, because the wait in the next case would otherwise be
        // met at once by the windows left over from this one.
        ui().Close(UIWindowName::Home, false, false);
        ui().Close(UIWindowName::Top, false, false);
        FrameDriver::Step(2);
    }
}

TEST_F(MysteryShopTest, ARunOutRowAsksForTheStateWhoseAnswerRedrawsTheCurrentTabAndItsDots) {
    // With the wall clock fixed, running frames does not use up the wait between two requests.
    // That wait ends only when the test moves the clock, while the one-second countdown still
    // follows the frame time.
    engine::WallClock::SetFixed(kNowMs);
    // The last argument is the card row's time. At 1 second it needs a single tick to reach 0 and
    // trigger the request, while the bronze box at 5000 stays far from free and raises no dot.
    ASSERT_TRUE(OpenShop(State(json::array({Gold(), Bronze(5000)}), {1}, false, 1)));
    EXPECT_EQ(TabDot("box"), "");
    EXPECT_TRUE(ActiveAt(Cell(1), "bronzeFreeBtn/bronzeTime"));
    // The cell's address is kept to tell a rebound cell from a new one later on.
    engine::GameObject* goldBefore = Cell(0);
    // A server that keeps answering a row at 0.
    server.SetReply("arcane/shop", Reply::Ok(State(json::array({Gold(), Bronze(0)}), {1}, false, 0)));
    // Slightly more than one second gives exactly one tick, which takes the row from 1 to 0 and
    // sends the request.
    FrameDriver::RunFor(1.1f);
    ASSERT_TRUE(Answered("arcane/shop", 1));
    FrameDriver::Step(1);
    EXPECT_TRUE(ActiveAt(Cell(1), "bronzeFreeBtn/bronzeFree")) << "the new state drawn";
    EXPECT_TRUE(Takes(Cell(1), "bronzeFreeBtn"));
    EXPECT_EQ(TabDot("box"), "1");
    EXPECT_EQ(Cell(0), goldBefore) << "same offers: the cells are rebound";

    // A state with other offers makes the cells again.
    server.SetReply("arcane/shop", Reply::Ok(State(json::array({Bronze(0), Gold()}), {1}, false, 0)));
    // The row is still at 0 here, so a request could go out in any of these frames. Only the wait
    // after the last answer holds it back, and the fixed clock keeps that wait from ending.
    FrameDriver::RunFor(0.5f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(server.RequestsTo("arcane/shop").size(), 1u) << "a row at 0 is asked for again only later";
    // Six seconds of wall time are longer than the wait, so the next frames may ask again.
    engine::WallClock::Advance(6000);
    ASSERT_TRUE(Answered("arcane/shop", 2));
    FrameDriver::Step(2);
    // Two frames are run after the answer before the cells are read, and the list must again hold
    // two cells, with no old one left beside the new.
    ASSERT_EQ(Window()->BoxTab()->Items().size(), 2u);
    EXPECT_EQ(Window()->BoxTab()->Items()[0]->Item()->boxType, 1) << "in the new order";
    // The first place now holds another object, so the list was made again and the old gold cell
    // was not just bound to the bronze offer.
    EXPECT_NE(Cell(0), goldBefore);
}

TEST_F(MysteryShopTest, StateFailuresOfferTheirDialogsAndKeepTheState) {
    struct Case {
        const char* name;
        bool connected;
        Reply reply;
        std::vector<std::string> want;
        UIWindowName dialog;
    };
    // The connection flag, not the reply, separates the first two cases: both get a 500, but
    // offline the dialog asks for a login and has a single button. An empty first text in a case
    // means that the message itself is not compared.
    const Case cases[] = {
        {"transport, connected", true, Reply::Status(500), {"Connection error", "Cancel", "Retry"},
         UIWindowName::TipsDoubleButton},
        {"transport, offline", false, Reply::Status(500), {"Lose connection,please login!", "Continue"},
         UIWindowName::TipsSingleButton},
        {"refused", true, Refused("9"), {"", "Continue"}, UIWindowName::TipsSingleButton},
    };
    engine::WallClock::SetFixed(kNowMs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps its request list across the cases, so each case counts from the number
        // found at its start.
        const size_t before = server.RequestsTo("arcane/shop").size();
        server.SetReply("arcane/shop", c.reply);
        // The reply and the connection flag must be set before the window opens, because the row
        // at 0 makes the window ask without any click.
        HttpNetWork::isConnect = c.connected;
        Store(State(json::array({Bronze(100)}), {1}, false, 0));
        ASSERT_TRUE(Open(UIWindowName::MysteryShop));
        ASSERT_TRUE(Answered("arcane/shop", before + 1));
        std::vector<std::string> texts = DialogTexts(c.dialog);
        ASSERT_EQ(texts.size(), c.want.size());
        EXPECT_EQ(texts[1], c.want[1]);
        if (!c.want[0].empty()) { EXPECT_EQ(texts[0], c.want[0]); }
        // The bronze box started at 100 and may lose a tick or two while the answer is on its way,
        // so the check allows 98 and above. A state replaced or emptied by the failure would not
        // pass.
        EXPECT_GE(Offer(0).coolDown, 98) << "the state stays";
        // The left button of the double dialog is Cancel, so no retry is started here and the
        // request count below stays meaningful.
        PressDialog(c.dialog, c.dialog == UIWindowName::TipsDoubleButton ? "Bg/leftButton" : "Bg/Button");
        // The same six seconds let a new request through after a successful answer. That none
        // follows here is therefore due to the failure and not to the wait.
        engine::WallClock::Advance(6000);
        FrameDriver::RunFor(0.5f);
        EXPECT_EQ(server.RequestsTo("arcane/shop").size(), before + 1) << "no automatic ask after a failure";
        // The flag is static, so it is set back before the window closes and the next case begins.
        HttpNetWork::isConnect = true;
        ui().Close(UIWindowName::MysteryShop, false, false);
        FrameDriver::Step(2);
    }
}

// ---- The boxes tab.

TEST_F(MysteryShopTest, TheBronzeCellIsDrawnByItsCoolDown) {
    struct Case {
        int coolDown;
        const char* look;
        bool takes, dot;
    };
    // The cooldown selects the look: -1 offers an opening by video, 0 a free one, and a positive
    // value shows the time left. The first two take a click and raise the dot; a counting box does
    // neither.
    for (const Case c : {Case{-1, "bronzeFreeBtn/bronzeOnceAgain", true, true},
                         Case{0, "bronzeFreeBtn/bronzeFree", true, true},
                         Case{3725, "bronzeFreeBtn/bronzeTime", false, false}}) {
        SCOPED_TRACE(c.coolDown);
        ASSERT_TRUE(OpenShop(State(json::array({Gold(), Bronze(c.coolDown)}))));
        engine::GameObject* cell = Cell(1);
        ASSERT_NE(cell, nullptr);
        // All three looks are checked for each cooldown, so a look left over beside the right one
        // fails the test too.
        for (const char* look : {"bronzeFreeBtn/bronzeOnceAgain", "bronzeFreeBtn/bronzeFree", "bronzeFreeBtn/bronzeTime"})
            EXPECT_EQ(ActiveAt(cell, look), std::string(look) == c.look) << look;
        EXPECT_EQ(Takes(cell, "bronzeFreeBtn"), c.takes);
        EXPECT_EQ(ActiveAt(cell, "dotGo"), c.dot);
        if (c.dot) { EXPECT_EQ(UiDriver::ReadText(cell, "dotGo/dotNum"), "1"); }
        // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
        if (c.coolDown > 0) { EXPECT_EQ(UiDriver::ReadText(cell, "bronzeFreeBtn/bronzeTime/coolTime"), "01:02:05"); }
        if (c.coolDown == -1) { EXPECT_FALSE(Grey(cell, "bronzeFreeBtn/bronzeOnceAgain/vedio")) << "a video is loaded"; }
        EXPECT_EQ(UiDriver::ReadText(cell, "bronzeBuyBtn/bronzePrice"), "20");
        EXPECT_EQ(UiDriver::ReadText(Cell(0), "goldBtnOne/goldPriceOne"), "80");
        EXPECT_EQ(UiDriver::ReadText(Cell(0), "goldBtnTwo/goldPriceTwo"), "360");
        EXPECT_EQ(UiDriver::ReadText(Cell(0), "goldOffGo/goldOff"), "0.5");
        EXPECT_FALSE(ActiveAt(Cell(0), "dotGo"));
        ui().Close(UIWindowName::MysteryShop, false, false);
        FrameDriver::Step(2);
    }
}

TEST_F(MysteryShopTest, TheBronzeBoxOpensFreeThenByVideoThenCountsDownFromTheServersResetTime) {
    ASSERT_TRUE(OpenShop(State(json::array({Gold(), Bronze(0)}))));
    testing_support::BusRecorder dots({MessageDefine::Msg_MysteryDotRefresh});
    // The arguments are the coins won, the cash balance after the opening and, in the later call,
    // the bronze box's reset time in seconds. Without a reset time the box goes on to its video
    // opening.
    server.SetReply(kBuy, Reply::Ok(Opened(50, 500)));
    ASSERT_TRUE(Buy(1, "bronzeFreeBtn", 1));
    // The box id and the way of buying are all the server needs to tell the openings apart: way 0
    // is free, 1 by video, 2 for cash and 3 five boxes for cash.
    EXPECT_EQ(server.RequestsTo(kBuy)[0].Field("box_id"), std::to_string(kBronzeId));
    EXPECT_EQ(server.RequestsTo(kBuy)[0].Field("buy_way"), "0");
    // Coins from a single box are added to the balance held here, 1000 + 50, whereas cash is taken
    // over from the reply as it is.
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1050);
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(101), 1u);
    ASSERT_TRUE(Settle([] { return Showing(UIWindowName::OpenBox); }));
    EXPECT_EQ(dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox))->box, BoxLevel::Ace);
    // The free opening moves the cooldown from 0 to -1 and not to a countdown. The countdown
    // starts only after the video opening has been used as well.
    EXPECT_EQ(Offer(1).coolDown, -1);
    EXPECT_TRUE(ActiveAt(Cell(1), "bronzeFreeBtn/bronzeOnceAgain")) << "drawn again";
    EXPECT_EQ(DesignCount("free_bronze"), 1u);
    EXPECT_EQ(dots.Messages().size(), 1u);
    EXPECT_EQ(TabDot("box"), "1") << "the video opening still counts";
    // The reveal window is closed before the next step, which clicks the shop's own cell again.
    CloseReveal();

    // The video: its reward opens by buy way 1 with a server that fails once; Retry needs no new video.
    server.SetReply(kBuy, Reply::Status(500));
    ASSERT_TRUE(UiDriver::Click(Cell(1), "bronzeFreeBtn"));
    // The tag tells whose video is running. The end of a video is a message to every listener, so
    // the tag is what lets a window recognise its own reward.
    EXPECT_EQ(SDKManager::videoPos, MysteryShopBoxItem::kVideoTag);
    ASSERT_TRUE(Answered(kBuy, 2));
    EXPECT_EQ(server.RequestsTo(kBuy)[1].Field("buy_way"), "1") << "one request though both cells listen";
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Connection error", "Cancel", "Retry"}));
    EXPECT_EQ(Offer(1).coolDown, -1) << "nothing changes on a failure";
    server.SetReply(kBuy, Reply::Ok(Opened(10, 500, 600)));
    // The right button is Retry. It repeats the request with buy way 1, as the reward of the video
    // already watched is still unused.
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
    ASSERT_TRUE(Answered(kBuy, 3));
    EXPECT_EQ(server.RequestsTo(kBuy)[2].Field("buy_way"), "1");
    EXPECT_EQ(fakes->ads.CallCount("ShowAd"), 1u) << "the retry shows no new video";
    // The reply's reset time of 600 becomes the cooldown as it is, and is drawn as 00:10:00.
    EXPECT_EQ(Offer(1).coolDown, 600);
    EXPECT_TRUE(ActiveAt(Cell(1), "bronzeFreeBtn/bronzeTime"));
    EXPECT_EQ(UiDriver::ReadText(Cell(1), "bronzeFreeBtn/bronzeTime/coolTime"), "00:10:00");
    EXPECT_FALSE(ActiveAt(Cell(1), "dotGo"));
    EXPECT_EQ(TabDot("box"), "") << "the tab dot follows at once";
    EXPECT_EQ(DesignCount("free_bronze_video"), 1u);
    // The reports may hold other entries too, so each wanted one is looked up and the whole list
    // is not compared.
    const std::vector<std::string> reports = AdsReports();
    for (const char* want : {"VideoButtonShow/free_bronze_video", "VideoButtonClick/free_bronze_video",
                             "VideoReward/free_bronze_video"})
        EXPECT_NE(std::find(reports.begin(), reports.end(), want), reports.end()) << want;
}

TEST_F(MysteryShopTest, CashOpeningsCheckTheBalanceTakeTheServersCashAndLeaveTheBronzeCycle) {
    ASSERT_TRUE(OpenShop(State(json::array({Gold(), Bronze(-1)}))));
    // 10 cash is below the price of 80, so the click must lead to the cash shop offer.
    UserData::GetInstance().SetCash(10, true);
    ASSERT_TRUE(UiDriver::Click(Cell(0), "goldBtnOne"));
    ASSERT_TRUE(Settle([] { return Showing(UIWindowName::GotoCashShop); }));
    // The network is settled before the list is read. Otherwise a request still on its way would
    // go unnoticed and the check would pass wrongly.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo(kBuy).empty()) << "short of cash nothing is sent";
    ui().Close(UIWindowName::GotoCashShop, false, false);
    FrameDriver::Step(2);

    // 500 covers both purchases in turn: 500 - 80 leaves 420 after the gold box, and 420 - 20
    // leaves 400 after the bronze one.
    UserData::GetInstance().SetCash(500, true);
    struct Case {
        int type;
        const char* button;
        const char* event;
        BoxLevel level;
        int cash;
    };
    size_t n = 0;
    // The box type also serves as the cell index, which works because the state lists the gold box
    // first and the bronze box second.
    for (const Case c : {Case{0, "goldBtnOne", "buy_goldchest", BoxLevel::Champion, 420},
                         Case{1, "bronzeBuyBtn", "buy_bronze", BoxLevel::Ace, 400}}) {
        SCOPED_TRACE(c.event);
        server.SetReply(kBuy, Reply::Ok(Opened(5, c.cash)));
        ASSERT_TRUE(Buy(c.type, c.button, ++n));
        EXPECT_EQ(server.RequestsTo(kBuy)[n - 1].Field("buy_way"), "2");
        EXPECT_EQ(server.RequestsTo(kBuy)[n - 1].Field("box_id"), std::to_string(c.type == 0 ? kGoldId : kBronzeId));
        EXPECT_EQ(UserData::GetInstance().GetCash(), c.cash) << "the reply's balance";
        EXPECT_EQ(DesignCount(c.event), 1u);
        ASSERT_TRUE(Settle([] { return Showing(UIWindowName::OpenBox); }));
        EXPECT_EQ(dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox))->box, c.level);
        // An open reveal would satisfy the next case's wait for OpenBox at once, and its level
        // would be compared with the wrong box.
        CloseReveal();
    }
    EXPECT_EQ(Offer(1).coolDown, -1) << "a bought bronze box keeps its cycle";
}

TEST_F(MysteryShopTest, AGrantedReplyIsAppliedWhateverItsCodeAndAVideoOfAnotherWindowIsIgnored) {
    ASSERT_TRUE(OpenShop(State(json::array({Gold(), Bronze(-1)}))));
    // The bronze box is at -1, so it would accept a video reward. Only the foreign tag keeps the
    // message from opening it.
    SDKManager::videoPos = "dailyFreeCoin";
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, true);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo(kBuy).empty());

    // The success field decides, not the code: code 5 with success true is applied in full, while
    // the second reply has code 200 with success false and is refused.
    server.SetReply(kBuy, Reply::Json(json({{"code", "5"}, {"success", "true"}, {"data", Opened(0, 480)}}).dump()));
    ASSERT_TRUE(Buy(0, "goldBtnOne", 1));
    EXPECT_EQ(UserData::GetInstance().GetCash(), 480);
    EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
    CloseReveal();
    // The refused reply carries a balance of 1, so a client that took its data all the same would
    // show 1 and not 480.
    server.SetReply(kBuy, Reply::Json(json({{"code", "200"}, {"success", "false"}, {"data", Opened(0, 1)}}).dump()));
    ASSERT_TRUE(Buy(0, "goldBtnOne", 2));
    EXPECT_EQ(UserData::GetInstance().GetCash(), 480) << "refused";
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton).size(), 3u);
}

TEST_F(MysteryShopTest, FiveGoldBoxesTakeBothBalancesNoteTheExperienceBeforeARepeatedCardAndRevealAsChampion) {
    ASSERT_TRUE(OpenShop(State(json::array({Gold(), Bronze(0)}))));
    // Card 101 is already owned with an experience of 7, which gives the reveal a starting value
    // that differs from 0.
    GameData::GetInstance().OwnItemDic[101] = {10101, 7, 101};
    testing_support::BusRecorder dots({MessageDefine::Msg_MysteryDotRefresh});
    // The batch repeats card 101, with 4 in the first box and 2 in the second, and adds card 201,
    // which the test has not given to the player. The balances stand beside the list, once for the
    // whole batch.
    const json batch = {{"list",
                         {{{"reward", {{{"id", 101}, {"count", 4}, {"coin", 30}}}}},
                          {{"reward", {{{"id", 101}, {"count", 2}}, {{"id", 201}, {"count", 1}}}}}}},
                        {"current_cash", 140},
                        {"current_coin", 1030}};
    server.SetReply(kBuy, Reply::Ok(batch));
    ASSERT_TRUE(Buy(0, "goldBtnTwo", 1));
    EXPECT_EQ(server.RequestsTo(kBuy)[0].Field("buy_way"), "3");
    EXPECT_EQ(UserData::GetInstance().GetCash(), 140);
    // The coin balance is the reply's 1030. Adding the 30 coins of the first box on top of it
    // would give 1060.
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1030);
    EXPECT_EQ(GameData::GetInstance().OwnItemDic[101].exp, 7 + 4 + 2);
    ASSERT_TRUE(Settle([] { return Showing(UIWindowName::OpenBatchBox); }));
    auto* window = dynamic_cast<OpenBatchBoxWindow*>(ui().GetWindow(UIWindowName::OpenBatchBox));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->box, BoxLevel::Champion);
    // The reveal gets the coins from before the opening, 1000, although the player's data already
    // holds 1030.
    EXPECT_EQ(window->UserCoin, 1000);
    // The starting value is noted at the first occurrence and then kept. Noting it again at the
    // second box would give 7 + 4 = 11.
    EXPECT_EQ(window->itemOrigin.at(101), 7) << "before the first of its cards";
    EXPECT_EQ(window->itemOrigin.at(201), 0);
    EXPECT_EQ(DesignCount("buy_goldchest_five"), 1u);
    EXPECT_TRUE(dots.Empty()) << "no dot message after five boxes";
}

TEST_F(MysteryShopTest, ABronzeBoxCountingToZeroKeepsItsLookUntilDrawnAgainWhileTheTabDotCountsIt) {
    ASSERT_TRUE(OpenShop(State(json::array({Gold(), Bronze(2)}))));
    // Each run is a little longer than one second and so gives one tick. The clock drops the rest
    // of a long frame, so a run of the exact length could fall just short.
    FrameDriver::RunFor(1.05f);
    EXPECT_EQ(UiDriver::ReadText(Cell(1), "bronzeFreeBtn/bronzeTime/coolTime"), "00:00:01");
    FrameDriver::RunFor(1.05f);
    // The offer reaches 0, but the countdown does not redraw the cell at that point. The time
    // look, its last text and the blocked button therefore stay as they were at 1 second.
    EXPECT_EQ(Offer(1).coolDown, 0);
    EXPECT_TRUE(ActiveAt(Cell(1), "bronzeFreeBtn/bronzeTime"));
    EXPECT_EQ(UiDriver::ReadText(Cell(1), "bronzeFreeBtn/bronzeTime/coolTime"), "00:00:01");
    EXPECT_FALSE(Takes(Cell(1), "bronzeFreeBtn"));
    EXPECT_EQ(TabDot("box"), "");
    // The tab dot is not recomputed by the countdown. This message makes it count the offers
    // again, and the box now at 0 is included.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_MysteryDotRefresh);
    EXPECT_EQ(TabDot("box"), "1") << "counted at the next count";
}

// ---- The discount cards tab.

json Card(int id, int itemId, int amount, int price, double discount = 0, bool bought = false) {
    // The id is what a purchase sends as its index. The itemId decides what is sold: 800 is coins,
    // 900 is cash, and another value such as 102 is a card.
    return {{"id", id}, {"itemId", itemId}, {"amount", amount}, {"price", price}, {"discount", discount}, {"isBuy", bought}};
}

// A shop whose card row holds `cards`, counting `coolDown` seconds.
json CardShop(json cards, int coolDown = 3600, int refreshPrice = 20, int bestDiscount = 50) {
    // The bronze box is set to 100 seconds, so it is not free while the card row is tested. The
    // state's own card row is then replaced as a whole by the one given here.
    json state = State(json::array({Bronze(100)}));
    state["cardsList"] = {{"items", cards}, {"coolDown", coolDown}, {"refreshPrice", refreshPrice},
                          {"bestDiscount", bestDiscount}};
    return state;
}

class MysteryCardsTest : public MysteryShopTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the texts are added after it. The {0} in the
        // refresh text is filled with the row's best discount.
        MysteryShopTest::SetUp();
        auto& table = engine::LocalizationTable::Instance();
        table.SetTranslation("refresh max", "English", "Up to {0}% off");
        table.SetTranslation("item_102", "English", "Rare bow");
    }
    // The shop on `state`, switched to the cards tab.
    bool OpenCards(const json& state) { return OpenTab(state, "card"); }
    static engine::GameObject* Page() { return UiDriver::Find(Shop(), "cardPage"); }
    // Gives null for a place beyond the row or an empty one, so a caller can check the result
    // instead of reading past the end. The cards page must have been opened before.
    static engine::GameObject* Row(size_t i) {
        auto* tab = Page()->GetComponent<MysteryShopCardWindow>();
        const auto rows = tab->Items();
        return i < rows.size() && rows[i] ? rows[i]->GetGameObject() : nullptr;
    }
    // This is a reference into the cache, not a copy, so it shows what ticks and replies have
    // changed since. It needs a stored shop state.
    static MysteryCardNetData& Cards() { return DataCache::Instance().mysteryInfo->cardsList; }
};

TEST_F(MysteryCardsTest, EachCardIsDrawnByWhatItSellsAndWhetherItWasBought) {
    ASSERT_TRUE(OpenCards(CardShop(json::array({Card(0, 800, 5000, 40, 0.2), Card(1, 900, 50, 30),
                                                Card(2, 102, 10, 25, 0, true)}))));
    struct Case {
        size_t row;
        const char* frame;
        bool icon;
        const char* picture;
        const char* name;
        const char* num;
        const char* price;
        bool rate, bought;
    };
    // Coins and cash share frame_0 and use the gold picture with a fixed name. A card uses its own
    // icon and a name looked up by its id, here item_102. The discount label is shown only on the
    // first row, the one with a discount above 0.
    for (const Case& c : {Case{0, "equip/frame_0", false, "common/coin_big", "COIN", "X5000", "40", true, false},
                          Case{1, "equip/frame_0", false, "common/cash_big", "CASH", "X50", "30", false, false},
                          Case{2, "equip/frame_2", true, "icon/102", "Rare bow", "X10", "25", false, true}}) {
        SCOPED_TRACE(c.row);
        engine::GameObject* row = Row(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(SpriteAt(row, "frameImg"), c.frame);
        // The icon and the gold picture exclude each other, so exactly one of them may be shown.
        EXPECT_EQ(ActiveAt(row, "iconGo"), c.icon);
        EXPECT_EQ(ActiveAt(row, "goldGo"), !c.icon);
        EXPECT_EQ(SpriteAt(row, c.icon ? "iconGo/iconImg" : "goldGo/goldImg"), c.picture);
        EXPECT_EQ(UiDriver::ReadText(row, "iconName"), c.name);
        EXPECT_EQ(UiDriver::ReadText(row, "num"), c.num);
        EXPECT_EQ(UiDriver::ReadText(row, "priceGo/price"), c.price);
        EXPECT_EQ(ActiveAt(row, "rateGo"), c.rate);
        EXPECT_EQ(Takes(row, "buyBtn"), !c.bought);
        EXPECT_EQ(Grey(row, "frameImg"), c.bought);
        EXPECT_EQ(ActiveAt(row, "purchasedGo"), c.bought);
        EXPECT_EQ(ActiveAt(row, "priceGo"), !c.bought);
    }
    // The discount is written as the number received, 0.2, and not turned into a percentage.
    EXPECT_EQ(UiDriver::ReadText(Row(0), "rateGo/rate"), "0.2");
}

TEST_F(MysteryCardsTest, TheRefreshLineFollowsTheLanguageThePriceKeepsItsFirstValueAndTheTimeStopsAtZero) {
    ASSERT_TRUE(OpenCards(CardShop(json::array({Card(0, 800, 100, 10)}), 2)));
    EXPECT_EQ(UiDriver::ReadText(Page(), "discount"), "Up to 50% off");
    EXPECT_EQ(UiDriver::ReadText(Page(), "refreshBtn/price"), "20");
    EXPECT_EQ(UiDriver::ReadText(Page(), "coolDown"), "00:00:02");
    auto& table = engine::LocalizationTable::Instance();
    table.SetTranslation("refresh max", "German", "Bis zu {0}%");
    // The line must be composed again in the new language with the same 50, without the page being
    // reopened.
    ASSERT_TRUE(table.SetCurrentLanguage("German"));
    EXPECT_EQ(UiDriver::ReadText(Page(), "discount"), "Bis zu 50%");
    ASSERT_TRUE(table.SetCurrentLanguage("English"));

    // The new row's answer held a moment: one handled in the frame after the count reached 0 would leave the
    // 1 on screen.
    server.SetReply("arcane/shop",
                    Reply::Ok(CardShop(json::array({Card(0, 800, 100, 10)}), -5, 99, 70)).After(300));
    // A little over two seconds gives two ticks, 2 to 1 to 0, and the time is drawn at 0 as well,
    // unlike that of the bronze box.
    FrameDriver::RunFor(2.1f);
    EXPECT_EQ(UiDriver::ReadText(Page(), "coolDown"), "00:00:00") << "counted down to 0";
    ASSERT_TRUE(Answered("arcane/shop", 1));
    FrameDriver::Step(2);
    // The new state has arrived, as its -5 shows, so the unchanged time and price on the page are
    // not due to a missing answer. The refresh price in that answer is 99, yet the button keeps
    // 20.
    EXPECT_EQ(Cards().coolDown, -5);
    EXPECT_EQ(UiDriver::ReadText(Page(), "coolDown"), "00:00:00") << "below 0 the last text stays";
    EXPECT_EQ(UiDriver::ReadText(Page(), "refreshBtn/price"), "20") << "the first value";
}

TEST_F(MysteryCardsTest, ARefreshPaysOnTheServerReplacesTheCardsAndKeepsTheRowsTime) {
    ASSERT_TRUE(OpenCards(CardShop(json::array({Card(0, 800, 100, 10, 0, true), Card(1, 102, 2, 10)}))));
    // 10 cash is below the refresh price of 20, so the click leads to the cash shop offer.
    UserData::GetInstance().SetCash(10, true);
    ASSERT_TRUE(UiDriver::Click(Page(), "refreshBtn"));
    ASSERT_TRUE(Settle([] { return Showing(UIWindowName::GotoCashShop); }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo("arcane/refreshCard").empty()) << "short of cash nothing is sent";
    ui().Close(UIWindowName::GotoCashShop, false, false);
    FrameDriver::Step(2);

    UserData::GetInstance().SetCash(500, true);
    server.SetReply("arcane/refreshCard", Reply::Status(500));
    ASSERT_TRUE(UiDriver::Click(Page(), "refreshBtn"));
    ASSERT_TRUE(Answered("arcane/refreshCard", 1));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Connection error", "Cancel", "Retry"}));
    // The cash drops between the failure and the retry, so a Retry that skipped the balance check
    // would send a second request here.
    UserData::GetInstance().SetCash(5, true);
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
    EXPECT_TRUE(Settle([] { return Showing(UIWindowName::GotoCashShop); })) << "Retry checks the cash again";
    ui().Close(UIWindowName::GotoCashShop, false, false);
    FrameDriver::Step(2);

    UserData::GetInstance().SetCash(500, true);
    const int coolDown = Cards().coolDown;
    // In this reply cardsList is the bare array of cards, while in the shop state it is an object
    // with the time and the prices. With no time in the reply, the row has to keep its own.
    server.SetReply("arcane/refreshCard",
                    Reply::Ok({{"cardsList", json::array({Card(0, 900, 5, 8), Card(1, 800, 7, 9, 0, true)})},
                               {"current_cash", 480},
                               {"current_coin", 1234}}));
    ASSERT_TRUE(UiDriver::Click(Page(), "refreshBtn"));
    // This is the second request in total: the failed one came first, and the Retry without enough
    // cash sent none.
    ASSERT_TRUE(Answered("arcane/refreshCard", 2));
    EXPECT_EQ(UserData::GetInstance().GetCash(), 480);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1234);
    ASSERT_EQ(Cards().items.size(), 2u);
    EXPECT_EQ(Cards().items[0].itemId, 900);
    // A tick or two may pass during the request, hence the margin of 2 seconds.
    EXPECT_GE(Cards().coolDown, coolDown - 2) << "a refresh leaves the row's time";
    EXPECT_EQ(UiDriver::ReadText(Row(0), "iconName"), "CASH");
    EXPECT_FALSE(ActiveAt(Row(0), "purchasedGo")) << "the old row's bought mark is gone";
    EXPECT_TRUE(ActiveAt(Row(1), "purchasedGo")) << "the server's mark";
    // Two requests were sent but one event is logged, so the failed refresh is not counted.
    EXPECT_EQ(DesignCount("refresh_discount_store"), 1u);
}

TEST_F(MysteryCardsTest, ABoughtCardGrantsByWhatItSellsAndStaysBought) {
    // Card 102 is removed first, so that finding it later proves that the purchase added it.
    GameData::GetInstance().OwnItemDic.erase(102);
    struct Case {
        int itemId;
        json reply;
        std::vector<std::string> counters;  // the counter messages, in order
        UIWindowName popUp;
        int64_t cash, coin;
    };
    // For coins the count is added, 1000 + 300 = 1300, and the reply's 9999 is not used. For cash
    // the reply's 510 is taken and the coins stay at 1000. For a card both balances come from the
    // reply, 470 and 1100. The order and the flag of the counter messages differ as well.
    const Case cases[] = {
        {800, {{"item_id", 800}, {"count", 300}, {"current_cash", 460}, {"current_coin", 9999}},
         {"Msg_CoinUpdate:false", "Msg_CashUpdate:true"}, UIWindowName::AddCurrency, 460, 1300},
        {900, {{"item_id", 900}, {"count", 50}, {"current_cash", 510}, {"current_coin", 9999}},
         {"Msg_CashUpdate:false"}, UIWindowName::AddCurrency, 510, 1000},
        {102, {{"item_id", 102}, {"count", 4}, {"current_cash", 470}, {"current_coin", 1100}},
         {"Msg_CashUpdate:true", "Msg_CoinUpdate:true"}, UIWindowName::GetItem, 470, 1100},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        // Both balances are set back for each case, as the purchase before has changed them.
        UserData::GetInstance().SetCash(500, true);
        UserData::GetInstance().SetCoin(1000, true);
        ASSERT_TRUE(OpenCards(CardShop(json::array({Card(3, c.itemId, 1, 40)}))));
        // The recorder starts after the balances are set and the shop is open, so it holds only
        // the messages of the purchase.
        testing_support::BusRecorder counters({MessageDefine::Msg_CoinUpdate, MessageDefine::Msg_CashUpdate});
        server.SetReply("arcane/buyCard", Reply::Ok(c.reply));
        ASSERT_TRUE(UiDriver::Click(Row(0), "buyBtn"));
        ASSERT_TRUE(Answered("arcane/buyCard", ++n));
        // The card stands in place 0 but has id 3, which shows that the request carries the card's
        // id and not its place in the row.
        EXPECT_EQ(server.RequestsTo("arcane/buyCard")[n - 1].Field("index"), "3");
        EXPECT_EQ(counters.Entries(), c.counters);
        EXPECT_EQ(UserData::GetInstance().GetCash(), c.cash);
        EXPECT_EQ(UserData::GetInstance().GetCoin(), c.coin);
        EXPECT_TRUE(Settle([&c] { return Showing(c.popUp); }));
        if (c.itemId == 102) {
            EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(102), 1u) << "the card added";
        }
        EXPECT_TRUE(Cards().items[0].isBuy);
        EXPECT_TRUE(ActiveAt(Row(0), "purchasedGo"));
        EXPECT_FALSE(Takes(Row(0), "buyBtn"));
        // The events add up over the cases, so the expected count grows with n.
        EXPECT_EQ(DesignCount("buy_discount_store"), n);
        UserData::GetInstance().mysteryDot.isCardRefresh = false;  // as after the next daily reset
        // With the flag lowered, this recount could raise the card dot again. The bought card is
        // what keeps it at 0.
        DataCache::Instance().CheckDot();
        EXPECT_EQ(DataCache::Instance().cardDot, 0) << "a row with a bought card raises no dot";
        // The pop-up differs from case to case, so each window is closed only if it is showing,
        // and the shop goes last.
        for (UIWindowName name : {UIWindowName::AddCurrency, UIWindowName::GetItem, UIWindowName::MysteryShop})
            if (Showing(name)) ui().Close(name, false, false);
        FrameDriver::Step(2);
    }
}

}  // namespace
}  // namespace mystery_test
