/*
 * Plays one online duel from the arena chooser to the result window and back home, then compares
 * the requests the server received with the expected sequence. SetUp loads texts and audio, fills
 * the arena cache and scripts the server's replies; OpenChooser brings up the home page the tap
 * starts from. Each stage waits for its window or scene before the next one acts, because windows
 * open over several frames and replies arrive through the network.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/EntryCondom.h"
#include "src/duel/arena/SingleEntry.h"
#include "src/home/lobby/HomeGameChoosePanel.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/startup/starter.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/support/DuelPlayer.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WindowAccess.h"

using namespace game;
using namespace duel_test;
using testing_support::FakeGameServer;
using testing_support::UiDriver;

namespace {

using Reply = FakeGameServer::Reply;

using testing_support::Ui;
using testing_support::Entered;

// The player's side of an online duel from the home screen: the shipped windows, the real chooser, match
// window, duel scene, battle window and result window, on the loopback server. The player holds 500 coins;
// arena n costs 100 n.
class ArenaEndToEndTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        auto& terms = engine::LocalizationTable::Instance();
        // Both loaders return an error text, so an empty string means success.
        ASSERT_EQ(terms.LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
        ASSERT_EQ(engine::AudioClips::LoadTable("config/audioClips"), "");
        UserData& user = UserData::GetInstance();
        user.user_id = "u42";
        user.HomeAutoJump2Bonus = false;
        user.NoTipJump2Shop = false;
        user.SetCoin(500, true);
        HttpNetWork::isLogin = true;
        std::vector<EntryData> arenas;
        // The fees run from 100 to 400, so the 500 coins cover any single arena.
        for (int id = 1; id <= 4; ++id) {
            EntryData entry;
            entry.id = id;
            entry.fee = 100 * id;
            entry.is_unlock = true;
            entry.isVideoOpen = true;
            arenas.push_back(entry);
        }
        DataCache::Instance().entryData = EntryCondom("200", "true", arenas);
        // These statics outlive a test, so a choice left by an earlier one is cleared here.
        Config::curEntry.reset();
        Config::pvpEntry = 0;
        server.SetReply("battle/match", Reply::Ok(MatchPlan()));
        // The balances in the replies are fixed whatever arena is entered: 300 after the fee and
        // 700 after the result. Both differ from the starting 500, so the coin checks show that
        // each reply was taken over.
        server.SetReply("cash/decrement", Reply::Ok({{"current_coin", 300}, {"current_cash", 0}}));
        server.SetReply("battle/upload", Reply::Ok(nlohmann::json::object()));
        server.SetReply("verificationCode", Reply::Ok({{"code", "vc-1"}}));
        server.SetReply("battle/result/upload",
                        Reply::Ok({{"current_coin", 700}, {"current_cash", 0}, {"box_count", 1},
                                   {"box_position", 1}, {"box_quality", 1}, {"popup", false}}));
    }

    // The chooser on the home screen's Match page, its cells filled from the cached list.
    HomeGameChoosePanel* OpenChooser() {
        // The callback picks the Match page on the window itself.
        Ui().Show(UIWindowName::Home, true,
                  [](BaseWindow* w) { dynamic_cast<HomeWindow*>(w)->page = HomePageEnum::Match; });
        // Every failure in this helper comes back as null, which the test asserts on before using
        // the chooser.
        if (!FrameDriver::RunUntil([] { return Entered(UIWindowName::Home); }, 120)) return nullptr;
        // Sent only once Home has been entered; the two steps after it give the page time to show.
        Send(Msg::Msg_GotoPvpChoose);
        FrameDriver::Step(2);
        engine::GameObject* page = Ui().GetWindow(UIWindowName::Home)->GetGameObject()->FindChild("ChoosePage");
        return page && page->ActiveSelf() ? page->GetComponent<HomeGameChoosePanel>() : nullptr;
    }
};

TEST_F(ArenaEndToEndTest, AnArenaTapLeadsThroughTheMatchAndTheBattleToTheResultAndBackHome) {
    HomeGameChoosePanel* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    // The page in front: the dearest open arena within the coins.
    const int front = HomeGameChoosePanel::lastIndex;
    // lastIndex is used as an array index below, so both bounds are checked before the cast to
    // size_t.
    ASSERT_GE(front, 0);
    ASSERT_LT(static_cast<size_t>(front), chooser->PvpEntrys().size());
    SingleEntry* cell = chooser->PvpEntrys()[static_cast<size_t>(front)].Get();
    ASSERT_NE(cell, nullptr);
    // The page view lays its cells out of the headless screen: the tap goes to the cell's button itself.
    UiDriver::Find(cell->GetGameObject(), "btnCell")->GetComponent<engine::Button>()->OnClick().Invoke();
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::Match); }, 120));
    EXPECT_FALSE(Ui().IsWindowInShowing(UIWindowName::Home));
    ASSERT_NE(Config::curEntry, nullptr);
    // Arena ids start at 1 and cell indexes at 0, so the cell at index 3 stands for arena 4.
    EXPECT_EQ(Config::curEntry->id, front + 1);

    // The search, the opponent, the fee and the switch to the duel scene behind the loading screen.
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return ManagerScene::CurSceneController.Get() != nullptr; }, 15000));
    EXPECT_LT(UserData::GetInstance().GetCoin(), 500) << "the fee was paid";
    ASSERT_NE(ManagerScene::CurSceneController.Get()->GetComponent<OneVsOneGame>(), nullptr);

    ASSERT_TRUE(testing_support::PlayDuelToResult());
    // By the time the result shows, round is one past the last closed set: a round of 3 means 2
    // sets were closed.
    const int closedSets = Config::round - 1;
    EXPECT_GE(closedSets, 2);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 700) << "the result's balance";

    ASSERT_TRUE(UiDriver::Click(Ui().GetWindow(UIWindowName::FinalRes)->GetGameObject(), "backButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Entered(UIWindowName::Home); }, 10000));
    // The result window must be gone from the window manager, not merely hidden behind Home.
    EXPECT_EQ(Ui().GetWindow(UIWindowName::FinalRes), nullptr);

    // Requests still under way would be missing from the list, so the network has to come to rest
    // before it is read.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    std::vector<std::string> heard;
    // Keeps only the five duel calls, in order of arrival; other requests may come in between
    // without failing the test.
    for (const auto& r : server.Requests()) {
        for (const char* path :
             {"battle/match", "cash/decrement", "battle/upload", "verificationCode", "battle/result/upload"})
            if (r.path == path) heard.push_back(r.path);
    }
    std::vector<std::string> expected = {"battle/match", "cash/decrement"};
    // One upload is due per closed set. With 2 sets the full sequence has six calls: match, fee,
    // two uploads, verification code and final result.
    expected.insert(expected.end(), static_cast<size_t>(closedSets), "battle/upload");
    expected.insert(expected.end(), {"verificationCode", "battle/result/upload"});
    EXPECT_EQ(heard, expected);
}

}  // namespace
