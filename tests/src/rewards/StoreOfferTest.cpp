/*
 * Runs store offers from the opened window or shop panel through payment, the purchase journal on
 * disk and the server's verification to the grant and its reward pop-ups. The offer goes in
 * through sData, a tap on btnBuy starts the sale, and the verification handler copies the journal
 * file when the request arrives, which shows whether the entry was written before the server was
 * asked. LoseGiftTest builds on the tables and helpers of StoreOfferTest, while the plain tests
 * check names and prices without any window. The purchase and request logs run on through a test,
 * so the loops carry running counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshStandIns.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/BowLevel.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/SightLevel.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/rewards/gifts/offers/LoseGiftWindow.h"
#include "src/rewards/gifts/offers/OfferPreview.h"
#include "src/rewards/gifts/offers/OfferSale.h"
#include "src/rewards/gifts/offers/SpecialGiftPanel.h"
#include "src/rewards/gifts/offers/SpecialGiftWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/equipment/ArrowAround.h"
#include "src/startup/starter.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ModelInView.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::PurchaseOutcome;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

constexpr const char* kVerify = "purchase/cash";
// Both the identifier of the bow offer and its key in PurchaseData, from which the button takes
// "$4.99".
constexpr const char* kBowPack = "pack.bow.499";

// The offer windows and panels on the loopback server: a small equipment table (bow 126 at levels 1 to 5,
// arrow 219, sights 319 with and 320 without the distance display), three store products and the English
// texts of the attribute terms.
class StoreOfferTest : public shop_test::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        GameData& data = GameData::GetInstance();
        data.ItemData.clear();
        // The table was cleared, so these four are the whole set of items: one bow, one arrow and
        // two sights.
        for (int id : {126, 219, 319, 320})
            data.ItemData[id] = {id, "item_" + std::to_string(id), EquipQuality::Epic, 5, 0};
        // The bow's values grow with its level, so a text tells which level was shown: the first
        // attribute is 29 at level 1 and 145 at level 5.
        for (int level = 1; level <= 5; ++level) {
            BowLevel bow;
            bow.id = 12600 + level;
            bow.cate_id = 126;
            bow.pull_speed_show = 29 * level;
            bow.atk_add_show = 10 * level;
            bow.range_show = 5 * level + 0.5;
            data.BowLevelDic[bow.id] = bow;
        }
        ArrowLevel arrow;
        arrow.id = 21901;
        arrow.cate_id = 219;
        arrow.defend_show = 15.5;
        arrow.atk_show = 50;
        arrow.speed_show = 25;
        data.ArrowLevelDic[arrow.id] = arrow;
        // The two sights get rows 31901 and 32001 and differ in realShowDis alone, which is true
        // for 319.
        for (int sight : {319, 320}) {
            SightLevel row;
            row.id = sight * 100 + 1;
            row.cate_id = sight;
            row.aim_speed_show = 75;
            row.zoom_show = 55;
            row.realShowDis = sight == 319;
            data.SightLevelDic[row.id] = row;
        }
        // These tables belong to a singleton and may still hold entries from an earlier test.
        data.OwnItemDic.clear();
        data.PurchaseData.clear();
        // The store's own price texts, with their currency sign. A product missing from this table
        // shows "not key" as its price.
        for (auto [sku, price] :
             {std::pair{kBowPack, "$4.99"}, {"pack.value.1999", "$19.99"}, {"pack.sight.999", "$9.99"}})
            data.PurchaseData[sku].price = price;
        // Prefixed texts again, so that a check can tell a translated text from a raw term.
        auto& table = engine::LocalizationTable::Instance();
        for (const char* term :
             {"PULL SPEED", "atk_add", "range", "AIM SPEED", "ZOOM", "showDistance", "have", "not_have",
              "item_126", "Purchase failed!", "Continue", "Retry", "Contact us", "该计费暂不可用！", "确定"})
            table.SetTranslation(term, "English", std::string("en:") + term);
        table.SetCurrentLanguage("English");
        // Payments succeed unless a test says otherwise.
        fakes->store.SetDefaultOutcome(PurchaseOutcome::Success);
        // The automatic pop-up needs this flag and at least one of the server's flags; opening an
        // offer clears both of these.
        UserData::GetInstance().popGift = true;
        DataCache::Instance().popup = true;
        TimeManager::ServerSetSpecialMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());
    }

    // The standard offer. Price and discount are texts: "4.99" at "50" percent off gives an
    // original price of $9.98. `frame` counts from 1, so 2 picks the second picture, and a
    // `limite` of 1 makes the shop panel hide after the purchase.
    static SpecialData BowOffer() {
        SpecialData offer;
        offer.item_id = 126;
        offer.coin = 500;
        offer.cash = 50;
        offer.price = "4.99";
        offer.discount = "50";
        offer.frame = 2;
        offer.reset_time = 3600;
        offer.identifier = kBowPack;
        offer.limite = 1;
        offer.purchase_id = "offer-bow";
        return offer;
    }

    // Shows the offer in the named window and waits until it has entered. Other names work as long
    // as the window is a SpecialGiftWindow; for a different type the cast gives null and the offer
    // is not set.
    SpecialGiftWindow* Open(const SpecialData& offer, UIWindowName name = UIWindowName::SpecialGift) {
        UIManager::Instance()->Show(name, false, [offer](BaseWindow* window) {
            if (auto* gift = dynamic_cast<SpecialGiftWindow*>(window)) gift->sData = offer;
        });
        EXPECT_TRUE(Entered(name));
        return dynamic_cast<SpecialGiftWindow*>(UIManager::Instance()->GetWindow(name));
    }
    engine::GameObject* Bg(UIWindowName name = UIWindowName::SpecialGift) {
        return Root(name)->FindChild("Bg");
    }
    // False for a missing object as well as for an inactive one. `root` itself must not be null.
    static bool Active(engine::GameObject* root, const char* path) {
        engine::GameObject* o = root->FindChild(path);
        return o && o->ActiveInHierarchy();
    }
    // The verification answered by `reply`; the journal as the disk held it when the request came.
    void AnswerVerification(Reply reply) {
        // The reply is copied into the handler, but the fixture is captured by pointer, so the
        // handler must not run after the test has ended.
        server.SetHandler(kVerify, [this, reply](const FakeGameServer::Request&) {
            // The handler may run on another thread than the test, so both sides take this lock
            // around diskAtVerify.
            std::lock_guard<std::mutex> hold(diskLock);
            // Read with a plain stream, which sees what has reached the disk and not what
            // FileStore may still hold in memory.
            std::ifstream in(engine::FileStore::FullPath("/purchase_p7.txt"));
            diskAtVerify = std::string(std::istreambuf_iterator<char>(in), {});
            return reply;
        });
    }
    // Taps the buy button and waits for the verification that follows. `verificationsBefore` is
    // the number already logged; the default 0 fits a test's first purchase, and with a stale
    // lower count the wait would end at once. A failed ASSERT leaves this helper and not the test.
    void TapBuy(engine::GameObject* view, size_t verificationsBefore = 0) {
        ASSERT_TRUE(UiDriver::Click(view, "btnBuy"));
        ASSERT_TRUE(
            FrameDriver::PumpUntil([&] { return server.RequestsTo(kVerify).size() > verificationsBefore; }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        FrameDriver::Step(2);
    }
    // Lets each reward pop-up run to its end; the names of the pop-ups seen, in order.
    std::vector<std::string> RunRewardPopUps() {
        std::vector<std::string> seen;
        // The six passes bound the loop; it ends earlier at the first pass that finds neither
        // pop-up open.
        for (int i = 0; i < 6; ++i) {
            bool any = false;
            for (UIWindowName w : {UIWindowName::AddCurrency, UIWindowName::GetItem}) {
                if (!Showing(w)) continue;
                any = true;
                seen.push_back(ToString(w));
                if (w == UIWindowName::GetItem) {
                    // The item pop-up ignores taps while it turns in, so the tap waits 0.6 s.
                    FrameDriver::RunFor(0.6f);
                    UiDriver::Click(Root(w), "clickBg");
                }
                EXPECT_TRUE(FrameDriver::RunUntil([&] { return !Showing(w); }, 1200)) << ToString(w);
                // Gives the next pop-up of the chain time to open; otherwise the loop could find
                // nothing and stop too early.
                FrameDriver::Step(3);
            }
            if (!any) break;
        }
        return seen;
    }

    std::mutex diskLock;
    // The journal as it stood when the last verification request arrived; guarded by diskLock.
    std::string diskAtVerify;
};

TEST(OfferNamesTest, KindsPricesAndEventNames) {
    struct Kind {
        int item;
        OfferItemKind kind;
        const char* eventPart;
    };
    // The two functions draw their borders differently: 200 and 300 count as sights for the kind
    // but as "arrow_" in event names, and a sight's event name starts at 301. Changing one to
    // match the other would break these rows.
    for (const Kind& k : {Kind{199, OfferItemKind::Bow, "bow_"},
                          {200, OfferItemKind::Sight, "arrow_"},
                          {201, OfferItemKind::Arrow, "arrow_"},
                          {299, OfferItemKind::Arrow, "arrow_"},
                          {300, OfferItemKind::Sight, "arrow_"},
                          {301, OfferItemKind::Sight, "sight_"}}) {
        SCOPED_TRACE(k.item);
        EXPECT_EQ(OfferKindOf(k.item), k.kind);
        EXPECT_EQ(OfferSale::KindPart(k.item), k.eventPart);
    }
    struct Cents {
        const char* price;
        int cents;
    };
    // Decimal prices have no exact binary form, so 19.99 must still come out as 1999 and not lose
    // a cent. A text that is not a price with a decimal point, such as "", "4,99" or "free", gives
    // 0.
    for (const Cents& c : {Cents{"4.99", 499},
                           {"4.49", 449},
                           {"2.99", 299},
                           {"0.99", 99},
                           {"19.99", 1999},
                           {"", 0},
                           {"4,99", 0},
                           {"free", 0}})
        EXPECT_EQ(OfferSale::Cents(c.price), c.cents) << c.price;
    struct Event {
        GiftType type;
        const char* identifier;
        int item;
        const char* price;
        const char* name;
    };
    // A daily gift is named after the item's kind and the price in cents. The value and theme
    // packs keep larger amounts such as 1999 and 9999, while their packs at 4.99 are named 999.
    for (const Event& e : {Event{GiftType::DailyGift, "x.999", 105, "9.99", "pack_bow_999"},
                           {GiftType::DailyGift, "x", 250, "2.99", "pack_arrow_299"},
                           {GiftType::DailyGift, "x", 320, "4.49", "pack_sight_449"},
                           {GiftType::NormalGift, "pack.value.9999", 105, "99.99", "value_pack_9999"},
                           {GiftType::NormalGift, "pack.value.1999", 105, "19.99", "value_pack_1999"},
                           {GiftType::NormalGift, "pack.value.499", 105, "4.99", "value_pack_999"},
                           {GiftType::TheamGift, "pack.xmas.1999", 105, "19.99", "Christmas_pack_1999"},
                           {GiftType::TheamGift, "pack.xmas", 105, "4.99", "Christmas_pack_999"}})
        EXPECT_EQ(OfferSale::PackEvent(e.type, e.identifier, e.item, e.price), e.name) << e.name;
}

// An offer may pop up if fewer than three were shown that day, this login has not had one yet and
// one of the three server flags is set.
TEST_F(StoreOfferTest, PopUpRuleAllowsThreeADayOneALoginAndOnlyWithAServerFlag) {
    struct Case {
        int count;
        bool popGift, popup, normal, theme;
        bool pops, refusedLine;
    };
    // The refusal line belongs to the last check: with count 1 and popGift set but no server flag
    // it is logged, while the cases stopped by the count or by popGift log nothing.
    const Case cases[] = {
        {0, true, true, false, false, true, false},  {2, true, false, false, true, true, false},
        {3, true, true, true, true, false, false},   {0, false, true, true, true, false, false},
        {1, true, false, false, false, false, true},
    };
    UserData& user = UserData::GetInstance();
    DataCache& cache = DataCache::Instance();
    for (const Case& c : cases) {
        // Cleared so that a line found below comes from this case.
        log.Clear();
        user.popSpecialRecord.count = c.count;
        user.popGift = c.popGift;
        cache.popup = c.popup;
        cache.popup_normal = c.normal;
        cache.popup_theme = c.theme;
        EXPECT_EQ(user.shouldPopSpecial(), c.pops) << c.count;
        EXPECT_EQ(log.Contains("服务器不允许弹出！！！"), c.refusedLine) << c.count;
    }

    // Leaves an old record in place. The first showing must start a new count instead of adding to
    // it, so the file holds 1 after the first login.
    user.popSpecialRecord = PopSpecialRecord{"stale", 200, 0};
    cache.popup_normal = true;
    for (int login = 1; login <= 3; ++login) {
        // Stands for a new login: both flags come back, and the count of the day stays.
        user.popGift = true;
        cache.popup = true;
        ASSERT_TRUE(user.shouldPopSpecial()) << "showing " << login;
        Open(BowOffer());
        EXPECT_FALSE(user.popGift);
        EXPECT_FALSE(cache.popup);
        EXPECT_TRUE(cache.popup_normal) << "the other flags stay";
        EXPECT_FALSE(user.shouldPopSpecial()) << "one automatic showing a login";
        // Forces the pending write out, so that the file read next holds this showing's count.
        ASSERT_TRUE(engine::FileStore::Flush());
        const std::optional<std::string> file = engine::FileStore::ReadText("/pop_p7.txt");
        ASSERT_TRUE(file);
        const nlohmann::json doc = nlohmann::json::parse(*file);
        EXPECT_EQ(doc["user_id"], "");
        EXPECT_EQ(doc["count"], login);
        UIManager::Instance()->Close(UIWindowName::SpecialGift, false);
        FrameDriver::Step(2);
    }
    // Both flags are set again, so the count of three is what refuses this one.
    user.popGift = true;
    cache.popup = true;
    EXPECT_FALSE(user.shouldPopSpecial()) << "the fourth showing of the day";
}

// Looks at a bow with a discount first and then at a sight without one in the same window, to show
// that nothing of the first offer stays behind.
TEST_F(StoreOfferTest, TheViewShowsTheItemItsPricesAndOneTurningModel) {
    SpecialGiftWindow* window = Open(BowOffer());
    ASSERT_NE(window, nullptr);
    engine::GameObject* bg = Bg();
    EXPECT_EQ(UiDriver::ReadText(bg, "itemName"), "en:item_126");
    EXPECT_EQ(UiDriver::ReadText(bg, "attr1Obj/attr1Name"), "en:PULL SPEED");
    EXPECT_EQ(UiDriver::ReadText(bg, "attr1Obj/attr1"), "29.00") << "store offers show level 1";
    EXPECT_EQ(UiDriver::ReadText(bg, "attr2Obj/attr2"), "10.00%");
    EXPECT_EQ(UiDriver::ReadText(bg, "attr3Obj/attr3"), "5.50m");
    EXPECT_FLOAT_EQ(bg->FindChild("attr1Obj/progressBar1")->GetComponent<engine::Image>()->FillAmount(),
                    0.1f);
    EXPECT_TRUE(Active(bg, "attr3Obj"));
    EXPECT_FALSE(Active(bg, "attr4Obj"));
    EXPECT_EQ(UiDriver::ReadText(bg, "offObj/off"), "50");
    EXPECT_TRUE(Active(bg, "offObj"));
    EXPECT_EQ(UiDriver::ReadText(bg, "btnBuy/price"), "$4.99");
    // 4.99 divided by the half that is left after a 50 percent discount.
    EXPECT_EQ(UiDriver::ReadText(bg, "btnBuy/original_price"), "$9.98");
    EXPECT_EQ(UiDriver::ReadText(bg, "coin"), "500");
    // Frames count from 1 and the list from 0, so frame 2 is entry 1.
    EXPECT_EQ(bg->GetComponent<engine::Image>()->Sprite(), window->preview.frames.at(1)) << "frame 2";
    engine::GameObject* model = window->preview.Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetTransform().Parent(), &bg->FindChild("equipRoot")->GetTransform());
    EXPECT_EQ(model->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 82}));
    EXPECT_EQ(model->GetTransform().LocalScale(), (engine::Vector3{192, 192, 192}));
    EXPECT_TRUE(window->preview.isBow);

    // `bg` is used again after the next opening, so this close has to leave the view in the cache.
    UIManager::Instance()->Close(UIWindowName::SpecialGift, false);
    FrameDriver::Step(2);
    SpecialData sight = BowOffer();
    // This sight has the distance display, so its fourth attribute reads "have" with a full bar.
    // Its identifier is not in the price table, which leads to "not key" below.
    sight.item_id = 319;
    sight.discount = "0";
    sight.frame = 4;
    sight.identifier = "unknown.pack";
    window = Open(sight);
    // The second opening must remove the bow's model before it adds its own, or both would hang
    // under equipRoot.
    EXPECT_EQ(bg->FindChild("equipRoot")->ChildCount(), 1u) << "the earlier model is gone";
    EXPECT_FALSE(window->preview.isBow);
    EXPECT_EQ(UiDriver::ReadText(bg, "attr4Obj/attr4"), "en:have");
    EXPECT_FLOAT_EQ(bg->FindChild("attr4Obj/progressBar4")->GetComponent<engine::Image>()->FillAmount(),
                    1.0f);
    EXPECT_FALSE(Active(bg, "attr3Obj"));
    EXPECT_FALSE(Active(bg, "offObj")) << "discount 0";
    EXPECT_FALSE(Active(bg, "btnBuy/original_price"));
    EXPECT_EQ(UiDriver::ReadText(bg, "btnBuy/price"), "not key");
    // With no original price beside it, the price moves to the middle of the button.
    EXPECT_EQ(bg->FindChild("btnBuy/price")->GetComponent<engine::RectTransform>()->AnchoredPosition(),
              (engine::Vector2{0, 0}));
    EXPECT_EQ(bg->GetComponent<engine::Image>()->Sprite(), window->preview.frames.at(1))
        << "frame 4 keeps the picture it had";
    ASSERT_NE(window->preview.Model(), nullptr);
    EXPECT_NE(window->preview.Model()->GetComponent<ArrowAround>(), nullptr);
    EXPECT_EQ(bg->FindChild("equipCamera")->GetTransform().LocalPosition(), (engine::Vector3{0, 22, 220}));
}

// Through a whole camera loop, its holder turning the while, the offered bow stays in front of the view's
// camera and in its view: the holder stands far enough out that the turning bow never passes the camera.
TEST_F(StoreOfferTest, TheTurningBowStaysInFrontOfItsCameraAndInViewThroughTheLoop) {
    // The loader returns an error text, so an empty string means success.
    ASSERT_EQ(engine::MeshStandIns::LoadTable(starter::kMeshStandIns), "");
    // The camera's loop as this test assumes it: 2 + 5 + 7 + 2 = 16 seconds of movement plus the
    // pause. If the loop gets longer, this has to follow, or its end goes unwatched.
    constexpr float kLoopSeconds = 2 + 5 + 7 + 2 + OfferPreview::kCyclePause;
    for (UIWindowName name :
         {UIWindowName::SpecialGift, UIWindowName::GeneralGift, UIWindowName::HalloweenGift}) {
        SCOPED_TRACE(ToString(name));
        SpecialGiftWindow* window = Open(BowOffer(), name);
        ASSERT_NE(window, nullptr);
        const engine::GameObject* model = window->preview.Model();
        const engine::Camera* camera = Bg(name)->FindChild("equipCamera")->GetComponent<engine::Camera>();
        ASSERT_TRUE(model && camera);
        const testing_support::ModelInView seen =
            testing_support::FollowModelInView(*model, *camera, kLoopSeconds);
        // Guards the two checks below, which would also pass if hardly a moment had been sampled.
        EXPECT_GT(seen.samples, 100);
        EXPECT_EQ(seen.behind, 0) << "of " << seen.samples << " moments, the bow reached the camera";
        EXPECT_EQ(seen.outOfView, 0) << "of " << seen.samples
                                     << " moments, the bow's middle was out of the view";
        UIManager::Instance()->Close(name, false);
        FrameDriver::Step(2);
    }
}

TEST_F(StoreOfferTest, AnOfferAlreadyOverClosesTheWindowOrHidesThePanel) {
    SpecialData over = BowOffer();
    // No time left, so the offer is over before it is shown.
    over.reset_time = 0;
    // Not done with Open, which also expects the window to finish entering; an offer that is over
    // may close before that.
    UIManager::Instance()->Show(UIWindowName::SpecialGift, false, [over](BaseWindow* window) {
        if (auto* gift = dynamic_cast<SpecialGiftWindow*>(window)) gift->sData = over;
    });
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::SpecialGift); }, 60))
        << "closed from its first frame on";

    BusRecorder bus({MessageDefine::Msg_SpecialStateChange});
    engine::GameObject* page = BuildShopPage();
    ASSERT_NE(page, nullptr);
    engine::GameObject* panel = page->FindChild("scroll/viewport/Content/HotPanel2");
    // The panel is switched off while its data is set, so that switching it on starts it with the
    // new offer.
    panel->SetActive(false);
    panel->GetComponent<SpecialGiftPanel>()->sData = over;
    panel->SetActive(true);
    FrameDriver::Step(3);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_GE(bus.Count(MessageDefine::Msg_SpecialStateChange), 1u);

    SpecialData running = BowOffer();
    // 7530 seconds. The 30 seconds above the full minute leave room for the frames that pass
    // before the text is read.
    running.reset_time = 2 * 3600 + 5 * 60 + 30;
    Open(running);
    FrameDriver::Step(3);
    EXPECT_EQ(UiDriver::ReadText(Bg(), "timeTxt"), GameUtil::ConvertToTimeStrDHM(running.reset_time));
}

// Follows one purchase in order: payment, journal entry on disk, verification, grant, then the
// pop-ups. The balances and the item are in place before the first pop-up has run.
TEST_F(StoreOfferTest, AVerifiedPurchaseJournalsGrantsAndShowsCoinsCashAndItemInTurn) {
    AnswerVerification(Reply::Ok({{"current_coin", 1500}, {"current_cash", 650}}));
    SpecialGiftWindow* window = Open(BowOffer());
    // Created after the opening, so the counts below cover the purchase alone.
    BusRecorder bus({MessageDefine::PLAY_EFFECT, MessageDefine::Msg_SpecialStateChange});
    TapBuy(Bg());

    const auto& calls = fakes->store.Purchases();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sku, kBowPack);
    EXPECT_TRUE(calls[0].consumable);
    EXPECT_EQ(SDKManager::buyItemId, 126);
    {
        std::lock_guard<std::mutex> hold(diskLock);
        // Parsed from the copy taken when the request arrived: the entry was on disk before the
        // server answered, so a purchase cut short at that point can still be restored.
        const nlohmann::json entry = nlohmann::json::parse(diskAtVerify)["list"].at(0);
        EXPECT_EQ(entry["item_id"], 126);
        EXPECT_EQ(entry["purchase_id"], "offer-bow");
        EXPECT_EQ(entry["cashNum"], 50);
        EXPECT_EQ(entry["coinNum"], 500);
    }
    const FakeGameServer::Request sent = server.RequestsTo(kVerify).back();
    EXPECT_EQ(sent.Field("item_id"), "126");
    EXPECT_EQ(sent.Field("purchase_id"), "offer-bow");
    EXPECT_TRUE(bus.Saw("PLAY_EFFECT:wheel_get_normal"));
    // An accepted purchase is settled, so its entry has left the journal.
    EXPECT_TRUE(Journal(&PurchaseRecord::oder).empty());
    // The balances are those of the reply, not sums worked out by the client.
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1500);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 650);
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(126), 1u);
    const auto& events = fakes->analytics.designEvents;
    EXPECT_EQ(std::count(events.begin(), events.end(), "pack_bow_499"), 1) << "the special window's kind";
    // The sale stays marked as running while the pop-ups play, although the grant is already done.
    EXPECT_TRUE(window->sale.isPurchasing) << "until the item pop-up";

    // Coins and cash use the same window, so it appears twice before the item.
    EXPECT_EQ(RunRewardPopUps(), (std::vector<std::string>{"AddCurrency", "AddCurrency", "GetItem"}));
    EXPECT_EQ(bus.Count(MessageDefine::Msg_SpecialStateChange), 1u);
    EXPECT_FALSE(window->sale.isPurchasing);
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::SpecialGift); }));
    // Checked again after the pop-ups, which show the item without taking it away.
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(126), 1u);
}

// A transport failure leaves the result open, so the entry stays and the sale waits for the
// player. Code 14 removes the entry; code 9 keeps it. Both end the sale, and none of the three
// grants anything.
TEST_F(StoreOfferTest, EachVerificationAnswerKeepsOrSettlesTheEntryAndGrantsOnlyOnAcceptance) {
    struct Case {
        const char* name;
        Reply reply;
        // `kept` means that the entry stays in the journal, `purchasing` that the sale is still
        // running after the answer.
        bool kept, purchasing;
    };
    const Case cases[] = {
        {"transport failure", Reply::Status(500), true, true},
        {"verification failed", Reply::Json(R"({"code":"14","success":"false"})"), false, false},
        {"upload refused", Reply::Json(R"({"code":"9","success":"false"})"), true, false},
    };
    // Verifications sent so far in all cases, because the server's log is not cleared between
    // them.
    size_t verifications = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager::Instance()->CloseAllWindow();
        FrameDriver::Step(2);
        // Starts with an empty journal, so that its size shows what this case left there.
        UserData::GetInstance().purchaseRecordList = PurchaseRecordList{std::vector<PurchaseRecord>{}};
        GameData::GetInstance().OwnItemDic.clear();
        AnswerVerification(c.reply);
        SpecialGiftWindow* window = Open(BowOffer());
        TapBuy(Bg(), verifications);
        ++verifications;
        EXPECT_EQ(Journal(&PurchaseRecord::oder).size(), c.kept ? 1u : 0u);
        EXPECT_EQ(window->sale.isPurchasing, c.purchasing);
        EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(126), 0u);
        EXPECT_FALSE(Showing(UIWindowName::AddCurrency));
        // The rest concerns the retry dialog, which the transport failure brings up.
        if (!c.purchasing) continue;
        ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
        // Remembered so that the retry can be shown to verify the same order and not a new one.
        const std::string order = Journal(&PurchaseRecord::oder).front();
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
        ASSERT_TRUE(
            FrameDriver::PumpUntil([&] { return server.RequestsTo(kVerify).size() > verifications; }));
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::TipsDoubleButton); }));
        ++verifications;
        EXPECT_EQ(server.RequestsTo(kVerify).back().json["receipt"]["orderId"], order) << "the same purchase";
        // The first tap and the retry make two verifications but one payment, so the store's count
        // is one lower.
        EXPECT_EQ(fakes->store.Purchases().size(), verifications - 1) << "no second payment";
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        // The retry met the same 500, so the dialog comes back; its right button gives up and
        // leads to the contact window.
        ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::Contact); }));
        EXPECT_FALSE(window->sale.isPurchasing);
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::SpecialGift); }));
        EXPECT_EQ(Journal(&PurchaseRecord::oder).size(), 1u) << "left for the restore";
    }
}

// A panel and a window on the same product are both alive during the payment. The one that was
// tapped must sell, and the other must not take the result as its own, or the item would be
// granted twice.
TEST_F(StoreOfferTest, OneTapWithTheWindowAndAPanelOnTheSameOfferPaysAndGrantsOnce) {
    AnswerVerification(Reply::Ok({{"current_coin", 1500}, {"current_cash", 650}}));
    engine::GameObject* page = BuildShopPage();
    ASSERT_NE(page, nullptr);
    engine::GameObject* panel = page->FindChild("scroll/viewport/Content/HotPanel2");
    panel->SetActive(false);
    panel->GetComponent<SpecialGiftPanel>()->sData = BowOffer();
    panel->SetActive(true);
    FrameDriver::Step(2);
    SpecialGiftWindow* window = Open(BowOffer());
    TapBuy(Bg());
    // Extra frames in which a second payment, verification or grant would show itself.
    FrameDriver::Step(5);
    EXPECT_EQ(fakes->store.Purchases().size(), 1u);
    EXPECT_EQ(server.RequestsTo(kVerify).size(), 1u);
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(126), 1u);
    // A second grant would raise the card count of the owned item, so the entry's presence alone
    // would not reveal it.
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.at(126).exp, 1) << "one card, not two";
    EXPECT_TRUE(window->sale.isPurchasing);
    EXPECT_FALSE(panel->GetComponent<SpecialGiftPanel>()->sale.isPurchasing);
    const std::vector<std::string> popUps = RunRewardPopUps();
    EXPECT_EQ(popUps.size(), 3u) << "one reward chain";
    EXPECT_TRUE(panel->ActiveSelf()) << "the panel did not sell";
}

TEST_F(StoreOfferTest, ThePanelHidesAfterItsPurchaseOnlyAtALimitOfOne) {
    AnswerVerification(Reply::Ok({{"current_coin", 1500}, {"current_cash", 650}}));
    engine::GameObject* page = BuildShopPage();
    ASSERT_NE(page, nullptr);
    engine::GameObject* panel = page->FindChild("scroll/viewport/Content/HotPanel2");
    auto* script = panel->GetComponent<SpecialGiftPanel>();
    size_t verifications = 0;
    // The limit of 3 comes first because the panel stays active after that purchase; the limit of
    // 1 then hides it.
    for (int limite : {3, 1}) {
        SCOPED_TRACE(limite);
        panel->SetActive(false);
        SpecialData offer = BowOffer();
        offer.limite = limite;
        // Set while the panel is off, so that activation picks up the new limit.
        script->sData = offer;
        panel->SetActive(true);
        FrameDriver::Step(2);
        ASSERT_NE(script->preview.Model(), nullptr);
        EXPECT_EQ(script->preview.Model()->Layer(), engine::Layers::NameToLayer("shop2"));
        // Passes the count before this purchase and raises it for the next round.
        TapBuy(panel, verifications++);
        RunRewardPopUps();
        EXPECT_EQ(panel->ActiveSelf(), limite > 1);
    }
}

// Covers two ways to end without a purchase: a payment refused before the store is called, and one
// that the store itself fails. Neither may leave a journal entry or ask the server.
TEST_F(StoreOfferTest, TheUnavailablePartnerPaymentAndAFailedPaymentWriteNothing) {
    // Together with the channel below, this answer makes the payment unavailable, so the tap leads
    // to a dialog instead of the store.
    fakes->native.SetAnswer(native::kSwitchState, "0");
    GameData::GetInstance().projectConfig.Channel = AppChannel::KESTA;
    Open(BowOffer());
    ASSERT_TRUE(UiDriver::Click(Bg(), "btnBuy"));
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), "en:该计费暂不可用！") << "translated";
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/Button/ButtonTxt"), "en:确定");
    EXPECT_TRUE(fakes->store.Purchases().empty());

    // The first dialog is cleared away, so that the one found below belongs to the failed payment.
    UIManager::Instance()->CloseAllWindow();
    FrameDriver::Step(2);
    // The channel whose store takes the amount: the price in cents, no name or description.
    GameData::GetInstance().projectConfig.Channel = AppChannel::OPPO;
    fakes->store.SetDefaultOutcome(PurchaseOutcome::Fail);
    SpecialGiftWindow* window = Open(BowOffer());
    ASSERT_TRUE(UiDriver::Click(Bg(), "btnBuy"));
    ASSERT_EQ(fakes->store.Purchases().size(), 1u);
    // "4.99" as whole cents.
    EXPECT_EQ(fakes->store.Purchases()[0].amount, 499);
    EXPECT_EQ(fakes->store.Purchases()[0].productName, "");
    EXPECT_EQ(fakes->store.Purchases()[0].description, "");
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), "en:Purchase failed!");
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/Button/ButtonTxt"), "en:Continue");
    // A failed payment has to release the sale, or the button would stay blocked.
    EXPECT_FALSE(window->sale.isPurchasing);
    EXPECT_TRUE(Journal(&PurchaseRecord::oder).empty());
    EXPECT_TRUE(server.RequestsTo(kVerify).empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The price always fills three digits here, so 0.99 gives "099". Item 300 counts as an arrow in
// these names, as it does for the packs.
TEST(OfferNamesTest, LoseGiftEventsNameTheKindAndThePriceInCents) {
    struct Case {
        int item;
        const char* price;
        const char* name;
    };
    for (const Case& c : {Case{126, "0.99", "offer_bow_099"},
                          {126, "1.99", "offer_bow_199"},
                          {219, "4.99", "offer_arrow_499"},
                          {300, "2.99", "offer_arrow_299"},
                          {319, "9.99", "offer_sight_999"}})
        EXPECT_EQ(OfferSale::LoseGiftEvent(c.item, c.price), c.name);
}

// Uses the tables, store and verification helpers of StoreOfferTest for the gift window that sells
// a single item without coins or cash.
class LoseGiftTest : public StoreOfferTest {
protected:
    // Uses the same product as BowOffer, so a shop panel on that offer can compete for the
    // payment. Frame 3 is entry 2 of the pictures.
    static LoseGiftData Gift(int item = 126) {
        LoseGiftData gift;
        gift.popup = true;
        gift.item_id = item;
        gift.price = "4.99";
        gift.discount = "50";
        gift.frame = 3;
        gift.identifier = kBowPack;
        return gift;
    }
    // Like Open, but for the lose gift, whose data has its own type; null if the window is not
    // there.
    LoseGiftWindow* Show(const LoseGiftData& gift) {
        UIManager::Instance()->Show(UIWindowName::LoseGift, false, [gift](BaseWindow* window) {
            if (auto* lose = dynamic_cast<LoseGiftWindow*>(window)) lose->sData = gift;
        });
        EXPECT_TRUE(Entered(UIWindowName::LoseGift));
        return dynamic_cast<LoseGiftWindow*>(UIManager::Instance()->GetWindow(UIWindowName::LoseGift));
    }
};

TEST_F(LoseGiftTest, TheViewShowsTheOwnedLevelItsPictureAndTheOldPriceAndTheCloseDestroysIt) {
    // Row 12605 is level 5 of bow 126. This window shows the owned level, 29 * 5 = 145, where the
    // store offers show level 1.
    GameData::GetInstance().OwnItemDic[126] = OwnItem{12605, 0, 126};
    LoseGiftData gift = Gift();
    // With nothing taken off, the old price equals the price but must still be visible, unlike in
    // the store offers.
    gift.discount = "0";
    LoseGiftWindow* window = Show(gift);
    ASSERT_NE(window, nullptr);
    engine::GameObject* bg = Bg(UIWindowName::LoseGift);
    EXPECT_EQ(UiDriver::ReadText(bg, "attr1Obj/attr1"), "145.00") << "level 5";
    EXPECT_EQ(bg->GetComponent<engine::Image>()->Sprite(), window->preview.frames.at(2));
    EXPECT_TRUE(Active(bg, "btnBuy/original_price")) << "shown even without a discount";
    EXPECT_EQ(UiDriver::ReadText(bg, "btnBuy/original_price"), "$4.99");

    // The close button destroys the window, whereas a completed purchase leaves it in the cache.
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::LoseGift), "btnClose"));
    EXPECT_TRUE(FrameDriver::RunUntil([&] {
        return UIManager::Instance()->GetWindow(UIWindowName::LoseGift) == nullptr;
    })) << "destroyed";
}

TEST_F(LoseGiftTest, APurchaseGrantsTheItemOnceWithoutBalancesAndEachAnswerKeepsOrSettlesItsEntry) {
    struct Case {
        const char* name;
        Reply reply;
        bool kept, granted;
    };
    // The accepted reply carries balances of 1 and 2, far from the 1000 and 500 set below, so
    // applying them by mistake would be seen.
    const Case cases[] = {
        {"accepted", Reply::Ok({{"current_coin", 1}, {"current_cash", 2}}), false, true},
        {"verification failed", Reply::Json(R"({"code":"14","success":"false"})"), false, false},
        {"upload refused", Reply::Json(R"({"code":"9","success":"false"})"), true, false},
        {"transport failure", Reply::Status(500), true, false},
    };
    size_t verifications = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager::Instance()->CloseAllWindow();
        FrameDriver::Step(2);
        UserData::GetInstance().purchaseRecordList = PurchaseRecordList{std::vector<PurchaseRecord>{}};
        GameData::GetInstance().OwnItemDic.clear();
        UserData::GetInstance().SetCoin(1000, true);
        UserData::GetInstance().SetCash(500, true);
        fakes->analytics.designEvents.clear();
        AnswerVerification(c.reply);
        // A shop panel on the same product stays out of this window's payment.
        engine::GameObject* page = BuildShopPage();
        engine::GameObject* panel = page->FindChild("scroll/viewport/Content/HotPanel2");
        // Switched off while its offer is set, as in the panel tests above.
        panel->SetActive(false);
        panel->GetComponent<SpecialGiftPanel>()->sData = BowOffer();
        panel->SetActive(true);
        BusRecorder bus({MessageDefine::PLAY_EFFECT});
        LoseGiftWindow* window = Show(Gift());
        // The argument passes the old count and raises it in the same step, so `verifications`
        // already includes this purchase in the checks below.
        TapBuy(Bg(UIWindowName::LoseGift), verifications++);
        {
            std::lock_guard<std::mutex> hold(diskLock);
            const nlohmann::json entry = nlohmann::json::parse(diskAtVerify)["list"].at(0);
            EXPECT_EQ(entry["item_id"], 126);
            // This gift has no purchase id and no coins or cash, and its entry says so.
            EXPECT_EQ(entry["purchase_id"], "");
            EXPECT_EQ(entry["cashNum"], 0);
            EXPECT_EQ(entry["coinNum"], 0);
        }
        EXPECT_EQ(server.RequestsTo(kVerify).size(), verifications) << "one verification";
        const FakeGameServer::Request sent = server.RequestsTo(kVerify).back();
        EXPECT_EQ(sent.Field("item_id"), "126");
        EXPECT_TRUE(sent.Field("purchase_id").empty());
        EXPECT_TRUE(bus.Saw("PLAY_EFFECT:wheel_get_normal"));
        EXPECT_EQ(Journal(&PurchaseRecord::oder).size(), c.kept ? 1u : 0u);
        EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(126), c.granted ? 1u : 0u);
        EXPECT_EQ(UserData::GetInstance().GetCoin(), 1000) << "the balances stay";
        EXPECT_EQ(UserData::GetInstance().GetCash(), 500);
        // The panel on the same product must not have joined the sale.
        EXPECT_FALSE(panel->GetComponent<SpecialGiftPanel>()->sale.isPurchasing);
        const auto& events = fakes->analytics.designEvents;
        // The sale is reported when the item is granted, not when the payment succeeds.
        EXPECT_EQ(std::count(events.begin(), events.end(), "offer_bow_499"), c.granted ? 1 : 0);
        if (c.granted) {
            // The item pop-up takes over and the gift window goes out of sight.
            EXPECT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::GetItem); }));
            EXPECT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::LoseGift); }));
            EXPECT_NE(UIManager::Instance()->GetWindow(UIWindowName::LoseGift), nullptr)
                << "kept in the cache";
            EXPECT_FALSE(window->isPurchasing);
        } else if (std::string(c.name) == "transport failure") {
            // The sale stays open while the dialog waits; choosing contact ends it and closes the
            // window, and the journal entry was kept.
            EXPECT_TRUE(window->isPurchasing);
            ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
            ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
            EXPECT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::Contact); }));
            EXPECT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::LoseGift); }));
            EXPECT_FALSE(window->isPurchasing);
        }
        // A new page is built in each round, so this one is removed to keep its panel out of the
        // next payment.
        engine::World::Instance().Destroy(page);
        FrameDriver::Step(2);
    }
}

// Opens a bow gift and then an arrow gift, to show that the second opening replaces the data and
// attributes of the first. The arrow's first attribute is its defence value, 15.5.
TEST_F(LoseGiftTest, ALaterShowingShowsTheNewOffer) {
    Show(Gift(126));
    UIManager::Instance()->Close(UIWindowName::LoseGift, false);
    FrameDriver::Step(2);
    LoseGiftWindow* window = Show(Gift(219));
    // Checked first because sData is read through a pointer-like access next.
    ASSERT_TRUE(window->sData);
    EXPECT_EQ(window->sData->item_id, 219);
    EXPECT_EQ(UiDriver::ReadText(Bg(UIWindowName::LoseGift), "attr1Obj/attr1"), "15.50")
        << "the arrow's values";
}

}  // namespace
}  // namespace game
