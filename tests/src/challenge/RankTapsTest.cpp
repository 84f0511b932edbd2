/*
 * Calls the click handlers of ladder and rank rows directly, then checks the windows that open,
 * the requests that reach the fake server and what lands in DataCache. Replies are scripted before
 * the tap, because the handler itself leads to the request. Two kinds of waiting are used: pumping
 * until a condition holds where a reply is awaited, and running a fixed stretch where an animation
 * must be caught midway or finished. Being known to ui() and being shown are different states, so
 * the tests check them separately.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "src/challenge/rank/LadderPackPanel.h"
#include "src/challenge/rank/LadderPackWindow.h"
#include "src/challenge/rank/RankCell.h"
#include "src/data/cache/DataCache.h"
#include "src/home/profile/ProfileWindow.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "tests/src/challenge/RankFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

class RankTapsTest : public rank_test::RankTest {
protected:
    bool Showing(UIWindowName name) { return ui().IsWindowInShowing(name); }
    // Null when ui() has no such window. A closed window that is still cached also yields its
    // object, so use Showing to learn whether it is visible.
    engine::GameObject* Root(UIWindowName name) {
        BaseWindow* window = ui().GetWindow(name);
        return window ? window->GetGameObject() : nullptr;
    }
    // Returns false when the condition has not come true within the limit of 5000, so callers wrap
    // it in ASSERT_TRUE to stop there instead of reading a window that never came.
    bool Settle(const std::function<bool()>& done) { return FrameDriver::PumpUntil(done, 5000); }
    // Opens the box of a ladder row holding `box` and lets the window enter.
    LadderPackWindow* OpenBox(const ShopCardsData& box) {
        RankCellData data = Row("u7", "Ann");
        data.rank_reward_box_id = 2;
        data.rand_reward_box_item = box;
        LadderCell* cell = MakeRow<LadderCell>(kLadderRow, data);
        if (!cell) return nullptr;
        cell->OnClickBox();
        // Three frames are enough for the window to exist but too few for its entry to end. The
        // box test depends on this to see the window while it still scales and refuses input.
        FrameDriver::Step(3);
        // The cast gives null both for no window and for a window of another type, so callers must
        // assert before using the result.
        return dynamic_cast<LadderPackWindow*>(ui().GetWindow(UIWindowName::LadderPack));
    }
};

TEST_F(RankTapsTest, OwnRowStoresTheCareerAndOpensTheOwnProfile) {
    // The delay keeps the reply away during the three frames stepped after the tap. With an
    // immediate reply the waiting window could be gone before it is checked.
    server.SetReply("career/info", Reply::Ok({{"record", "3-1"}}).After(300));
    RankCell* own = MakeRow<RankCell>(kRankRow, Row("me", "Me"));
    ASSERT_NE(own, nullptr);
    own->OnClickSelf();
    FrameDriver::Step(3);
    EXPECT_TRUE(Showing(UIWindowName::Waiting)) << "busy while the reply is on its way";
    ASSERT_TRUE(Settle([this] { return Showing(UIWindowName::Profile); }));
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    EXPECT_EQ(server.RequestsTo("career/info").size(), 1u);
    EXPECT_TRUE(DataCache::Instance().careerData);
    auto* profile = dynamic_cast<ProfileWindow*>(ui().GetWindow(UIWindowName::Profile));
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->IsSelf);
    EXPECT_FALSE(profile->ShowChallenge) << "the own row hides the challenge record";
    // RData belongs to the profile of another player. The next test expects it to be filled, with
    // the id of the tapped row.
    EXPECT_FALSE(profile->RData);
}

TEST_F(RankTapsTest, AnotherRowAsksForThatPlayerAndOpensHisProfile) {
    server.SetReply("career/playerInfo", Reply::Ok({{"record", "9-9"}}));
    RankCell* other = MakeRow<RankCell>(kRankRow, Row("u7", "Ann"));
    ASSERT_NE(other, nullptr);
    other->OnClickSelf();
    ASSERT_TRUE(Settle([this] { return Showing(UIWindowName::Profile); }));
    ASSERT_EQ(server.RequestsTo("career/playerInfo").size(), 1u);
    EXPECT_EQ(server.RequestsTo("career/playerInfo")[0].Field("player_id"), "u7");
    EXPECT_FALSE(DataCache::Instance().careerData) << "another player's career is not the own one";
    auto* profile = dynamic_cast<ProfileWindow*>(ui().GetWindow(UIWindowName::Profile));
    ASSERT_NE(profile, nullptr);
    EXPECT_FALSE(profile->IsSelf);
    ASSERT_TRUE(profile->RData);
    EXPECT_EQ(profile->RData->user_id, "u7");
}

TEST_F(RankTapsTest, TransportFailureOffersRetryOnTheLeftAndARefusalOffersContinue) {
    // The two failures differ in kind: here the HTTP status itself is an error, which leads to the
    // two-button tip, while the later reply is readable JSON whose success is "false", which leads
    // to the single-button tip.
    server.SetReply("career/playerInfo", Reply::Status(500));
    RankCell* other = MakeRow<RankCell>(kRankRow, Row("u7", "Ann"));
    ASSERT_NE(other, nullptr);
    other->OnClickSelf();
    ASSERT_TRUE(Settle([this] { return Showing(UIWindowName::TipsDoubleButton); }));
    // A window can count as showing while it is still entering, so the tip gets time to settle
    // before its buttons are read and clicked.
    FrameDriver::RunFor(0.5f);
    engine::GameObject* tips = Root(UIWindowName::TipsDoubleButton);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Retry");
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Cancel");
    EXPECT_FALSE(Showing(UIWindowName::Waiting));

    // Must be set before the click on Retry, since that click leads straight to the second
    // request.
    server.SetReply("career/playerInfo", Reply::Json(R"({"code":"9","success":"false"})"));
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/leftButton"));
    ASSERT_TRUE(Settle([this] { return Showing(UIWindowName::TipsSingleButton); }));
    EXPECT_EQ(server.RequestsTo("career/playerInfo").size(), 2u) << "Retry tapped the row again";
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsSingleButton), "Bg/Button/ButtonTxt"), "Continue");
    EXPECT_FALSE(Showing(UIWindowName::Profile));
}

TEST_F(RankTapsTest, BoxWindowPicksItsLayoutScalesInAndClosesOnBackOnlyWhenTakingInput) {
    struct Case {
        int id;
        bool shop;
    };
    for (const Case& c : {Case{1001, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.id);
        // Both passes use the same amounts and differ only in the id, so the layout can depend on
        // nothing else: 1001 must show the shop panel and 1000 the normal one, each with 12 cards,
        // x3 rare and x1 epic.
        ShopCardsData box{c.id, 1, "500", "12", "3", "1", 0};
        LadderPackWindow* pack = OpenBox(box);
        ASSERT_NE(pack, nullptr);
        engine::GameObject* root = pack->GetGameObject();
        EXPECT_EQ(pack->slot(), box);
        EXPECT_FALSE(pack->Interactable());
        EXPECT_LT(root->FindChild("Bg")->GetTransform().LocalScale().x, 1) << "still scaling in";
        EXPECT_EQ(root->FindChild("Bg/shopBoxPanl")->ActiveSelf(), c.shop);
        EXPECT_EQ(root->FindChild("Bg/mormalBoxPanl")->ActiveSelf(), !c.shop);
        EXPECT_EQ(
            UiDriver::ReadText(root, c.shop ? "Bg/shopBoxPanl/cardsNumShop" : "Bg/mormalBoxPanl/cardsNum"),
            "12");
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/rareNum"), "x3");
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/epicNum"), "x1");
        EXPECT_EQ(SpriteAt(root, "Bg/pack"), "chest/ui_chest_3");

        // The press and the release each get a frame of their own, and both fall inside the entry,
        // where the window must ignore them.
        engine::Input::KeyDown(engine::KeyCode::Escape);
        FrameDriver::Step();
        engine::Input::KeyUp(engine::KeyCode::Escape);
        FrameDriver::Step();
        EXPECT_TRUE(Showing(UIWindowName::LadderPack)) << "the back key waits for the entry";

        // Runs out the rest of the entry. Scale and alpha must then be exactly 1 and input
        // accepted, so the same key press that was ignored above now closes the window.
        FrameDriver::RunFor(0.4f);
        EXPECT_TRUE(pack->Interactable());
        EXPECT_FLOAT_EQ(root->FindChild("Bg")->GetTransform().LocalScale().x, 1);
        EXPECT_FLOAT_EQ(pack->GetCanvasGroup()->Alpha(), 1);
        auto* animator = root->FindChild("Bg/pack")->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->IsInState(LadderPackWindow::kBoxState));

        engine::Input::KeyDown(engine::KeyCode::Escape);
        FrameDriver::Step();
        engine::Input::KeyUp(engine::KeyCode::Escape);
        // Leaves time for the closing to end. The window is hidden but stays cached, so the second
        // case starts with the first one's window still around and must nevertheless show the
        // other layout.
        FrameDriver::RunFor(0.5f);
        EXPECT_FALSE(Showing(UIWindowName::LadderPack));
        EXPECT_NE(ui().GetWindow(UIWindowName::LadderPack), nullptr) << "kept in the window cache";
    }
}

TEST_F(RankTapsTest, PanelShowsTheCurrentLevelsBonusOnEachCardLine) {
    struct Case {
        int incomeAdd;
        std::string total, normalTotal, rare, epic;  // "" = hidden
    };
    // The slot below holds 15 cards, 4 rare and 25 epic. With an income_add of 10, a tenth of
    // these is 1.5, 0.4 and 2.5, and the lines expect +2, nothing and +3. Halves therefore go up
    // (rounding to even would turn 2.5 into 2), and a bonus that rounds to 0 hides its line.
    const Case cases[] = {
        {10, "+2 Grade Reward", "+2 Grade Reward", "", "+3 Grade Reward"},
        {0, "", "", "", ""},
    };
    auto templ = ResourcesManager::LoadTemplateSync("prefab/ui/rank/LadderPackPanel");
    ASSERT_NE(templ, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.incomeAdd);
        std::vector<LadderRule> rules(1);
        rules[0].income_add = c.incomeAdd;
        // Level 0 selects rules[0] as the current rule. This has to happen before the panel
        // becomes active, because the bonus comes from that rule.
        DataCache::Instance().CalLadderRule(0, rules);
        engine::GameObject* root = templ->Instantiate();
        // Kept inactive until SetSlot has run, so that the panel has its slot when it is activated
        // and updated for the first time.
        root->SetActive(false);
        auto* panel = root->GetComponent<LadderPackPanel>();
        ASSERT_NE(panel, nullptr);
        panel->SetSlot(ShopCardsData{2, 0, "100", "15", "4", "25", 0});
        root->SetActive(true);
        FrameDriver::Step();
        const std::pair<const char*, std::string> lines[] = {{"ladder_totalNum", c.total},
                                                             {"ladder_normalTotalNum", c.normalTotal},
                                                             {"ladder_rareNum", c.rare},
                                                             {"ladder_epicNum", c.epic}};
        for (const auto& [path, line] : lines) {
            engine::GameObject* object = root->FindChild(path);
            ASSERT_NE(object, nullptr) << path;
            EXPECT_EQ(object->ActiveSelf(), !line.empty()) << path;
            // A hidden line is checked for its active state only; its text does not matter.
            if (!line.empty()) {
                EXPECT_EQ(UiDriver::ReadText(root, path), line) << path;
            }
        }
        EXPECT_EQ(UiDriver::ReadText(root, "mormalBoxPanl/cardsNum"), "15");
        engine::World::Instance().Destroy(root);
    }
}

}  // namespace
}  // namespace game
