/*
 * Drives the matchmaking window from opening to the start of the duel and checks the requests it
 * sends, the balances it leaves and what it shows. A case sets the server's replies, opens the
 * window, lets the search delay run out and then pumps until the opponent's name appears; the fee
 * and the scene switch follow from there. User balances, the chosen arena entry and the opponent's
 * picture are static state shared with the window, so set-up writes the starting values before
 * each case. Request counts add up over the windows opened within one case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/EntryCondom.h"
#include "src/duel/match/MatchWindow.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/startup/starter.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/support/LoopbackWeb.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WindowAccess.h"

using namespace game;
using namespace duel_test;
using testing_support::FakeGameServer;
using testing_support::LoopbackWeb;
using testing_support::UiDriver;

namespace {

using Reply = FakeGameServer::Reply;
using nlohmann::json;

using testing_support::Ui;
using testing_support::Showing;
using testing_support::Ready;

// The matchmaking window of arena 2 (fee 200) for a player holding 500 coins, with the server answering the
// match and the fee.
class MatchWindowTest : public DuelSceneTest {
protected:
    // An ASSERT that fails here returns at once, and googletest then skips the test body but still
    // runs TearDown, where the recorder may not exist yet.
    void SetUp() override {
        DuelSceneTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);  // the back key reaches windows
        auto& terms = engine::LocalizationTable::Instance();
        ASSERT_EQ(terms.LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
        ASSERT_EQ(engine::AudioClips::LoadTable("config/audioClips"), "");
        Config::curEntry->fee = 200;
        UserData::GetInstance().user_id = "u42";
        UserData::GetInstance().SetCoin(500, true);
        HttpNetWork::isLogin = true;
        server.SetReply("battle/match", Reply::Ok(MatchPlan()));
        // The reply carries the new balance, not the change: 500 - 200 = 300. The cases therefore
        // wait for a coin count of 300 to know that the fee's answer has been handled.
        server.SetReply("cash/decrement", Reply::Ok({{"current_coin", 300}, {"current_cash", 0}}));
        // Created before any window opens, so messages sent while the window opens, such as
        // Msg_EnableBg, are recorded too.
        bus = std::make_unique<BusRecorder>(
            std::vector<std::string>{Msg::Msg_EnableBg, Msg::CLOSE_MENU, Msg::Msg_FirstArrive, Msg::PLAY_EFFECT});
    }
    void TearDown() override {
        // Dropped by hand because a member would otherwise live until the fixture is destroyed,
        // which is after the base class has torn the scene down.
        bus.reset();
        DuelSceneTest::TearDown();
    }

    // Opens the window with its join kind set through the Show callback, then runs up to 120
    // frames for its entry to finish. Returns null when no such window exists; an entry that takes
    // too long only records a failure and still returns the window.
    MatchWindow* Open(bool free = false, bool hunting = false) {
        Ui().Show(UIWindowName::Match, false, [free, hunting](BaseWindow* w) {
            if (auto* match = dynamic_cast<MatchWindow*>(w)) {
                match->FreeMatch = free;
                match->isHuntingModel = hunting;
            }
        });
        window = dynamic_cast<MatchWindow*>(Ui().GetWindow(UIWindowName::Match));
        if (!window) return nullptr;
        root = window->GetGameObject();
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return window->CurState() == UIWindowState::DidEnter; }, 120));
        return window;
    }
    // Past the 3 s search, up to the opponent shown.
    bool ToOpponent() {
        // The extra 0.05 s carries the clock past the end of the search instead of stopping on it.
        // The name then depends on the server's answer, so the second wait pumps; false means it
        // never appeared.
        FrameDriver::RunFor(MatchWindow::kSearchSeconds + 0.05f);
        return FrameDriver::PumpUntil([&] { return !Read("searchOver/oppName").empty(); }, 5000);
    }
    size_t Hits(const std::string& path) const { return server.RequestsTo(path).size(); }
    std::string Read(const char* path) const { return WindowParts{root}.Read(path); }
    // Press and release each get a frame of their own, so the window can see the press and a later
    // call counts as a new one.
    static void Back() {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        FrameDriver::Step();
        engine::Input::KeyUp(engine::KeyCode::Escape);
        FrameDriver::Step();
    }

    std::unique_ptr<BusRecorder> bus;
    // Both pointers are plain and belong to the last Open; after the window is closed they must
    // not be used until Open has run again.
    MatchWindow* window = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(MatchWindowTest, TheFirstThreeSecondsMayBeCancelledAndNothingIsSpent) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(bus->Last<std::string>(Msg::Msg_EnableBg), "match");
    FrameDriver::RunFor(1);
    Back();
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Home) && Showing(UIWindowName::Top); }, 120));
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(Ui().GetWindow(UIWindowName::Match), nullptr) << "destroyed";
    EXPECT_EQ(bus->Last<std::string>(Msg::Msg_EnableBg), "normal");
    // With the 1 s before the cancel and the 0.5 s after it, at least 4.5 s have now passed. A 3 s
    // search timer that outlived the window would have sent its match request by this point.
    FrameDriver::RunFor(3);
    EXPECT_EQ(Hits("battle/match"), 0u);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 500);
}

TEST_F(MatchWindowTest, APaidJoinPaysOnceTheOpponentShowsAndSwitchesToTheDuelThreeAndAHalfSecondsLater) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Read("selfFee"), "200");
    ASSERT_TRUE(ToOpponent());
    EXPECT_FALSE(WindowParts{root}.Shown("cancelObj")) << "hidden for good";
    Back();
    EXPECT_NE(Ui().GetWindow(UIWindowName::Match), nullptr) << "the back key does nothing now";
    ASSERT_EQ(Hits("battle/match"), 1u);
    EXPECT_EQ(server.RequestsTo("battle/match")[0].Field("field"), "2");
    EXPECT_EQ(server.RequestsTo("battle/match")[0].Field("is_free"), "False");
    EXPECT_EQ(WindowParts{root}.At<engine::Image>("searchOver/oppHead")->Sprite(), "head/head_7");
    EXPECT_EQ(Read("searchOver/oppName"), "Robin");
    EXPECT_EQ(Config::player2Tex, nullptr) << "nothing downloaded";
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return UserData::GetInstance().GetCoin() == 300; }, 5000));
    const double overAt = engine::Time::GameTime();  // the fee's answer starts the match-over animation
    ASSERT_EQ(Hits("cash/decrement"), 1u);
    EXPECT_EQ(server.RequestsTo("cash/decrement")[0].Field("type"), "0");
    EXPECT_EQ(server.RequestsTo("cash/decrement")[0].Field("count"), "200");
    EXPECT_EQ(GameShare::CurMode, 3);

    ASSERT_TRUE(FrameDriver::RunUntil([&] { return WindowParts{root}.Shown("searchOver"); }, 60));
    auto* pot = WindowParts{root}.At<NumberChange>("totalObj/totalFee");
    ASSERT_NE(pot, nullptr);
    EXPECT_FALSE(pot->begin()) << "the pot rolls when the first coin lands";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_FirstArrive) > 0; }, 120));
    EXPECT_TRUE(pot->begin());
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::CLOSE_MENU) > 0; }, 300));
    // The start time is read when the pump first sees the new balance, which may be slightly after
    // the answer was handled; the 0.1 s tolerance covers that.
    EXPECT_NEAR(engine::Time::GameTime() - overAt, 3.5, 0.1);
    EXPECT_EQ(Ui().GetWindow(UIWindowName::Match), nullptr);
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Loading); }, 60));
    engine::GameObject* scene = ManagerScene::CurSceneController.Get();
    ASSERT_NE(scene, nullptr);
    // The loading window alone does not prove which scene was chosen; the OneVsOneGame component
    // on the scene object does.
    EXPECT_NE(scene->GetComponent<OneVsOneGame>(), nullptr);
}

TEST_F(MatchWindowTest, AFreeJoinNeverPaysAndRetryAfterAFailedFeeKeepsTheOpponent) {
    ASSERT_NE(Open(true), nullptr);
    ASSERT_TRUE(ToOpponent());
    EXPECT_EQ(server.RequestsTo("battle/match")[0].Field("is_free"), "True");
    // Both coins have to land before the pot's roll can be timed; after that the roll's own length
    // plus a small margin gives the final figure.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_FirstArrive) >= 2; }, 120));
    FrameDriver::RunFor(MatchWindow::kRollSeconds + 0.05f);
    ASSERT_NE(Ui().GetWindow(UIWindowName::Match), nullptr);
    EXPECT_EQ(Read("selfFee"), "0");
    // The pot is twice the arena fee, 2 x 200, even though the player's own share reads 0 on a
    // free join.
    EXPECT_EQ(Read("totalObj/totalFee"), "400");
    EXPECT_EQ(Hits("cash/decrement"), 0u);
    Ui().CloseAllWindow(false, true);
    // Two frames let the close finish, so that the next Open works with a new window.
    FrameDriver::Step(2);

    // A fee whose reply is lost is offered again only once the balances show it was not taken.
    server.QueueReplies("cash/decrement", {Reply::Status(500)});
    // 500 is the balance from before the fee, which is how the window learns that the 200 was not
    // taken. The queued failure is used up by the first request, so the retry gets the standing
    // reply from set-up, 300 coins.
    server.SetReply("reward/freeCoin/info",
                    Reply::Ok({{"current_coin", 500}, {"current_cash", UserData::GetInstance().GetCash()}}));
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(ToOpponent());
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Ready(UIWindowName::TipsDoubleButton) != nullptr; }, 5000));
    EXPECT_EQ(Hits("cash/decrement"), 1u) << "not sent again blind";
    EXPECT_EQ(Hits("reward/freeCoin/info"), 1u);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 500);
    ASSERT_TRUE(UiDriver::Click(Ready(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return UserData::GetInstance().GetCoin() == 300; }, 5000));
    // The lost request and the retry; the free join earlier in this case added none.
    EXPECT_EQ(Hits("cash/decrement"), 2u);
    EXPECT_EQ(Hits("battle/match"), 2u) << "one per window, none for the retry";
}

TEST_F(MatchWindowTest, AHeadPictureIsDownloadedWithOneRetryAndTheMatchGoesOnWithoutIt) {
    LoopbackWeb web;
    ASSERT_TRUE(web.Listening());
    // Only the eight-byte PNG signature is real and the rest is filler. The first case still
    // expects a picture from it, while the last one expects none from a 200 answer that holds a
    // web page.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
    struct Case {
        const char* name;
        std::vector<LoopbackWeb::Answer> answers;
        bool picture;
        int hits;
    };
    const std::vector<Case> cases = {
        {"a picture at once", {{200, png}}, true, 1},
        {"a failure, then the picture", {{404, "no"}, {200, png}}, true, 2},
        {"twice no picture", {{500, ""}, {200, "<html>"}}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index, taken from its address in the vector, gives each case its own path, so
        // the hit counts do not mix. This needs the loop variable to be a reference.
        const std::string path = std::string("/head/") + std::to_string(&c - cases.data());
        web.Queue(path, c.answers);
        server.SetReply("battle/match", Reply::Ok(MatchPlan(0, web.Url(path))));
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(ToOpponent());
        EXPECT_EQ(web.Hits(path), c.hits);
        // The last case also shows that the picture stored by the case before it does not carry
        // over to a new match.
        EXPECT_EQ(Config::player2Tex != nullptr, c.picture);
        EXPECT_TRUE(FrameDriver::PumpUntil([&] { return Hits("cash/decrement") > 0; }, 5000)) << "the match goes on";
        Ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        server.SetReply("battle/match", Reply::Ok(MatchPlan()));
    }
    web.Stop();
}

TEST_F(MatchWindowTest, AFreeHuntingJoinFetchesACodeAndTakesTheWindTableAndTheCooldown) {
    DataCache::Instance().huntingEntryData =
        EntryCondom("200", "true", std::vector<EntryData>(1));
    // A reference into the cache, so the checks at the end read the entry the cache holds after
    // the match. The vector must not change while it is in use.
    EntryData& record = *DataCache::Instance().huntingEntryData->data[0];
    record.id = 1;
    record.fee = 100;
    record.count = 2;
    HuntingGameConfig::curEntry = DataCache::Instance().huntingEntryData->data[0];
    server.SetReply("verificationCode", Reply::Ok({{"code", "vc-9"}}));
    server.SetReply("hunting/match",
                    Reply::Ok({{"opp_info", MatchOpponent(3)},
                               {"time", 90},
                               {"wind_change_rate", 20},
                               {"wind_speed", {1.0, 3.0}},
                               {"aiShootTime", "2,4"},
                               {"current_coin", 450},
                               {"current_cash", 12},
                               {"winRate", 60},
                               {"angle", 30}}));
    ASSERT_NE(Open(true, true), nullptr);
    ASSERT_TRUE(ToOpponent());
    ASSERT_EQ(Hits("hunting/match"), 1u);
    EXPECT_EQ(server.RequestsTo("hunting/match")[0].Field("code"), "vc-9");
    EXPECT_EQ(server.RequestsTo("hunting/match")[0].Field("is_free"), "True");
    // The code has to be fetched first because the match request carries it.
    EXPECT_LT(server.RequestsTo("verificationCode").back().arrival, server.RequestsTo("hunting/match")[0].arrival);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 450);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 12);
    ASSERT_TRUE(HuntingGameConfig::resData);
    const std::vector<float>& wind = HuntingGameConfig::resData->data.wind_speed;
    // The two numbers in the reply are bounds, not the table itself: five winds are made, each
    // between 1 and 3 in strength, with either sign allowed.
    ASSERT_EQ(wind.size(), 5u);
    for (float w : wind) {
        EXPECT_GE(std::abs(w), 1.0f);
        EXPECT_LE(std::abs(w), 3.0f);
    }
    // One of the two free joins is used up, 2 - 1 = 1, and the wait before the next is set.
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(record.ad_cd, 60);
    EXPECT_EQ(Hits("cash/decrement"), 0u);
}

}  // namespace
