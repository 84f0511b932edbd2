/*
 * Plays the multi-player window from the outside: buttons are clicked by path, scripted phones
 * join and send frames, and what the window shows is read back from its object tree. A match is
 * reached by Enter, then Join, then StartMatch, each building on the state left by the one before.
 * Pops arrive as Hit frames from a peer, or as Msg_QiqiuDie on the local bus for this phone's own
 * kills. Clocks, players and grades sit in the static ARGameConfig, which the tests both read and
 * change. A peer's frames take time to arrive, so their effects are awaited.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ArTip.h"
#include "src/ar/game/GrayEffect.h"
#include "src/ar/game/SingleTips.h"
#include "src/ar/game/multi/ARWorldMapController.h"
#include "src/ar/game/multi/ArRankCell.h"
#include "src/ar/game/multi/MultiArWindow.h"
#include "src/ar/lan/KcpManager.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/widgets/text/Term.h"
#include "tests/src/ar/game/ArMultiFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace ar_test {
namespace {

using game::ARGameConfig;
using game::DataType;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;
namespace msg = game::MessageDefine;

using game::Bus;
using game::Term;

// The multi-player game entered from the choice window as a player enters it.
class MultiArWindowTest : public ArMultiTest {
protected:
    void SetUp() override {
        ArMultiTest::SetUp();
        // Both settings are in place before Enter opens the first window.
        engine::Settings::Instance().SetInt(game::CppBridge::kSupportMultiARKey, 1);
        engine::Settings::Instance().SetString("platform.deviceName", "porch");
        engine::LocalizationTable& terms = engine::LocalizationTable::Instance();
        // An empty string means the table loaded. Expected texts are built with Term from this
        // same table, so the language is fixed here too.
        ASSERT_EQ(terms.LoadFromResource("config/localization"), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
    }
    bool Enter() {
        if (!OpenSelect() || !UiDriver::Click(WindowRoot(UIWindowName::ArSelect), "multiBtn")) return false;
        return Await([&] { return Entered(UIWindowName::MultiAr) && Controller(); });
    }
    engine::GameObject* W() { return WindowRoot(UIWindowName::MultiAr); }
    bool Shown(const char* path) {
        // A part that is not found counts as hidden, and so does an active part under a hidden
        // panel, because ActiveInHierarchy also looks at the parents.
        engine::GameObject* part = UiDriver::Find(W(), path);
        return part && part->ActiveInHierarchy();
    }
    std::string Read(const char* path) { return UiDriver::ReadText(W(), path); }
    game::MultiArWindow* Window() { return dynamic_cast<game::MultiArWindow*>(ui().GetWindow(UIWindowName::MultiAr)); }
    std::vector<engine::GameObject*> Rows(const char* path) {
        std::vector<engine::GameObject*> rows;
        engine::GameObject* parent = UiDriver::Find(W(), path);
        for (size_t i = 0; parent && i < parent->GetTransform().ChildCount(); ++i) {
            engine::GameObject* row = parent->GetTransform().GetChild(i)->GetGameObject();
            // A destroyed row can remain a child until the engine removes it, so it is left out;
            // otherwise expired notices and old rank rows would be counted.
            if (!row->PendingDestroy()) rows.push_back(row);
        }
        return rows;
    }
    static std::string TextOf(engine::GameObject* row, const char* path) { return UiDriver::ReadText(row, path); }
    static engine::Color ColourOf(engine::GameObject* row, const char* path) {
        engine::GameObject* part = UiDriver::Find(row, path);
        auto* text = part ? part->GetComponent<engine::Text>() : nullptr;
        // Clear stands for a missing part or text, so it cannot pass for the red or white the
        // tests expect.
        return text ? text->GetColor() : engine::Color::Clear();
    }
};

TEST_F(MultiArWindowTest, WithoutAPeerThePlayerOnlyWaitsAndTheFirstPeerBringsTheReadyOffer) {
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Read("idTxt"), Term("ar_player_name") + ":" + ARGameConfig::self.deviceName);
    EXPECT_TRUE(Shown("readyPanel/waitConnectObj"));
    EXPECT_TRUE(Shown("readyPanel/closeObj"));
    EXPECT_FALSE(Shown("readyPanel/ReadyObj"));
    EXPECT_EQ(Read("readyPanel/waitConnectObj/users"), "1");
    ASSERT_TRUE(Join(*high));
    // The record is taken in a frame: the window shows the offer at the end of that same frame.
    EXPECT_TRUE(Shown("readyPanel/ReadyObj"));
    EXPECT_FALSE(Shown("readyPanel/waitConnectObj"));
    EXPECT_FALSE(Shown("readyPanel/closeObj"));
    // The counter is read even though its panel has just been hidden; it still follows the number
    // of players.
    EXPECT_EQ(Read("readyPanel/waitConnectObj/users"), "2");

    BusRecorder bus({msg::Msg_ARReady});
    ASSERT_TRUE(UiDriver::Click(W(), "readyPanel/ReadyObj/readyBottomBg/btnReady"));
    // The first click hides the panel that holds the button, so the second press goes straight to
    // the handler.
    Window()->OnClickReady();
    EXPECT_EQ(bus.Count(), 1u) << "Ready twice sends once";
    EXPECT_EQ(ARGameConfig::readyNum, 1);
    EXPECT_FALSE(Shown("readyPanel/ReadyObj/readyBottomBg"));
}

TEST_F(MultiArWindowTest, WithoutARTheNoticeClosesTheGame) {
    game::ARGame::isSupport = false;
    ASSERT_TRUE(OpenSelect() && UiDriver::Click(WindowRoot(UIWindowName::ArSelect), "multiBtn"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsSingleButton); }));
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::TipsSingleButton), "Bg/Button"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::ArSelect); }));
    EXPECT_FALSE(Showing(UIWindowName::MultiAr));
}

TEST_F(MultiArWindowTest, TheHostScansPlacesAndStartsAndAClientWaitsForItByName) {
    // This local type takes the name Step inside the test, so frames are advanced with the
    // qualified FrameDriver::Step.
    struct Step {
        const char* name;
        bool host;
    };
    // Which peer joins decides the role: with `high` this phone becomes host, with `low` the peer
    // does. The second pass first has to leave the game of the first.
    for (const Step& step : {Step{"host", true}, Step{"client", false}}) {
        SCOPED_TRACE(step.name);
        if (!step.host) {
            ASSERT_TRUE(UiDriver::Click(W(), "btnClose"));
            ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }));
            ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
            ASSERT_TRUE(Await([&] { return Entered(UIWindowName::ArSelect); }));
            // The old session must have stopped before the configuration is reset and new phones
            // are made; a serverKcpId left from the first pass would end the later wait at once.
            ASSERT_TRUE(Await([] { return !game::KcpManager::getInstance().running(); })) << "the peer never answers";
            ARGameConfig::Reset();
            NewPhones();
        }
        ScriptedPhone& peer = step.host ? *high : *low;
        ASSERT_TRUE(Enter());
        ASSERT_TRUE(Join(peer, "den"));
        ASSERT_TRUE(UiDriver::Click(W(), "readyPanel/ReadyObj/readyBottomBg/btnReady"));
        // With the own click and the peer's Ready both in, a host is settled, which shows as a
        // serverKcpId other than 0.
        peer.SendFrame(DataType::Ready, Int32Payload(2));
        ASSERT_TRUE(Await([] { return ARGameConfig::self.serverKcpId != 0; }));
        FrameDriver::Step();
        EXPECT_FALSE(Shown("readyPanel/ReadyObj"));
        EXPECT_EQ(Shown("readyPanel/ServerScanObj"), step.host);
        EXPECT_EQ(Shown("readyPanel/ClientScanObj"), !step.host);
        BusRecorder bus({msg::Msg_ArScan, msg::Msg_ArBuild, msg::Msg_ArCountStart, msg::PLAY_EFFECT});
        if (step.host) {
            ASSERT_TRUE(UiDriver::Click(W(), "readyPanel/ServerScanObj/btnScan"));
            EXPECT_TRUE(Shown("readyPanel/ServerScanObj/btnBuild"));
            ASSERT_TRUE(UiDriver::Click(W(), "readyPanel/ServerScanObj/btnBuild"));
            EXPECT_TRUE(Shown("readyPanel/ServerScanObj/btnPlay"));
            // The Play button is already visible after Build, but the click is held back until
            // canStart, which may take some frames.
            ASSERT_TRUE(Await([&] { return Controller()->canStart; }));
            ASSERT_TRUE(UiDriver::Click(W(), "readyPanel/ServerScanObj/btnPlay"));
            EXPECT_EQ(Read("readyPanel/waitPlayObj/BeginTimerTxt"), "5");
            // The exact list pins the order scan, build, count start, and shows that the first
            // tick sounds within the Play click itself, not a second later.
            EXPECT_EQ(bus.Names(), (std::vector<std::string>{msg::Msg_ArScan, msg::Msg_ArBuild,
                                                             msg::Msg_ArCountStart, msg::PLAY_EFFECT}));
            std::vector<double> ticks;
            FrameDriver::RunUntil([&] { return ARGameConfig::started; }, 400);
            for (const auto& m : bus.Messages())
                if (m.name == msg::PLAY_EFFECT && m.As<game::MicData>()->path == "clock_tik") ticks.push_back(m.gameTime);
            ASSERT_EQ(ticks.size(), 5u);
            // Five ticks for a count of 5: the first with the click, the others 1, 2, 3 and 4 s
            // after it. Each is measured from the first tick, so small errors cannot add up
            // unnoticed from one to the next.
            for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[0], static_cast<double>(i), 0.05);
        } else {
            std::string wanted = Term("ar_wait_the_host");
            // The term holds a two-character `%%` where the host's name goes. Were it absent, find
            // would give npos and replace would throw.
            wanted.replace(wanted.find("%%"), 2, "den");
            EXPECT_EQ(Read("readyPanel/ClientScanObj/ClientWaitScanObj/waitHostBuild"), wanted);
            game::ArSessionService::Instance().AddReferencePoint({});
            ASSERT_TRUE(Await([&] { return Shown("readyPanel/ClientScanObj/ClientWaitBeginObj"); }));
            std::string found = Term("ar_scan_already");
            found.replace(found.find("%%"), 2, "den");
            EXPECT_EQ(Read("readyPanel/ClientScanObj/ClientWaitBeginObj/ClientWaitBeginTxt"), found);
            // Set by hand so that the map report counts as late, then put back before the
            // countdown is tested.
            ARGameConfig::mapLoaded = true;
            Bus().RunListener(msg::Msg_ArReceiveMap);
            EXPECT_FALSE(Shown("readyPanel/ClientScanObj/ClientScanDesc")) << "a map report after the map is ignored";
            ARGameConfig::mapLoaded = false;
            // The payload is in milliseconds. 4200 reads as 5 until 4 s remain, so the frames
            // spent waiting have 0.2 s before the text could change.
            peer.SendFrame(DataType::StartCounter, Int32Payload(4200));
            ASSERT_TRUE(Await([&] { return Shown("readyPanel/waitPlayObj"); }));
            EXPECT_EQ(Read("readyPanel/waitPlayObj/BeginTimerTxt"), "5") << "4.2 s rounded up";
        }
    }
}

TEST_F(MultiArWindowTest, TheClocksRoundAsThePlayerExpects) {
    ASSERT_TRUE(Enter() && Join(*high) && StartMatch({high.get()}));
    // The frame of the start shows the clock rounded up; the next ones rounded down.
    EXPECT_EQ(Read("gamePanel/timeTxt"), "120");
    FrameDriver::Step();
    EXPECT_EQ(Read("gamePanel/timeTxt"), std::to_string(static_cast<int>(std::floor(ARGameConfig::MultiTimeRemain))));
    EXPECT_EQ(Read("gamePanel/timeTxt"), "119");
    // In ArHitData the shooter comes first and the popped player second, so here the peer pops
    // this phone. The record travels as the bytes of its JSON text.
    high->SendFrame(DataType::Hit, [] {
        const std::string t = game::ArHitData{kHigh, kOwn}.ToJson();
        return std::vector<uint8_t>(t.begin(), t.end());
    }());
    ASSERT_TRUE(Await([] { return !ARGameConfig::self.alive; }));
    FrameDriver::Step();
    EXPECT_TRUE(Shown("gamePanel/waitReliveObj"));
    EXPECT_EQ(Read("gamePanel/waitReliveObj/ReliveTimerTxt"),
              std::to_string(static_cast<int>(std::floor(ARGameConfig::ReliveTime - ARGameConfig::ReliveCounter))));
    FrameDriver::RunFor(5.1f);
    EXPECT_FALSE(Shown("gamePanel/waitReliveObj"));
}

TEST_F(MultiArWindowTest, NoticesNameTheOwnKillsBySessionIdAndEachRowGoesAfterThreeSeconds) {
    ASSERT_TRUE(Enter() && Join(*high, "") && StartMatch({high.get()}));
    ARGameConfig::self.deviceName = "";  // as the platform without a name reports it
    BusRecorder bus({msg::PLAY_EFFECT});
    // Both phones carry the same (empty) name: only this phone's own kill brings the badge.
    Bus().RunListener(msg::Msg_ArTip, game::ArTip{game::TipType::Kill, "", "", kHigh});
    FrameDriver::Step();
    EXPECT_FALSE(Shown("gamePanel/killObj"));
    EXPECT_EQ(bus.Count(), 0u);
    // The own kill comes as a local Msg_QiqiuDie and not as a Msg_ArTip, yet it adds a notice row
    // too, the second one.
    Bus().RunListener(msg::Msg_QiqiuDie, game::ArHitData{kOwn, kHigh});
    FrameDriver::Step();
    EXPECT_TRUE(Shown("gamePanel/killObj"));
    ASSERT_EQ(bus.Values<game::MicData>().size(), 1u);
    EXPECT_EQ(bus.Values<game::MicData>()[0].path, "hit_the_ball_icon");
    EXPECT_EQ(Read("gamePanel/hitTxt"), "1");
    EXPECT_EQ(Read("gamePanel/dieTxt"), "0");
    auto rows = Rows("gamePanel/tipsFrame");
    ASSERT_EQ(rows.size(), 2u);
    const auto* tips = rows[1]->GetComponent<game::SingleTips>();
    EXPECT_EQ(ColourOf(rows[1], "dest"), engine::Color::Red());
    EXPECT_EQ(ColourOf(rows[1], "shooter"), tips->myNameColor);
    EXPECT_EQ(ColourOf(rows[0], "shooter"), engine::Color::White()) << "the peer's kill, though the name is alike";

    FrameDriver::RunFor(1.5f);
    Bus().RunListener(msg::Msg_ArTip, game::ArTip{game::TipType::Leave, "", "den", 0});
    FrameDriver::Step();
    rows = Rows("gamePanel/tipsFrame");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(TextOf(rows[2], "dest"), "den " + Term("ar_left_the_game"));
    EXPECT_EQ(ColourOf(rows[2], "dest"), rows[2]->GetComponent<game::SingleTips>()->leaveColor);
    EXPECT_FALSE(UiDriver::Find(rows[2], "kill")->ActiveSelf());
    // 1.5 s and 1.6 s make 3.1 s for the first two rows, while the leave notice is only 1.6 s old;
    // another 1.5 s takes it past 3 s as well.
    FrameDriver::RunFor(1.6f);
    EXPECT_EQ(Rows("gamePanel/tipsFrame").size(), 1u) << "the first two went 3 s after they came";
    FrameDriver::RunFor(1.5f);
    EXPECT_TRUE(Rows("gamePanel/tipsFrame").empty());
}

TEST_F(MultiArWindowTest, TheRankListShowsTheStandingWhenOpenedAndKeepsADepartedPlayersName) {
    ASSERT_TRUE(Enter() && Join(*high, "den") && Join(*low, "hall") && StartMatch({high.get(), low.get()}));
    // The own kill is made before the list opens, so this phone leads with 1 and the other two
    // rows follow.
    Bus().RunListener(msg::Msg_QiqiuDie, game::ArHitData{kOwn, kHigh});
    ASSERT_TRUE(UiDriver::Click(W(), "gamePanel/btnRank"));
    FrameDriver::Step();
    EXPECT_TRUE(Shown("resultPanel/btnCloseResult"));
    EXPECT_FALSE(Shown("resultPanel/btnBack"));
    auto rows = Rows("resultPanel/root");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(TextOf(rows[0], "rank"), "1");
    EXPECT_EQ(TextOf(rows[0], "deviceName"), ARGameConfig::self.deviceName);
    EXPECT_TRUE(UiDriver::Find(rows[0], "selfBg")->ActiveSelf());
    EXPECT_EQ(ColourOf(rows[0], "rank"), rows[0]->GetComponent<game::ArRankCell>()->selfColor);
    EXPECT_EQ(ColourOf(rows[1], "rank"), engine::Color::White());

    high->SendFrame(DataType::Hit, [] {
        const std::string t = game::ArHitData{kHigh, kLow}.ToJson();
        return std::vector<uint8_t>(t.begin(), t.end());
    }());
    // `high` was popped by the own kill above, so it is brought back to life before it is popped a
    // second time; the wait on `alive` below keeps that order.
    high->SendFrame(DataType::Relive);
    ASSERT_TRUE(Await([] { return ARGameConfig::usersGrades.Find(kHigh)->kill == 1; }));
    EXPECT_EQ(TextOf(Rows("resultPanel/root")[0], "killTxt"), "1") << "an open list is not refreshed";
    ASSERT_TRUE(Await([] { return ARGameConfig::users.at(kHigh).alive; }));
    Bus().RunListener(msg::Msg_QiqiuDie, game::ArHitData{kOwn, kHigh});
    high->SendFrame(DataType::Leave);
    ASSERT_TRUE(Await([] { return !ARGameConfig::users.contains(kHigh); }));
    // The list takes its figures when it opens, so it is closed and opened again to show the later
    // kills.
    ASSERT_TRUE(UiDriver::Click(W(), "resultPanel/btnCloseResult"));
    ASSERT_TRUE(UiDriver::Click(W(), "gamePanel/btnRank"));
    FrameDriver::Step();
    rows = Rows("resultPanel/root");
    // Still three rows, though kHigh has left ARGameConfig::users. The tally is 2 kills for this
    // phone, 1 kill and 2 deaths for den, and 1 death for hall, which also gives the order.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(TextOf(rows[0], "killTxt"), "2");
    EXPECT_EQ(TextOf(rows[1], "deviceName"), "den") << "the departed player keeps its name";
    EXPECT_EQ(TextOf(rows[1], "killTxt"), "1");
    EXPECT_EQ(TextOf(rows[1], "dieTxt"), "2");
}

TEST_F(MultiArWindowTest, TheEndSlidesTheBannerInAndShowsTheFinalRanks) {
    ASSERT_TRUE(Enter() && Join(*high) && StartMatch({high.get()}));
    BusRecorder bus({msg::PLAY_EFFECT});
    // To the end of the match's own clock: the waits before step frames while the phones answer.
    Run(ARGameConfig::MultiTimeRemain + 0.05f);
    ASSERT_TRUE(ARGameConfig::isGameOver);
    EXPECT_EQ(bus.Values<game::MicData>().back().path, "ar_time_up");
    EXPECT_TRUE(Shown("timeoutPanel"));
    auto* banner = UiDriver::Find(W(), "timeoutPanel/timeoutTrans")->GetComponent<engine::RectTransform>();
    // The banner starts more than 500 units to the right and rests at 0 within 0.55 s; the ranks
    // open between 0.55 s and 0.85 s after the end.
    EXPECT_GT(banner->AnchoredPosition().x, 500.0f);
    FrameDriver::RunFor(0.55f);
    EXPECT_NEAR(banner->AnchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_FALSE(Shown("resultPanel"));
    FrameDriver::RunFor(0.3f);
    EXPECT_TRUE(Shown("resultPanel/btnBack"));
    // After the end the list offers btnBack, which leaves the game, in place of the close button
    // used during the match.
    EXPECT_FALSE(Shown("resultPanel/btnCloseResult"));
    EXPECT_EQ(Rows("resultPanel/root").size(), 2u);
    ASSERT_TRUE(UiDriver::Click(W(), "resultPanel/btnBack"));
    ASSERT_TRUE(Await([&] { return Entered(UIWindowName::ArSelect) && !Showing(UIWindowName::MultiAr); }));
    EXPECT_EQ(high->Received(DataType::Leave), 0u) << "after the end the game closes at once";
}

TEST_F(MultiArWindowTest, CloseDuringTheMatchAsksWhetherToLeave) {
    ASSERT_TRUE(Enter() && Join(*high) && StartMatch({high.get()}));
    ASSERT_TRUE(UiDriver::Click(W(), "btnClose"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }));
    EXPECT_EQ(UiDriver::ReadText(WindowRoot(UIWindowName::TipsDoubleButton), "Bg/contentTxt"), Term("ar_leave_battle"));
    // The left button resumes and the right one leaves. Either choice closes the dialog, so it is
    // opened a second time to try the other.
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::TipsDoubleButton); }));
    EXPECT_TRUE(Entered(UIWindowName::MultiAr)) << "Resume plays on";
    ASSERT_TRUE(UiDriver::Click(W(), "btnClose"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }));
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
    ASSERT_TRUE(Await([&] { return Entered(UIWindowName::ArSelect); }));
    EXPECT_FALSE(Showing(UIWindowName::MultiAr));
    // The frame still has to travel to the peer after the window has gone, so its arrival is
    // awaited; exactly one goodbye is expected.
    ASSERT_TRUE(Await([&] { return high->Received(DataType::Leave) == 1; })) << "peers remain: it says goodbye";
}

TEST_F(MultiArWindowTest, TheGreyEffectIsOnOnlyWhileThePlayerIsPopped) {
    ASSERT_TRUE(Enter() && Join(*high) && StartMatch({high.get()}));
    game::GrayEffect* grey = Controller()->grayEffect.Get();
    ASSERT_NE(grey, nullptr);
    EXPECT_FALSE(grey->On());
    high->SendFrame(DataType::Hit, [] {
        const std::string t = game::ArHitData{kHigh, kOwn}.ToJson();
        return std::vector<uint8_t>(t.begin(), t.end());
    }());
    // The hit has to arrive as a frame before the screen turns grey; 5.1 s later the player is
    // back and the effect must be off again.
    ASSERT_TRUE(Await([&] { return grey->On(); }));
    FrameDriver::RunFor(5.1f);
    EXPECT_FALSE(grey->On());
}

}  // namespace
}  // namespace ar_test
