/*
 * Drives the ladder check-out window through a fake server and simulated frames, checking what it
 * shows and what a claim or OK leads to. The fixture fills the shared DataCache, UserData and
 * GameData singletons with known values, and each test adjusts them before opening the window,
 * because the window takes its content from there. Claims go through the real button to the fake
 * server, and the tests then wait for the cache, the balances or a follow-up window to change.
 * Tests that loop over cases close all windows and restore the state they rely on, since the
 * singletons and the server's request log outlive a single pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/challenge/rank/LadderCheckOutWindow.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/challenge/RankFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

// Planted in each list as the reward id and expected back, as text, in the claim request.
constexpr int kRewardId = 77;

class LadderCheckOutTest : public rank_test::RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        // Records the close message, which the OK test counts to tell when the exit has finished.
        bus = std::make_unique<BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_LadderClose, MessageDefine::Msg_CashUpdate});
        DataCache& cache = DataCache::Instance();
        cache.current_week = "2026-52";
        std::vector<LadderRule> rules(7);
        // Levels 0 to 6 with an income bonus of 5 per level. The player is at level 2, so the
        // window must show 5 * 2 = "+10%".
        for (int i = 0; i < 7; ++i) {
            rules[static_cast<size_t>(i)].ladder_level = i;
            rules[static_cast<size_t>(i)].income_add = 5 * i;
            rules[static_cast<size_t>(i)].rise = 3;
            rules[static_cast<size_t>(i)].drop = 2;
        }
        cache.CalLadderRule(2, rules);
        // 2 is the state in which the reward can still be claimed; a granted claim turns it into
        // 1.
        cache.LadderReceiveStatus = 2;
        // The two lists differ in size and place (8 rows, place 6 against 10 rows, place 4), so a
        // test can tell from the shown rank which one the window used.
        cache.rankLevelData = List(8, 6, 0);
        cache.rankCheckOutData = List(10, 4, 2);
        cache.rankCheckOutData->ladder_info.ladder_status = 2;  // promoted
        // Starting balances that the claim tests measure against: 40 cash and 1000 coins.
        UserData::GetInstance().SetCash(40, true);
        UserData::GetInstance().SetCoin(1000, true);
        // Item 101 has to be known here because the granted reply hands out a card with that id.
        GameData::GetInstance().ItemData = {{101, {101, "bow_101", EquipQuality::Rare, 10, 0}}};
    }
    void TearDown() override {
        // The recorder goes first, while what the base fixture set up is still in place.
        bus.reset();
        RankTest::TearDown();
    }

    // A group of `rows` rows with the player at `place`, whose row carries a box of `quality` (none for 0).
    static RankLevelData List(int rows, int place, int quality) {
        RankLevelData list;
        list.ladder_info.ladder_level = 2;
        list.ladder_info.rank_current = place;
        list.ladder_info.rank_reward_id = kRewardId;
        // Places count from 1 while the vector counts from 0, so the player at place 4 sits in
        // rank[3].
        for (int i = 1; i <= rows; ++i) {
            RankCellData row = Row(i == place ? "me" : "u" + std::to_string(i), "p" + std::to_string(i));
            row.rank = std::to_string(i);
            if (i == place && quality > 0) {
                row.rank_reward_box_id = 9;
                row.rank_reward_box_quality = quality;
                row.rand_reward_box_item.total = "12";
            }
            list.rank.push_back(row);
        }
        return list;
    }
    bool Entered(UIWindowName name) {
        BaseWindow* window = ui().GetWindow(name);
        // Being in the showing set is not enough: the window must also have finished entering
        // before a test reads or clicks it.
        return window && ui().IsWindowInShowing(name) && window->CurState() == UIWindowState::DidEnter;
    }
    engine::GameObject* Window() {
        BaseWindow* window = ui().GetWindow(UIWindowName::LadderCheckOut);
        return window ? window->GetGameObject() : nullptr;
    }
    bool Open() {
        ui().Show(UIWindowName::LadderCheckOut);
        return FrameDriver::RunUntil([this] { return Entered(UIWindowName::LadderCheckOut); }, 120);
    }
    // Needs an existing window, as the result of Window() is used directly. A part that isn't
    // found counts as hidden.
    bool Shown(const char* part) {
        engine::GameObject* object = Window()->FindChild(std::string("bg/") + part);
        return object && object->ActiveSelf();
    }
    // Collects the visible parts in the fixed order of this list, so expected vectors must use the
    // same order. Comparing the whole vector also catches a part that is visible but should not
    // be.
    std::vector<std::string> ShownParts() {
        std::vector<std::string> shown;
        for (const char* part : {"rankPanel", "boxPanel", "btnRank", "btnBack", "btnClaim", "btnOK", "up", "down"})
            if (Shown(part)) shown.push_back(part);
        return shown;
    }
    // Returns once the request has reached the server, not once the reply is handled, so callers
    // still wait for the effect they check. It compares with `claims`, which a test must raise
    // after each request before it claims again.
    bool Claim() {
        if (!UiDriver::Click(Window(), "bg/btnClaim")) return false;
        return FrameDriver::PumpUntil([this] { return server.RequestsTo("ladder/receive").size() > claims; },
                                      5000);
    }
    // 300 coins take the balance from 1000 to 1300. Cash is not added up: current_cash replaces
    // the 40 with 25.
    static nlohmann::json Granted() {
        return {{"reward", {{"coin", 300}, {"cash", 0}, {"cards", {{{"id", 101}, {"count", 2}, {"first_get", true}}}}}},
                {"current_cash", 25}};
    }

    std::unique_ptr<BusRecorder> bus;
    // Number of claim requests the test has already accounted for.
    size_t claims = 0;
};

TEST_F(LadderCheckOutTest, FirstFrameMarksTheWeekAndShowsTheLevelTheOutcomeAndTheRightView) {
    struct Case {
        const char* name;
        int status;
        int quality;    // of the own row's box; 0: none
        bool emptyList;
        // Gives the row at the player's place another user id, leaving its box in place.
        bool strangerAtPlace;
        std::vector<std::string> shown;
        std::string rank;
    };
    // The quality of 3 in the last case matters: a box is there, yet must stay hidden because the
    // row belongs to someone else. In the empty-list case the quality is unused, as no rows are
    // built.
    const Case cases[] = {
        {"promoted with a box", 2, 3, false, false, {"boxPanel", "btnRank", "btnBack", "btnClaim", "up"}, "4"},
        {"any other status counts as promoted", 7, 3, false, false,
         {"boxPanel", "btnRank", "btnBack", "btnClaim", "up"}, "4"},
        {"stays without a box", 1, 0, false, false, {"rankPanel", "btnOK"}, "4"},
        {"relegated without a box", 0, 0, false, false, {"rankPanel", "btnOK", "down"}, "4"},
        {"empty list: this week's list and place", 1, 3, true, false, {"rankPanel", "btnOK"}, "6"},
        {"someone else at the place: no reward", 1, 3, false, true, {"rankPanel", "btnOK"}, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the mark left by the previous case would satisfy the check below even if
        // the window wrote nothing.
        engine::Settings::Instance().DeleteKey("ladder_current_week_me");
        RankLevelData list = c.emptyList ? RankLevelData{} : List(10, 4, c.quality);
        list.ladder_info.ladder_status = c.status;
        if (c.strangerAtPlace) list.rank[3].user_id = "u99";
        DataCache::Instance().rankCheckOutData = list;
        ASSERT_TRUE(Open());
        EXPECT_EQ(engine::Settings::Instance().GetString("ladder_current_week_me"), "2026-52");
        EXPECT_EQ(ShownParts(), c.shown);
        EXPECT_EQ(UiDriver::ReadText(Window(), "bg/ladderRank"), "My Ranking: " + c.rank);
        EXPECT_EQ(UiDriver::ReadText(Window(), "bg/ladderIncome"), "+10%");
        if (c.emptyList) {
            EXPECT_EQ(DataCache::Instance().rankCheckOutData->rank.size(), 8u)
                << "the cached check-out takes this week's rows, for the list view too";
        }
        // Closes the window so that the next case opens it again with its own data.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

TEST_F(LadderCheckOutTest, BadgeShowsTheHeadAlwaysAndTheFrameAboveLevelZero) {
    for (int level : {0, 5}) {
        SCOPED_TRACE(level);
        DataCache::Instance().currentRule->ladder_level = level;
        ASSERT_TRUE(Open());
        // The head sprite number is offset by 16: level 0 gives head_16 and level 5 gives head_21.
        EXPECT_EQ(SpriteAt(Window(), "bg/ladderHead"), "head/head_" + std::to_string(16 + level));
        EXPECT_EQ(Window()->FindChild("bg/ladderFrame")->ActiveSelf(), level > 0);
        EXPECT_EQ(Window()->FindChild("bg/ladderIcon/ladder_5")->ActiveSelf(), level == 5);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

TEST_F(LadderCheckOutTest, TheOutcomeArrowBobsFortyUnitsAndTheBackKeyDoesNothing) {
    ASSERT_TRUE(Open());
    auto* arrow = Window()->FindChild("bg/up")->GetComponent<engine::RectTransform>();
    float low = arrow->AnchoredPosition().y, high = low;
    for (int i = 0; i < 160; ++i) {  // two bobs and more
        // Sampling every frame finds the lowest and highest points, but a turning point can fall
        // between two frames, hence the tolerance of 2 below.
        FrameDriver::Step();
        low = std::min(low, arrow->AnchoredPosition().y);
        high = std::max(high, arrow->AnchoredPosition().y);
    }
    EXPECT_NEAR(high - low, 2 * LadderCheckOutWindow::kArrowBob, 2);
    EXPECT_NEAR((high + low) / 2, 520, 2) << "around the arrow's resting height";

    engine::Input::KeyDown(engine::KeyCode::Escape);
    FrameDriver::Step(3);
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::LadderCheckOut)) << "a waiting reward keeps it open";
}

TEST_F(LadderCheckOutTest, SuccessfulClaimCreditsOnceSwapsToOkAndOpensTheBox) {
    server.SetReply("ladder/receive", Reply::Ok(Granted()));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Claim());
    // The request has only arrived at this point; the status changes once the reply has been
    // processed, so the balances are read after that.
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return DataCache::Instance().LadderReceiveStatus == 1; }, 5000));
    const auto requests = server.RequestsTo("ladder/receive");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Field("rank_reward_id"), std::to_string(kRewardId));
    EXPECT_EQ(DataCache::Instance().LadderReceiveStatus, 1) << "not offered again until the next login";
    EXPECT_EQ(UserData::GetInstance().GetCash(), 25) << "the reply's balance";
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1300);
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(101), 1u);
    // Only the claim button gives way to OK; the box panel and the arrow stay as they were.
    EXPECT_EQ(ShownParts(), (std::vector<std::string>{"boxPanel", "btnRank", "btnBack", "btnOK", "up"}));
    ASSERT_TRUE(FrameDriver::RunUntil([this] { return ui().IsWindowInShowing(UIWindowName::OpenBox); }, 60));
    auto* open = dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox));
    ASSERT_NE(open, nullptr);
    // The fixture's own row has box quality 2, which gives box level 4.
    EXPECT_EQ(open->box, static_cast<BoxLevel>(2 + 2)) << "the row's box quality + 2";
    EXPECT_EQ(open->rewardData.coin, 300);
}

TEST_F(LadderCheckOutTest, FailedClaimsCreditNothingAndARefusalAlsoOffersOk) {
    struct Case {
        const char* name;
        Reply reply;
        // A transport failure leaves only the claim, while a refusal by the server lets the player
        // leave with OK as well.
        bool okShown;
    };
    const Case cases[] = {
        {"transport failure", Reply::Status(500), false},
        {"refusal", Reply::Json(R"({"code":"13","success":"false","data":{}})"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetReply("ladder/receive", c.reply);
        ASSERT_TRUE(Open());
        ASSERT_TRUE(Claim());
        // The request log keeps growing across both cases, with two requests in each: `claims`
        // goes 0, 1, 2 in the first and 2, 3, 4 in the second.
        ++claims;
        ASSERT_TRUE(FrameDriver::PumpUntil([this] { return Entered(UIWindowName::TipsDoubleButton); }, 5000));
        engine::GameObject* tips = ui().GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject();
        EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Cancel");
        EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Retry");
        // A failed claim must leave the status at 2 and both balances untouched, or the retry
        // would have nothing to claim or would credit twice.
        EXPECT_EQ(DataCache::Instance().LadderReceiveStatus, 2);
        EXPECT_EQ(UserData::GetInstance().GetCash(), 40);
        EXPECT_EQ(UserData::GetInstance().GetCoin(), 1000);
        EXPECT_TRUE(Shown("btnClaim")) << "the claim stays";
        EXPECT_EQ(Shown("btnOK"), c.okShown);

        // "Retry" claims the same reward again, and this time it is granted.
        server.SetReply("ladder/receive", Reply::Ok(Granted()));
        ASSERT_TRUE(UiDriver::Click(tips, "Bg/rightButton"));
        ASSERT_TRUE(FrameDriver::PumpUntil([this] { return server.RequestsTo("ladder/receive").size() > claims; },
                                           5000));
        ++claims;
        EXPECT_EQ(server.RequestsTo("ladder/receive").back().Field("rank_reward_id"), std::to_string(kRewardId));
        ASSERT_TRUE(FrameDriver::PumpUntil([] { return DataCache::Instance().LadderReceiveStatus == 1; }, 5000));
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // The retry was granted, so status and balances go back to the fixture's values for the
        // next case.
        DataCache::Instance().LadderReceiveStatus = 2;
        UserData::GetInstance().SetCash(40, true);
        UserData::GetInstance().SetCoin(1000, true);
    }
}

TEST_F(LadderCheckOutTest, OkFliesTheBodyToItsSpotAndSendsTheCloseMessageAfterTheExit) {
    // With no box on the player's row, OK is offered straight away and no claim is needed.
    DataCache::Instance().rankCheckOutData = List(10, 4, 0);
    ASSERT_TRUE(Open());
    engine::GameObject* body = Window()->FindChild("bg");
    // Copied before the click, because the window and its objects are gone by the end of the test.
    const engine::Vector3 target = Window()->FindChild("rankPos")->GetTransform().Position();
    ASSERT_TRUE(UiDriver::Click(Window(), "bg/btnOK"));
    // 0.6 s lies after the move ends at 0.58 s and before the exit ends at 0.7 s, so the body is
    // at its target but still exists. The further 0.2 s reaches 0.8 s, past the exit.
    FrameDriver::RunFor(0.6f);
    EXPECT_NEAR(body->GetTransform().LocalScale().x, 0, 0.01) << "shrunk in 0.5 s";
    EXPECT_NEAR(body->GetTransform().Position().x, target.x, 0.01) << "there in 0.58 s";
    EXPECT_NEAR(body->GetTransform().Position().y, target.y, 0.01);
    EXPECT_EQ(bus->Count(MessageDefine::Msg_LadderClose), 0u) << "the exit lasts 0.7 s";
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(bus->Count(MessageDefine::Msg_LadderClose), 1u);
    EXPECT_EQ(ui().GetWindow(UIWindowName::LadderCheckOut), nullptr) << "destroyed, so the next week fills anew";
}

}  // namespace
}  // namespace game
