/*
 * Checks the shop page on a small layout with known offsets: which offer and box panels show,
 * where the page scrolls, when it asks the server again and what the head button does. The tests
 * play the answering side themselves, as HotInfo and BoxInfo fill DataCache and then send the
 * completion message the page listens for. Section jumps pass through the static
 * CoinShopWindow::gotoPage, which the page resets to Normal once it has jumped. Hiding and showing
 * the page object starts a new showing, with both answers awaited again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "src/data/cache/DataCache.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/rewards/gifts/offers/SpecialGiftPanel.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"
#include "tests/src/shop/ShopFixture.h"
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

using game::Bus;

// One section as JSON. Anchor and pivot are both at the top, so y is the distance of the section's
// top edge from the top of the content, negative downwards. `extra` is pasted into the component
// list right after the RectTransform and must therefore begin with a comma.
std::string Section(const char* name, float y, bool active = true, const char* extra = "") {
    return std::string(R"({"name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
           "pivot": [0.5, 1], "anchoredPosition": [0, )" +
           std::to_string(y) + R"(], "sizeDelta": [1000, 100]})" + extra + "]}";
}

// A page of 3000 units in a 1000-unit view (a scroll range of 2000) with the sections at fixed offsets: the
// cards at -500, the festival box at -800, the cash at -1000, the coins at -2500.
std::string PageLayout() {
    // Only the three hot panels carry this component. They and both box panels start hidden, so a
    // test that finds one shown knows the page did it.
    const char* offer = R"(, {"type": "SpecialGiftPanel"})";
    return R"({"name": "ShopPage", "components": [{"type": "RectTransform", "stretch": true},
        {"type": "CoinShopWindow"}], "children": [
      {"name": "head", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 850],
        "sizeDelta": [150, 150]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "scroll", "components": [{"type": "RectTransform", "sizeDelta": [1000, 1000]},
        {"type": "ScrollRect", "horizontal": false, "vertical": true, "content": "viewport/Content",
         "viewport": "viewport"}], "children": [
        {"name": "viewport", "components": [{"type": "RectTransform", "stretch": true}], "children": [
          {"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
            "pivot": [0.5, 1], "sizeDelta": [0, 3000]}], "children": [)" +
           Section("HotPanel1", 0, false, offer) + "," + Section("HotPanel2", -100, false, offer) + "," +
           Section("HotPanel3", -200, false, offer) + "," + Section("CardsPanel", -500) + "," +
           Section("HalloweenBoxPanel", -800, false) + "," + Section("GeneralBoxPanel", -900, false) + "," +
           Section("CashPanel", -1000) + "," + Section("CoinPanel", -2500) + "]}]}]}]}";
}

class ShopPageTest : public shop_test::ShopTest {
protected:
    void MakePage() {
        page = Build(PageLayout());
        ASSERT_NE(page, nullptr);
        shop = page->GetComponent<CoinShopWindow>();
        Step(2);
    }
    engine::ScrollRect& Scroll() { return *page->FindChild("scroll")->GetComponent<engine::ScrollRect>(); }
    // Reads the section's own flag, which does not depend on whether the page around it is active.
    bool Shown(const char* section) {
        return page->FindChild("scroll/viewport/Content/" + std::string(section))->ActiveSelf();
    }
    SpecialGiftPanel* Offer(int panel) {
        return page->FindChild("scroll/viewport/Content/HotPanel" + std::to_string(panel))
            ->GetComponent<SpecialGiftPanel>();
    }
    // Acts as the answer to the hot offer request. The cache is filled before the message goes
    // out, because the page reads it while handling the message. A success without offers stores
    // an empty list, while a failure leaves the cache as it was.
    static void HotInfo(bool ok, std::vector<std::pair<int, int>> offers = {}) {  // (item, frame)
        if (ok) {
            SpecialDataList list;
            for (auto [item, frame] : offers)
                list.list.push_back(SpecialData{.item_id = item, .frame = frame, .reset_time = 3600});
            DataCache::Instance().specialDataList = list;
        }
        Bus().RunListener(MessageDefine::Msg_RequestHotInfoComplete, ok);
    }
    // The same for the themed boxes. `diff` is the time a box has left, and 0 means it is over.
    static void BoxInfo(bool ok, std::vector<std::pair<int, int>> boxes = {}) {  // (frame, diff)
        if (ok) {
            HalloweenBoxList list;
            for (auto [frame, diff] : boxes) {
                HalloweenBoxData box;
                box.frame = frame;
                box.diff = diff;
                list.list.push_back(box);
            }
            DataCache::Instance().halloweenBoxList = list;
        }
        Bus().RunListener(MessageDefine::Msg_RequestHalloweenBoxInfoComplete, ok);
    }

    engine::GameObject* page = nullptr;
    CoinShopWindow* shop = nullptr;
};

TEST_F(ShopPageTest, HotOffersFillThePanelsOfTheirFrames) {
    MakePage();
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> offers;
        std::vector<int> items;  // the item shown by panels 1 to 3; 0 for a hidden panel
    };
    // Frame 4 belongs to panel 1, frame 7 to panel 2 and frame 0 to panel 3. Two offers for the
    // same frame leave the later one, so 22 replaces 21. The cases run on one page, so the second
    // also shows that panels 1 and 2 are hidden again, and the last that panel 3 is.
    const Case cases[] = {
        {"frames 4 and 7", {{11, 4}, {12, 7}}, {11, 12, 0}},
        {"two frames 0", {{21, 0}, {22, 0}}, {0, 0, 22}},
        {"none", {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HotInfo(true, c.offers);
        for (int panel = 1; panel <= 3; ++panel) {
            SCOPED_TRACE(panel);
            const int item = c.items[panel - 1];
            // An ASSERT, so that the offer data is not read from a panel that turned out to be
            // hidden.
            ASSERT_EQ(Shown(("HotPanel" + std::to_string(panel)).c_str()), item != 0);
            if (item) {
                EXPECT_EQ(Offer(panel)->sData->item_id, item);
            }
        }
    }
}

TEST_F(ShopPageTest, ThemedBoxCardsShowWhileTheirTimeRuns) {
    MakePage();
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> boxes;
        bool festival, general;
    };
    // Frame 1 drives the festival box, and frames 2 and 5 the general one. In "later entry
    // decides" the first entry for frame 1 still has 50 left, but the second has 0 and hides the
    // box, while frame 5 shows the general one.
    const Case cases[] = {
        {"festival running", {{1, 3600}}, true, false},
        {"festival over", {{1, 0}}, false, false},
        {"general running", {{2, 60}}, false, true},
        {"later entry decides", {{1, 50}, {1, 0}, {5, 9}}, false, true},
        {"empty", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxInfo(true, c.boxes);
        EXPECT_EQ(Shown("HalloweenBoxPanel"), c.festival);
        EXPECT_EQ(Shown("GeneralBoxPanel"), c.general);
    }
}

TEST_F(ShopPageTest, TheJumpWaitsForBothFetchesAndScrollsToTheSection) {
    struct Case {
        ShopPageEnum page;
        float pos;
    };
    // The position is 1 at the top and 0 at the bottom, so a section at offset y lies at 1 + y /
    // 2000. Cash at -1000 gives 0.5, the cards at -500, where Box leads, give 0.75, and the
    // festival box at -800 gives 0.6. Coins at -2500 would give -0.25 and stop at 0.
    const Case cases[] = {{ShopPageEnum::Cash, 0.5f},
                          {ShopPageEnum::Box, 0.75f},
                          {ShopPageEnum::HwBox, 0.6f},
                          {ShopPageEnum::Coin, 0},
                          {ShopPageEnum::Normal, 1}};
    MakePage();
    EXPECT_FLOAT_EQ(Scroll().VerticalNormalizedPosition(), 1) << "the first frame shows the top";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        // A new showing: both fetches are awaited again.
        page->SetActive(false);
        page->SetActive(true);
        // The start must differ from the target or no movement could be seen. Normal leads to the
        // top, so it starts at 0.3 and the others at 1.
        Scroll().SetVerticalNormalizedPosition(c.page == ShopPageEnum::Normal ? 0.3f : 1);
        const float from = Scroll().VerticalNormalizedPosition();
        // Set after the page is shown, because a section chosen before the showing is applied at
        // once without any easing. The second variable gets a value other than Normal so that its
        // reset can be seen.
        CoinShopWindow::gotoPage = c.page;
        HomeWindow::ifShopGotoPos = ShopPageEnum::Coin;
        HotInfo(true);
        Step(3);
        // Several frames pass with only the hot offers in, which shows that the page is waiting
        // for the boxes and not just for time.
        EXPECT_EQ(CoinShopWindow::gotoPage, c.page) << "no jump with one fetch in";
        BoxInfo(true);
        EXPECT_EQ(CoinShopWindow::gotoPage, c.page) << "the jump waits a frame";
        Step(1);
        EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Normal);
        EXPECT_EQ(HomeWindow::ifShopGotoPos, ShopPageEnum::Normal);
        FrameDriver::RunFor(0.1f);
        // An out-sine ease over 0.2 seconds is half way after 0.1, where sin(pi / 4) is about
        // 0.707. For Cash that is 1 - 0.5 * 0.707, about 0.65. The tolerance of 0.06 allows for
        // the frames not landing exactly on that moment.
        const float eased = from + (c.pos - from) * std::sin(0.5f * 3.14159265f / 2);
        EXPECT_NEAR(Scroll().VerticalNormalizedPosition(), eased, 0.06f) << "out-sine, half way";
        // Brings the total to 0.25 seconds, past the end of the movement.
        FrameDriver::RunFor(0.15f);
        EXPECT_NEAR(Scroll().VerticalNormalizedPosition(), c.pos, 1e-3f);
        EXPECT_EQ(shop->ShownSection(), c.page);
    }
}

TEST_F(ShopPageTest, EachShowingStartsAtTheChosenSectionAndHidingCancelsThePendingJump) {
    MakePage();
    HotInfo(true, {{11, 4}});
    // Chosen before the showing, unlike in the jump test, so the scroll stands at the section
    // without waiting for an answer.
    CoinShopWindow::gotoPage = ShopPageEnum::Cash;
    page->SetActive(false);
    page->SetActive(true);
    EXPECT_FLOAT_EQ(Scroll().VerticalNormalizedPosition(), 0.5f) << "set at once on showing";
    EXPECT_FALSE(Shown("HotPanel1")) << "the panels wait for the new answer";

    HotInfo(true);
    BoxInfo(true);
    // Both answers are in, but the jump runs a frame later and the page is hidden before that
    // frame. Showing it again starts a new wait for both answers, so the old ones must not set off
    // the jump and gotoPage keeps its value.
    page->SetActive(false);
    Step(3);
    page->SetActive(true);
    Step(3);
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Cash) << "the hidden page's jump never ran";
}

TEST_F(ShopPageTest, FailedFetchesRepeatWhileVisibleAndALoggedOutPageAsksNothing) {
    // Listening starts before the page is built, since building it already sends the first
    // requests.
    BusRecorder asks({MessageDefine::Msg_RequestHotInfo, MessageDefine::Msg_RequestHalloweenBoxInfo});
    MakePage();
    EXPECT_EQ(asks.Count(MessageDefine::Msg_RequestHotInfo), 1u);
    EXPECT_EQ(asks.Count(MessageDefine::Msg_RequestHalloweenBoxInfo), 1u);
    asks.Clear();
    HotInfo(false);
    BoxInfo(false);
    // The repeat comes about half a second after the failure: nothing yet at 0.45 seconds, one
    // request of each kind by 0.55.
    FrameDriver::RunFor(0.45f);
    EXPECT_TRUE(asks.Empty());
    FrameDriver::RunFor(0.1f);
    EXPECT_EQ(asks.Count(MessageDefine::Msg_RequestHotInfo), 1u);
    EXPECT_EQ(asks.Count(MessageDefine::Msg_RequestHalloweenBoxInfo), 1u);

    asks.Clear();
    // The failure arrives while the page is hidden. A full second, about twice the repeat delay,
    // passes without a request.
    page->SetActive(false);
    HotInfo(false);
    FrameDriver::RunFor(1);
    EXPECT_TRUE(asks.Empty()) << "hidden: ignored";

    // The login is dropped before the page is shown, because the showing is what sends the
    // requests.
    HttpNetWork::isLogin = false;
    page->SetActive(true);
    FrameDriver::RunFor(1);
    EXPECT_TRUE(asks.Empty()) << "logged out: nothing requested";
}

TEST_F(ShopPageTest, TheHeadOpensTheCareerProfile) {
    MakePage();
    // Logged out, the press leads to the login dialog and sends nothing to the server.
    HttpNetWork::isLogin = false;
    ASSERT_TRUE(UiDriver::Click(page, "head"));
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/contentTxt"),
              Translate("Lose connection,please login!"));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/leftButton/leftButtonTxt"), Translate("Login"));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/rightButton/rightButtonTxt"),
              Translate("Cancel"));
    EXPECT_TRUE(server.RequestsTo("career/info").empty());
    // Clears the login dialog away. The next part waits for a dialog of the same name and would
    // otherwise find this one.
    UIManager::Instance()->CloseAllWindow();

    HttpNetWork::isLogin = true;
    server.SetReply("career/info", Reply::Status(500));
    ASSERT_TRUE(UiDriver::Click(page, "head"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsDoubleButton); }));
    // Lets traffic still under way finish, so the count of three is final.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(server.RequestsTo("career/info").size(), 3u) << "one press, two silent re-sends";
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/leftButton/leftButtonTxt"), Translate("Retry"));
    // The count of tries is back at 0 when the dialog appears, so Retry starts with its full
    // number of re-sends.
    EXPECT_EQ(shop->TryTime(), 0);

    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    // The answer is changed before the press on Retry, so the next send succeeds at once and the
    // total rises from three to four.
    server.SetReply("career/info", Reply::Ok({{"record", "1-0"}}));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::Profile); }));
    EXPECT_EQ(server.RequestsTo("career/info").size(), 4u);
    EXPECT_TRUE(DataCache::Instance().careerData.has_value());
}

}  // namespace
}  // namespace game
