/*
 * Opens the cross promotion window over entries placed in the data cache and checks its paging,
 * show events, impression calls, links and closing. Entries go in before the window is opened.
 * Events are counted by their log lines, and the impression and picture requests go to a local web
 * server that counts its hits. Clicks go through the real buttons where these are visible, and the
 * handlers are called directly where a button is hidden. The last test fills the cache through the
 * download service instead, from a scripted server reply.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "src/shop/prompts/ExtendWindow.h"
#include "tests/support/LoopbackWeb.h"
#include "tests/support/ServerTest.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::FrameDriver;
using testing_support::UiDriver;

// Network reachability is forced on, so the result does not depend on the machine, and the UI root
// is made before a test shows a window.
class ExtendWindowTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        engine::Reachability::SetForTests(true);
        UIRoot::Create();
    }
    void TearDown() override { ServerTest::TearDown(); }

    // Entries "game0", "game1", ... with https links; an impression path of "" leaves it empty.
    void SetEntries(const std::vector<std::string>& impressionPaths) {
        // Writes straight into the shared cache that the window reads, and replaces the former
        // list as a whole.
        PlayAdsInfoData& data = DataCache::Instance().playAdsInfoData;
        data.isOpen = true;
        data.adList.clear();
        for (size_t i = 0; i < impressionPaths.size(); ++i) {
            PlayAdsInfo entry;
            entry.type = "game" + std::to_string(i);
            entry.image = pages.Url("/picture" + std::to_string(i) + ".png");
            entry.deepLink = "https://store.example/app/" + std::to_string(i);
            entry.impressionLink = impressionPaths[i].empty() ? "" : pages.Url(impressionPaths[i]);
            data.adList.push_back(entry);
        }
    }
    UIManager& ui() { return *UIManager::Instance(); }
    // Null when there is no such window or it is of another type; Open relies on this while it
    // waits.
    ExtendWindow* Window() { return dynamic_cast<ExtendWindow*>(ui().GetWindow(UIWindowName::Extend)); }
    engine::GameObject* Root() { return Window()->GetGameObject(); }
    bool Shown(const char* path) { return UiDriver::Find(Root(), path)->ActiveSelf(); }
    // Counts over the whole log of the test. Opening the window again adds to the earlier events,
    // so later checks expect totals or compare with a count taken before.
    size_t Shows(int card) const {
        return log.Count("CommonLog =====CrossPromo&game" + std::to_string(card) + "_Show");
    }

    ExtendWindow* Open() {
        ui().Show(UIWindowName::Extend);
        // The window enters over several frames, and its buttons are used only after that.
        EXPECT_TRUE(FrameDriver::RunUntil(
            [this] { return Window() && Window()->CurState() == UIWindowState::DidEnter; }));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "UI: ")) << "the template has every part";
        Step();
        return Window();
    }

    // The impression calls and the card pictures; an unscripted path answers 404.
    testing_support::LoopbackWeb pages;
};

TEST_F(ExtendWindowTest, RightArrowPagesToTheLastCardWithOneShowEventAndImpressionPerCard) {
    pages.Set("/imp/0", {200, "seen-0"});
    pages.Set("/imp/2", {200, "seen-2"});
    // The middle entry has no impression link, so three shown cards must lead to two requests.
    SetEntries({"/imp/0", "", "/imp/2"});
    ASSERT_NE(Open(), nullptr);
    // Opening counts as showing the first card, without any page change.
    EXPECT_EQ(Shows(0), 1u);
    EXPECT_FALSE(Shown("Bg/leftBtn"));
    EXPECT_TRUE(Shown("Bg/rightBtn"));
    for (int card = 0; card < 3; ++card)
        EXPECT_EQ(Shown(("Bg/page/content/card" + std::to_string(card)).c_str()), true);
    // Cards beyond the number of entries are hidden.
    EXPECT_FALSE(Shown("Bg/page/content/card3"));

    ASSERT_TRUE(UiDriver::Click(Root(), "Bg/rightBtn"));
    EXPECT_EQ(Window()->CurrentIndex(), 1);
    EXPECT_EQ(Shows(1), 1u);
    ASSERT_TRUE(UiDriver::Click(Root(), "Bg/rightBtn"));
    EXPECT_EQ(Window()->CurrentIndex(), 2);
    EXPECT_EQ(Shows(2), 1u);
    EXPECT_FALSE(Shown("Bg/rightBtn"));
    EXPECT_TRUE(Shown("Bg/leftBtn"));

    Window()->OnClickRight();  // a third press, were the arrow still there
    Step();
    EXPECT_EQ(Window()->CurrentIndex(), 2);
    EXPECT_EQ(Shows(2), 1u) << "no page change, no event";

    // The two impressions run side by side and may answer in either order.
    EXPECT_TRUE(FrameDriver::PumpUntil([this] {
        return log.Contains("GetImpressionLink: seen-0") && log.Contains("GetImpressionLink: seen-2");
    }));
    EXPECT_EQ(pages.Hits("/imp/0"), 1);
    EXPECT_EQ(pages.Hits("/imp/2"), 1);
    EXPECT_EQ(pages.Hits(), 2) << "the card without an impression link makes no request";
}

TEST_F(ExtendWindowTest, AFailedImpressionIsOnlyLoggedAndClosingStopsOneUnderWay) {
    pages.Set("/slow/1", {404, "", 400});
    // The first path is not scripted and fails at once. The second is answered late, which leaves
    // time to close the window in between.
    SetEntries({"/missing", "/slow/1"});
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(FrameDriver::PumpUntil(
        [this] { return log.Contains("GetImpressionLink: NetError!!!!!!!!!!: 404"); }));

    ASSERT_TRUE(UiDriver::Click(Root(), "Bg/rightBtn"));
    // Only the slow impression is left under way (the log posts have been answered).
    ASSERT_TRUE(FrameDriver::PumpUntil(
        [this] { return pages.Hits("/slow/1") == 1 && engine::HttpClient::Instance().Pending() == 1; }));
    ASSERT_TRUE(UiDriver::Click(Root(), "Bg/closeBtn"));
    // One request was pending just before the click, so the drop to zero is that impression being
    // aborted and not an answer coming in.
    EXPECT_EQ(engine::HttpClient::Instance().Pending(), 0u) << "closing aborts the call";
    ASSERT_TRUE(FrameDriver::PumpUntil([this] { return pages.Answered("/slow/1") == 1; }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());  // the slow answer has been sent: an open call would hear it
    // The slow path answers 404 as well, so a call left open would have logged a second failure by
    // now.
    EXPECT_EQ(log.Count("GetImpressionLink:"), 1u) << "only the failed one";
}

TEST_F(ExtendWindowTest, GoOpensOnlyHttpsAndStoreLinksAndReportsTheClick) {
    SetEntries({"", ""});
    // The second entry gets a link of a scheme that is not accepted; the first keeps its https
    // link.
    DataCache::Instance().playAdsInfoData.adList[1].deepLink = "intent://scan/#Intent;scheme=zxing;end";
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(UiDriver::Click(Root(), "Bg/gotoBtn"));
    EXPECT_EQ(fakes->links.opened, (std::vector<std::string>{"https://store.example/app/0"}));
    EXPECT_EQ(log.Count("CommonLog =====CrossPromo&game0_Click"), 1u);

    ASSERT_TRUE(UiDriver::Click(Root(), "Bg/rightBtn"));
    ASSERT_TRUE(UiDriver::Click(Root(), "Bg/gotoBtn"));
    // The list still has the one link from the first card, so the second click opened nothing.
    EXPECT_EQ(fakes->links.opened.size(), 1u) << "refused";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the link of \"game1\""));
    // A refused link sends no click event either, which keeps the count to links that were really
    // opened.
    EXPECT_EQ(log.Count("CrossPromo&game1_Click"), 0u);
}

TEST_F(ExtendWindowTest, OnlyWellFormedHttpsAndStoreSchemesAreOpenable) {
    // The scheme is compared without regard to case. An accepted scheme is not enough: a user name
    // before the host, a space, a line break or nothing after the scheme makes the link unusable,
    // as does having no scheme at all.
    const std::pair<const char*, bool> cases[] = {
        {"https://store.example/app?id=1", true},
        {"HTTPS://store.example/", true},
        {"market://details?id=varnholt.other.game", true},
        {"itms-apps://itunes.apple.com/app/id123", true},
        {"http://store.example/app", false},
        {"file:///data/data/game/secret", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"https://user@store.example/", false},
        {"https://store.example/a b", false},
        {"market:", false},
        {"market://details?id=a\nb", false},
        {"store.example/app", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) EXPECT_EQ(ExtendWindow::IsOpenableLink(url), openable) << url;
}

TEST_F(ExtendWindowTest, CardIndexIsGuardedForAnEmptyListAndOneLongerThanTheCards) {
    SetEntries({});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Window()->Count(), 0);
    EXPECT_FALSE(Shown("Bg/leftBtn"));
    EXPECT_FALSE(Shown("Bg/rightBtn")) << "nothing to page to";
    // The arrows are hidden, so the handlers are called directly. With no entries the current
    // index points at nothing, and each of them has to return without reading the list.
    Window()->OnClickRight();
    Window()->OnClickLeft();
    Window()->OnClickGoto();
    Window()->OnCurrentChange(0);
    Step();
    EXPECT_FALSE(log.Contains("_Show"));
    EXPECT_TRUE(fakes->links.opened.empty());
    ui().Close(UIWindowName::Extend, false, false);
    Step(2);

    // Seven entries are more than the window has cards, and the count is cut to the number of
    // cards.
    SetEntries(std::vector<std::string>(7, ""));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Window()->Count(), ExtendWindow::kCards);
    // From card 0, four presses reach the last card at index 4. The other two must change nothing.
    for (int i = 0; i < 6; ++i) Window()->OnClickRight();
    Step();
    EXPECT_EQ(Window()->CurrentIndex(), 4);
    EXPECT_FALSE(Shown("Bg/rightBtn"));
    EXPECT_EQ(Shows(5) + Shows(6), 0u);
    ui().Close(UIWindowName::Extend, false, false);
    Step(2);

    // The page view keeps the five pages; a swipe settling past the two cards glides back to the last.
    SetEntries({"", ""});
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Shown("Bg/page/content/card2"));
    // The log already holds a show of card 1 from the seven entries before, so the difference is
    // checked and not the total.
    const size_t before = Shows(1);
    UiDriver::Find(Root(), "Bg/page")->GetComponent<UIPageView>()->SetCurrentPage(4);
    // Page 4 has no entry now, so the index is brought back to the last card that has one, 2 - 1 =
    // 1.
    EXPECT_EQ(Window()->CurrentIndex(), 1);
    EXPECT_EQ(Shows(1), before + 1);
    // The one event for card 4 comes from the longer list above; settling on the empty page has
    // not added another.
    EXPECT_EQ(Shows(4), 1u) << "the page without an entry sends nothing";
}

TEST_F(ExtendWindowTest, CloseButtonAndBackKeyCloseOnceAndRunTheActionAfterwards) {
    SetEntries({""});
    int runs = 0;
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Shown("Bg/leftBtn"));
    // With a single entry the first card is also the last, so both arrows are hidden.
    EXPECT_FALSE(Shown("Bg/rightBtn"));
    Window()->OnClickButton = [&] { ++runs; };
    ASSERT_TRUE(UiDriver::Click(Root(), "Bg/closeBtn"));
    // A second press while the window is already closing must neither close it again nor run the
    // action twice.
    Window()->OnClick();
    EXPECT_EQ(runs, 0) << "only after the window has closed";
    // A closed window is parked and not destroyed, which is why Window() can still be used below.
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return ui().IsParked(UIWindowName::Extend); }));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Window()->OnClickButton) << "cleared once run";

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Shows(0), 2u) << "one show event per entry of the window";
    // The action was cleared after its first run, so it is set again for the back key.
    Window()->OnClickButton = [&] { ++runs; };
    ui().OnBackPress();
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return ui().IsParked(UIWindowName::Extend); }));
    EXPECT_EQ(runs, 2);
}

TEST_F(ExtendWindowTest, CardsShowThePicturesTheSyncServiceHasStored) {
    // The reading rules for JSON are set up before the server's reply is parsed.
    JsonMapper::SetCulture("zh");
    JsonMapper::RegisterReadingConversions();
    UserData::GetInstance().user_id = "u42";
    HttpNetWork::isLogin = true;
    auto* service = engine::GameObject::Create("BackgroundDownload")->AddComponent<BackgroundDownload>();
    pages.Set("/picture0.png", {200, "PNG-0"});  // picture 1 never arrives
    nlohmann::json ads = nlohmann::json::array();
    for (int i = 0; i < 2; ++i)
        ads.push_back({{"type", "game" + std::to_string(i)},
                       {"image", pages.Url("/picture" + std::to_string(i) + ".png")},
                       {"deepLink", "market://details?id=" + std::to_string(i)},
                       {"impressionLink", ""}});
    // The reply is scripted before the message below makes the service ask for the list.
    server.SetReply("spread",
                    testing_support::FakeGameServer::Reply::Json(nlohmann::json{
                        {"code", "200"}, {"success", "true"}, {"data", {{"isOpen", true}, {"adList", ads}}}}
                                                                     .dump()));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequsetPlayAds);
    // Waits until picture 0 is stored and the tries have gone past the retry limit, so the missing
    // picture 1 is not just late when the window opens.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] {
        return service->PlayAdsTexture(0) && service->tryTime > BackgroundDownload::kImageRetryLimit;
    }));

    ASSERT_NE(Open(), nullptr);
    auto* first = UiDriver::Find(Root(), "Bg/page/content/card0")->GetComponent<engine::Image>();
    auto* second = UiDriver::Find(Root(), "Bg/page/content/card1")->GetComponent<engine::Image>();
    // A stored picture is set under its address and the card is tinted white, so it shows in its
    // own colours. The card without one keeps the template's tint, which is not white.
    EXPECT_EQ(first->Sprite(), pages.Url("/picture0.png"));
    EXPECT_EQ(first->GetColor(), engine::Color::White());
    EXPECT_TRUE(second->Sprite().empty()) << "left as the template has it";
    EXPECT_NE(second->GetColor(), engine::Color::White());
    EXPECT_TRUE(Shown("Bg/page/content/card1")) << "shown while its picture is missing";
}

}  // namespace
}  // namespace game
