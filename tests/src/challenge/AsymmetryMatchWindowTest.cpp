/*
 * Plays the opponent search of the asymmetry match window against a fake game server, advancing
 * frames by hand. The expected path is a three second wait that can be cancelled, the
 * asymmetric/match request, the opponent's side, the cash/decrement request for the fee, both
 * stakes rolling into the pot, and the hand-over to the match scene. Open must come first in a
 * test, since the reading helpers work on the root object it stores. The server's request log runs
 * on through a test, so the looping tests compare counts taken before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "src/challenge/asymmetry/AsymmetryMatchWindow.h"
#include "src/challenge/asymmetry/AsymmetryWindow.h"
#include "src/data/cache/AsymmetricMatchInfo.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/LadderRule.h"
#include "src/duel/match/MatchSearchArt.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/startup/starter.h"
#include "tests/src/challenge/AsymmetryFixture.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/support/LoopbackWeb.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WindowAccess.h"

using namespace game;
using namespace duel_test;
using challenge_test::Box;
using testing_support::FakeGameServer;
using testing_support::LoopbackWeb;
using testing_support::UiDriver;

namespace {

using Reply = FakeGameServer::Reply;
using nlohmann::json;

using testing_support::Ui;

// The search in arena 2 (fee 500, box 12: 2, 6 and 1 cards) for a player holding 1,000 coins with a ladder
// bonus of 25; the server's opponent stakes 800 coins and box 13 (5, 2 and 0 cards) and wears head 5.
class AsymmetryMatchWindowTest : public DuelSceneTest {
protected:
    // The base fixture comes first, because the values set here build on it. The tests later ask
    // the recorder about the four messages named at the end, and it is created last, once the data
    // and replies are in place.
    void SetUp() override {
        DuelSceneTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        auto& terms = engine::LocalizationTable::Instance();
        ASSERT_EQ(terms.LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
        ASSERT_EQ(engine::AudioClips::LoadTable("config/audioClips"), "");
        UserData::GetInstance().user_id = "u42";
        UserData::GetInstance().SetCoin(1000, true);
        HttpNetWork::isLogin = true;
        engine::Settings::Instance().SetInt(AsymmetryWindow::kFirstKey,
                                            1);  // the arenas open without their tip
        DataCache& cache = DataCache::Instance();
        // Box 12 has to stay the first entry, since the arena below takes its box_info from index
        // 0.
        cache.asymmetricBoxInfos = std::vector<AsymmetricBoxInfo>{Box(12, 12, 2, 6, 1), Box(13, 13, 5, 2, 0)};
        AsymmetricMatchInfo arena;
        arena.id = 2;
        arena.bet_coin = 500;
        arena.box_id = 12;
        arena.box_info = (*cache.asymmetricBoxInfos)[0];
        cache.asymmetricMatchInfo = std::vector<AsymmetricMatchInfo>{arena};
        LadderRule rule;
        rule.income_add = 25;
        cache.currentRule = rule;
        // Cleared so that a value found here later must come from the match's answer.
        Config::resData.reset();
        Config::curEntry->fee = 500;
        server.SetReply("asymmetric/match", Reply::Ok(Opponent(5)));
        // The new balance is the 1,000 coins less the fee of 500. Tests wait for GetCoin to reach
        // 500 as the sign that the fee was accepted.
        server.SetReply("cash/decrement", Reply::Ok({{"current_coin", 500}, {"current_cash", 0}}));
        bus = std::make_unique<BusRecorder>(std::vector<std::string>{Msg::Msg_EnableBg, Msg::CLOSE_MENU,
                                                                     Msg::Msg_FirstArrive, Msg::PLAY_EFFECT});
    }
    void TearDown() override {
        bus.reset();
        DuelSceneTest::TearDown();
    }

    // Takes the duel fixture's match plan and replaces the stake and the box. The stake of 800
    // differs from the player's 500, so mixing up the two sides would show.
    static json Opponent(int head, const std::string& icon = "", int box = 13) {
        json plan = MatchPlan(head, icon);
        plan["opp_info"]["bet_coin"] = 800;
        plan["opp_info"]["box_id"] = box;
        return plan;
    }

    // Gives nullptr both when the window is missing and when it never finishes entering, so one
    // ASSERT_NE covers both. The pointers stored here are not refreshed when the window closes;
    // call Open again before reading from a new one.
    AsymmetryMatchWindow* Open() {
        Ui().Show(UIWindowName::AsymmetryMatch, false);
        window = dynamic_cast<AsymmetryMatchWindow*>(Ui().GetWindow(UIWindowName::AsymmetryMatch));
        if (!window) return nullptr;
        root = window->GetGameObject();
        const bool up =
            FrameDriver::RunUntil([&] { return window->CurState() == UIWindowState::DidEnter; }, 120);
        return up ? window : nullptr;
    }
    // Past the 3 s wait, up to the opponent's name shown.
    bool ToOpponent() {
        // The extra 0.05 s carries the clock clearly past the limit, so the request is due before
        // the polling starts.
        FrameDriver::RunFor(AsymmetryMatchWindow::kSearchSeconds + 0.05f);
        return FrameDriver::PumpUntil([&] { return !Read("searchOver/oppName").empty(); }, 5000);
    }
    // Closes whatever a case left open, including a match about to start, and steps two frames
    // before the next case. The coins go back to 1,000 because a balance still at 500 would
    // satisfy the next wait for the fee at once.
    void Reset() {
        Ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        UserData::GetInstance().SetCoin(1000, true);
    }
    size_t Hits(const std::string& path) const { return server.RequestsTo(path).size(); }
    std::string Read(const char* path) const { return WindowParts{root}.Read(path); }
    bool Shown(const char* path) const { return WindowParts{root}.Shown(path); }
    // Always gives three entries, with "-" for a hidden card group, so one comparison checks both
    // the counts and which groups are shown.
    std::vector<std::string> Cards(const std::string& box) const {
        std::vector<std::string> cards;
        for (const char* k : {"/card1", "/card2", "/card3"}) {
            const std::string group = box + k;
            cards.push_back(Shown(group.c_str()) ? Read((group + "/count").c_str()) : "-");
        }
        return cards;
    }
    // Waits for both halves of the change: the arenas on show and the search window gone. It asks
    // the window manager and not root, which belongs to the window being closed.
    static bool BackToArenas() {
        return FrameDriver::PumpUntil(
            [] { return Showing(UIWindowName::Asymmetry) && !Ui().GetWindow(UIWindowName::AsymmetryMatch); },
            5000);
    }

    std::unique_ptr<BusRecorder> bus;
    AsymmetryMatchWindow* window = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(AsymmetryMatchWindowTest, ACancelInTheFirstThreeSecondsSendsNothingAndLeadsBackToTheArenas) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(bus->Last<std::string>(Msg::Msg_EnableBg), "match");
    FrameDriver::RunFor(1);
    PressBack();
    ASSERT_TRUE(BackToArenas());
    EXPECT_EQ(bus->Last<std::string>(Msg::Msg_EnableBg), "normal");
    // One second has passed before the cancel, so three more go beyond the moment at which the
    // request would have been sent.
    FrameDriver::RunFor(3);
    EXPECT_EQ(Hits("asymmetric/match"), 0u);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1000);
}

TEST_F(AsymmetryMatchWindowTest, TheSearchShowsBothStakesChargesTheFeeAndHandsOverToTheMatch) {
    // The fee's answer held a moment, so that the opponent's side shows before the pot takes the stakes.
    server.SetReply("cash/decrement", Reply::Ok({{"current_coin", 500}, {"current_cash", 0}}).After(300));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Read("selfFee"), "500");
    // A bonus of 25 percent turns 2, 6 and 1 into 2.5, 7.5 and 1.25. The expected 2 and 8 fit
    // halves rounded to the even number; rounding them up would give x3 for the first.
    EXPECT_EQ(Cards("selfBox"), (std::vector<std::string>{"x2", "x8", "x1"})) << "with the ladder bonus";
    EXPECT_EQ(WindowParts{root}.At<engine::Image>("selfBox/boxImage")->Sprite(), "chest/box_6");
    std::vector<std::string> dots;
    // Each sample is read before its interval runs, so the first is the empty start and the fifth
    // shows the cycle of four beginning again.
    for (int i = 0; i < 5; ++i) {
        dots.push_back(Read("searching/dotTxt"));
        FrameDriver::RunFor(MatchSearchArt::kDotSeconds);
    }
    EXPECT_EQ(dots, (std::vector<std::string>{"", ".", ". .", ". . .", ""}));

    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !Read("searchOver/oppName").empty(); }, 5000));
    EXPECT_FALSE(Shown("cancelObj"));
    // Once the opponent is found the search can no longer be left, so the window must survive the
    // key press.
    PressBack();
    EXPECT_NE(Ui().GetWindow(UIWindowName::AsymmetryMatch), nullptr) << "the back key does nothing now";
    ASSERT_EQ(Hits("asymmetric/match"), 1u);
    EXPECT_EQ(server.RequestsTo("asymmetric/match")[0].Field("field"), "2");
    EXPECT_EQ(WindowParts{root}.At<engine::Image>("searchOver/oppHead")->Sprite(), "head/head_5");
    EXPECT_EQ(Config::player2Tex, nullptr) << "nothing downloaded";
    EXPECT_EQ(Read("searchOver/oppName"), "Robin");
    EXPECT_EQ(Read("oppFee"), "800");
    EXPECT_FALSE(Shown("vs"));
    // The bonus would turn 5 into 6.25, so x5 shows it was not applied. The third card's count is
    // 0 and its group is hidden.
    EXPECT_EQ(Cards("boxOpp"), (std::vector<std::string>{"x5", "x2", "-"})) << "without a bonus";
    ASSERT_TRUE(Config::resData.has_value());
    EXPECT_EQ(Config::resData->data.opp_info.bet_coin, 800);

    ASSERT_TRUE(FrameDriver::PumpUntil([] { return UserData::GetInstance().GetCoin() == 500; }, 5000));
    // Taken as soon as the new balance is seen, as the start of the 4.5 s measured when the window
    // closes.
    const double overAt = engine::Time::GameTime();
    ASSERT_EQ(Hits("cash/decrement"), 1u);
    EXPECT_EQ(server.RequestsTo("cash/decrement")[0].Field("type"), "0");
    EXPECT_EQ(server.RequestsTo("cash/decrement")[0].Field("count"), "500");
    EXPECT_EQ(GameShare::CurMode, 3);
    EXPECT_EQ(bus->Last<MicData>(Msg::PLAY_EFFECT)->path, "match_over");
    EXPECT_TRUE(Shown("searchOver"));
    EXPECT_FALSE(Shown("searching"));

    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_FirstArrive) > 0; }, 120));
    // The roll is timed from the arrival message, so running its length from here ends with both
    // stakes at 0 and the pot at 500 + 800 = 1,300.
    FrameDriver::RunFor(AsymmetryMatchWindow::kRollSeconds + 0.05f);
    EXPECT_EQ(Read("selfFee"), "0");
    EXPECT_EQ(Read("oppFee"), "0");
    EXPECT_EQ(Read("totalObj/totalFee"), "1,300");
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::CLOSE_MENU) > 0; }, 300));
    EXPECT_NEAR(engine::Time::GameTime() - overAt, 4.5, 0.1);
    EXPECT_EQ(Ui().GetWindow(UIWindowName::AsymmetryMatch), nullptr);
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Loading); }, 60));
    // The loading window alone would not prove where it leads, so the scene is checked for the
    // one-versus-one game.
    engine::GameObject* scene = ManagerScene::CurSceneController.Get();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->GetComponent<OneVsOneGame>(), nullptr);
    EXPECT_EQ(bus->Last<std::string>(Msg::Msg_EnableBg), "normal");
}

TEST_F(AsymmetryMatchWindowTest, FailuresOfferRetryForTheSameRequestAndRefusalsLeadBackKeepingTheCoins) {
    // Comes back as an ordinary answer whose body says no, unlike the status 500 cases. That
    // difference decides between the retry dialog and the one that only leads back.
    const json refused = json::parse(R"({"code":"1001","success":"false"})");
    const struct {
        const char* name;
        const char* path;
        FakeGameServer::Reply failure;
        bool retry;  // a retry dialog, else the refusal's
    } cases[] = {
        {"the match fails", "asymmetric/match", FakeGameServer::Reply::Status(500), true},
        {"the fee fails", "cash/decrement", FakeGameServer::Reply::Status(500), true},
        {"the match is refused", "asymmetric/match", FakeGameServer::Reply::Json(refused.dump()), false},
        {"the fee is refused", "cash/decrement", FakeGameServer::Reply::Json(refused.dump()), false},
    };
    // A lost fee is offered again only once the balances show it was not taken.
    server.SetReply("reward/freeCoin/info",
                    FakeGameServer::Reply::Ok({{"current_coin", 1000}, {"current_cash", UserData::GetInstance().GetCash()}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t matches = Hits("asymmetric/match");
        const size_t fees = Hits("cash/decrement");
        // The failure is queued for one request; the retry then gets the standing reply from SetUp
        // and succeeds.
        server.QueueReplies(c.path, {c.failure});
        ASSERT_NE(Open(), nullptr);
        FrameDriver::RunFor(AsymmetryMatchWindow::kSearchSeconds + 0.05f);
        const UIWindowName dialog = c.retry ? UIWindowName::TipsDoubleButton : UIWindowName::TipsSingleButton;
        ASSERT_TRUE(DialogUp(dialog, 5000));
        EXPECT_EQ(UserData::GetInstance().GetCoin(), 1000) << "nothing charged yet";
        if (c.retry) {
            EXPECT_EQ(UiDriver::ReadText(Dialog(dialog), "Bg/leftButton/leftButtonTxt"), "Retry");
            ASSERT_TRUE(UiDriver::Click(Dialog(dialog), "Bg/leftButton"));
            ASSERT_TRUE(
                FrameDriver::PumpUntil([] { return UserData::GetInstance().GetCoin() == 500; }, 5000));
            // Only the failed step is repeated. A failed match gives two match requests and one
            // fee request; a failed fee gives one match request and two fee requests.
            EXPECT_EQ(Hits("asymmetric/match") - matches, std::string(c.path) == "asymmetric/match" ? 2u : 1u)
                << "a retried fee keeps the match";
            EXPECT_EQ(Hits("cash/decrement") - fees, std::string(c.path) == "cash/decrement" ? 2u : 1u);
        } else {
            EXPECT_EQ(UiDriver::ReadText(Dialog(dialog), "Bg/Button/ButtonTxt"), "Continue");
            ASSERT_TRUE(UiDriver::Click(Dialog(dialog), "Bg/Button"));
            ASSERT_TRUE(BackToArenas());
            EXPECT_EQ(UserData::GetInstance().GetCoin(), 1000);
        }
        Reset();
    }
}

TEST_F(AsymmetryMatchWindowTest, TheOpponentsPictureIsTriedTwiceAndAnUnknownBoxIsHidden) {
    LoopbackWeb web;
    ASSERT_TRUE(web.Listening());
    // The PNG signature is eight bytes, and what follows is filler. The cases still expect a
    // picture from it, so the body need not be a complete image here.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
    const struct {
        const char* name;
        std::vector<LoopbackWeb::Answer> answers;
        // In the last case the second answer has status 200 but is a web page, so success depends
        // on the content as well as the status. Its two hits also show that no third attempt is
        // made.
        bool picture;
        int hits;
    } cases[] = {
        {"a picture at once", {{200, png}}, true, 1},
        {"a failure, then the picture", {{404, "no"}, {200, png}}, true, 2},
        {"twice no picture", {{500, ""}, {200, "<html>"}}, false, 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A path of its own for each case keeps the hit counts and queued answers apart.
        const std::string path = "/head/" + std::to_string(n++);
        const size_t fees = Hits("cash/decrement");
        web.Queue(path, c.answers);
        server.SetReply("asymmetric/match", Reply::Ok(Opponent(0, web.Url(path))));
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(ToOpponent());
        EXPECT_EQ(web.Hits(path), c.hits);
        // The last case follows one that did load a picture, and Reset does not touch player2Tex
        // itself, so the null expected there also rules out a picture carried over.
        EXPECT_EQ(Config::player2Tex != nullptr, c.picture);
        // The fee request has to follow whether or not a picture came, so a failed download cannot
        // hold up the match.
        EXPECT_TRUE(FrameDriver::PumpUntil([&] { return Hits("cash/decrement") > fees; }, 5000))
            << "the match goes on";
        Reset();
    }
    web.Stop();

    SCOPED_TRACE("no address, a box unknown to the configuration");
    // The cache holds only boxes 12 and 13, so 99 cannot be resolved.
    server.SetReply("asymmetric/match", Reply::Ok(Opponent(0, "", 99)));
    // Without a picture to fetch the fee is asked at once; its answer held, the pot's roll has not yet
    // started taking the opponent's stake when the stake is read.
    server.SetReply("cash/decrement", Reply::Ok({{"current_coin", 500}, {"current_cash", 0}}).After(1000));
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(ToOpponent());
    EXPECT_EQ(WindowParts{root}.At<engine::Image>("searchOver/oppHead")->Sprite(), "battle/head_default")
        << "the art's picture stays";
    // The box's frame stays while its image and cards are hidden. The stake comes from the match's
    // answer, not from the box, so 800 is still shown.
    EXPECT_TRUE(Shown("boxOpp"));
    EXPECT_FALSE(Shown("boxOpp/boxImage"));
    EXPECT_EQ(Cards("boxOpp"), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(Read("oppFee"), "800");
}

}  // namespace
