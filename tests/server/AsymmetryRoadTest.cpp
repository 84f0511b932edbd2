// An asymmetric-arena match from the login to its settlement, as the game plays it against the local game
// server in this process.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "server/PlayerState.h"
#include "server/PlayerStore.h"
#include "src/challenge/asymmetry/AsymmetryWindow.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/online/OneVsOneGame.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/home/login/LoginWindow.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIManager.h"
#include "src/startup/StartScene.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/DuelPlayer.h"
#include "tests/support/UiDriver.h"

namespace server_test {
namespace {

using game::UIWindowName;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// Polled from the first frame on, so a missing manager or window counts as not entered yet.
// Showing alone is not enough: the window must also have reached DidEnter and take input, or a
// click sent right after could be lost.
bool Entered(UIWindowName name) {
    game::UIManager* ui = game::UIManager::Instance();
    game::BaseWindow* window = ui ? ui->GetWindow(name) : nullptr;
    return window && ui->IsWindowInShowing(name) && window->CurState() == game::UIWindowState::DidEnter &&
           window->Interactable();
}

// Has no null checks, so call it only once Entered has returned true for the same window.
engine::GameObject* Root(UIWindowName name) {
    return game::UIManager::Instance()->GetWindow(name)->GetGameObject();
}

// A returning player on a server whose players all play the asymmetric arenas: the game starts, logs in
// silently and enters the home screen.
class AsymmetryRoadTest : public ServerFixture {
protected:
    // The server must be running and the settings written before the scene loads, since loading it
    // starts the game that logs in by itself.
    void SetUp() override {
        ServerFixture::SetUp();
        server::ServiceOptions grouped;
        grouped.asymmetric = true;
        StartServer(grouped);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        game::GameData::GetInstance().projectConfig.Channel = game::AppChannel::GooglePlay;
        engine::Settings::Instance().SetInt(game::PlayerPreferDefine::FirstInstall, 0);
        engine::Settings::Instance().SetInt(game::PlayerPreferDefine::CompleteGuide, 1);
        engine::Settings::Instance().SetInt(game::AsymmetryWindow::kFirstKey, 1);
        // Static members outlive a single test in the process, so they are set here rather than
        // relied on.
        game::AsymmetryWindow::index = 0;
        game::LoginWindow::firstLogin = true;
        game::StartScene::Register();
        engine::World::Instance().LoadScene(game::StartScene::kName);
    }
    // The scene goes first, while what the base fixture set up still exists; the reverse order
    // would leave live game objects without it.
    void TearDown() override {
        engine::World::Instance().Reset();
        ServerFixture::TearDown();
    }
};

TEST_F(AsymmetryRoadTest, AnAsymmetricAccountPaysPlaysAndSettlesItsArenaMatch) {
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Entered(UIWindowName::Home); }, 20000));
    game::UserData& user = game::UserData::GetInstance();
    ASSERT_TRUE(user.asymmetric) << "the login reply put the player in the asymmetric group";
    // The arenas arrive apart from the login reply, so entering the home screen does not prove
    // they are there; the optional must hold a value before it is read below.
    ASSERT_TRUE(FrameDriver::PumpUntil(
        [] { return game::DataCache::Instance().asymmetricMatchInfo.has_value(); }, 10000))
        << "the arenas came after the login";
    // Taken by value, so the fee compared later stays the one seen before the match even if the
    // cache changes.
    const game::AsymmetricMatchInfo arena = game::DataCache::Instance().asymmetricMatchInfo->at(0);
    ASSERT_GT(arena.box_info.quality, 0) << "its box resolved from the box configuration";
    // The balance before the fee is the baseline for both the charge and the final settlement.
    const int64_t coins = user.GetCoin();
    ASSERT_GE(coins, arena.bet_coin);

    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Home), "MatchPage/asymmetricBtn"))
        << "the home panel offers the arenas";
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Entered(UIWindowName::Asymmetry); }, 10000));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Asymmetry), "Bg/goBtn"));
    ASSERT_TRUE(FrameDriver::PumpUntil(
        [] {
            // The controller can be null while scenes change, so it is tested before its component
            // is asked for.
            return game::ManagerScene::CurSceneController.Get() != nullptr &&
                   game::ManagerScene::CurSceneController.Get()->GetComponent<game::OneVsOneGame>();
        },
        20000))
        << "matched, paid and handed over to the match";
    EXPECT_EQ(user.GetCoin(), coins - arena.bet_coin) << "the fee was charged";
    ASSERT_TRUE(game::OneVsOneGameConfig::resData.has_value());
    const int64_t stake = game::OneVsOneGameConfig::resData->data.opp_info.bet_coin;
    EXPECT_GT(stake, 0) << "the opponent stakes his own coins";

    ASSERT_TRUE(testing_support::PlayDuelToResult());
    // The settlement has to be answered before the store is read, or the record could still show
    // an open match.
    ASSERT_TRUE(FrameDriver::SettleNetwork());

    std::unique_ptr<server::PlayerStore> store = server::PlayerStore::Open(database);
    const std::optional<server::Player> me = store->FindByUserId(user.user_id);
    ASSERT_TRUE(me);
    // Either outcome passes; the sum only demands that exactly one match was counted.
    EXPECT_EQ(me->wins + me->losses, 1) << "the result reached \"asymmetric/settle\"";
    EXPECT_EQ(store->GetTimer(me->id, server::state::kAsymmetricMatch).day, 0) << "and settled the match";
    // With 2000 coins, a fee of 100 and a stake of 120, a win ends at 2000 - 100 + 100 + 120 =
    // 2120 and a loss at 1900.
    EXPECT_EQ(me->coin, coins - arena.bet_coin + (me->wins == 1 ? arena.bet_coin + stake : 0));
    EXPECT_EQ(user.GetCoin(), me->coin) << "the game shows the server's balance";
}

}  // namespace
}  // namespace server_test
