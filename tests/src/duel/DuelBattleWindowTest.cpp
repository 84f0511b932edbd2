/*
 * Checks the online battle window by playing the controller: the tests set the static duel state
 * in Config, send the message the controller would send, run the frames of an animation and read
 * the labels and the messages sent back. State has to be written before its message, since many of
 * these messages carry no data. Later tests run whole matches with the real controller, where a
 * loop answers each started clock with a shot and records when the match is decided and when the
 * final result starts. Recorded messages pile up, so tests clear the recorder before counting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/duel/battle/ProfileEquipPanel.h"
#include "src/duel/battle/WarningWindow.h"
#include "src/duel/battle/hud/DuelBattleHud.h"
#include "src/duel/battle/hud/DuelWindPanel.h"
#include "src/duel/online/OneVsOneGameWindow.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/verararo/aim/Breath.h"
#include "tests/src/duel/DuelBattleWindowFixture.h"
#include "tests/support/UiDriver.h"

using namespace game;
using namespace duel_test;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

// ---- Banners and labels.

TEST_F(DuelBattleWindowTest, TurnBannersNameTheShooterAndItsShotOfTheSet) {
    // round, turnCount and the two shot indices are the state before the shot; shooter is both the
    // side in Config::turn and the payload of the banner message.
    struct Case {
        int round, turnCount, p1, p2, shooter;
        const char* line;
        const char* set;
    };
    // The number in brackets is the shooter's own shot index plus one, over two shots a side in
    // sets 1 and 2 and one in round 4. In the fifth row the opponent's index 1 gives "2/2". The
    // "goes first" wording belongs to the first turn of round 1 only: round 2 with turnCount 0
    // already reads "Your turn".
    const std::vector<Case> cases = {
        {1, 0, 0, 0, 1, "You go first", "SET 1(1/2)"},
        {1, 0, 0, 0, 2, "Opponent goes first", "SET 1(1/2)"},
        {1, 1, 1, 0, 2, "Opponent's turn", "SET 1(1/2)"},
        {2, 0, 0, 0, 1, "Your turn", "SET 2(1/2)"},
        {2, 3, 1, 1, 2, "Opponent's turn", "SET 2(2/2)"},
        {4, 0, 0, 0, 1, "Your turn", "SET 4(1/1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Config::round = c.round;
        Config::turnCount = c.turnCount;
        Config::palyer1ShotIndex = c.p1;
        Config::palyer2ShotIndex = c.p2;
        Config::turn = c.shooter;
        bus->Clear();
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ShowTurnAnim, c.shooter);
        EXPECT_EQ(Read("turnBanner/turnTxt"), c.line);
        EXPECT_EQ(Read("turnBanner/startSetNum"), c.set);
        EXPECT_EQ(Shown("turnBanner/start_red"), c.shooter == 2);
        // Brackets the banner's end: not reported after 1.1 seconds, reported exactly once by 1.3.
        // A second message here could make the controller advance twice.
        FrameDriver::RunFor(1.1f);
        EXPECT_EQ(bus->Count(Msg::Msg_TurnAnimOver), 0u) << "only the clip's end event ends the banner";
        FrameDriver::RunFor(0.2f);
        EXPECT_EQ(bus->Count(Msg::Msg_TurnAnimOver), 1u);
        EXPECT_FALSE(Shown("turnBanner"));
        EXPECT_EQ(Shown("oppBg/oppturn"), c.shooter == 2);
    }
}

TEST_F(DuelBattleWindowTest, TheOpponentsHeadIsTheDownloadedPictureOnlyWhenThereIsOne) {
    EXPECT_EQ(At<engine::Image>("oppBg/oppHead")->Sprite(), "battle/head_default") << "nothing downloaded";
    Config::player2Tex = std::make_shared<const std::string>("png bytes");
    // The picture is checked on a window opened after the download, so the old one is closed first
    // and given two frames to go.
    UIManager::Instance()->CloseAllWindow(false, true);
    FrameDriver::Step(2);
    // The recorder still holds the entry message from SetUp; without this the wait below would
    // succeed at once, before the new window had entered.
    bus->Clear();
    UIManager::Instance()->Show(UIWindowName::OneVsOneGame, false);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_GameUIEnter) > 0; }, 120));
    // The old root belongs to the closed window, so path lookups need the new one. The fixture's
    // window pointer is not renewed, and this test does not use it again.
    root = UIManager::Instance()->GetWindow(UIWindowName::OneVsOneGame)->GetGameObject();
    EXPECT_EQ(At<engine::Image>("oppBg/oppHead")->Sprite(),
              std::string(UserData::kDownloadedHeadSprite) + Config::kOppHeadKey);
    EXPECT_EQ(UserData::GetInstance().heads.at(Config::kOppHeadKey), Config::player2Tex);
}

TEST_F(DuelBattleWindowTest, TheSetLabelFollowsTheClosedSets) {
    // The label opens as "SET:1" with a colon, while later sets are written "SET 2" and "SET 3"
    // with a space; both forms are expected text.
    EXPECT_EQ(Read("setBg/setNum"), "SET:1");
    EXPECT_EQ(Read("setBg/setScoreNum"), "0:0");
    for (int round : {2, 3}) {
        Config::round = round;
        Send(Msg::Msg_SetChange);
        EXPECT_EQ(Read("setBg/setNum"), "SET " + std::to_string(round));
        EXPECT_EQ(Read("setBg/setScoreNum"), "0:0");
    }
    // Round 4 is the shoot-off: it has no set number, and its score starts as dashes in place of
    // zeros.
    Config::round = 4;
    Send(Msg::Msg_SetChange);
    EXPECT_EQ(Read("setBg/setNum"), "Shoot off");
    EXPECT_EQ(Read("setBg/setScoreNum"), "--:--");
    EXPECT_EQ(At<engine::Text>("setBg/setScoreNum")->FontSize(), 38);
}

// ---- Wind.

TEST_F(DuelBattleWindowTest, TheWindPanelShowsTheShootersReducedWindAndEndsInItsCorner) {
    GameData& data = GameData::GetInstance();
    // Each side's arrow lowers the wind by its own percentage: 4 * (1 - 0.25) = 3.0 for the player
    // and 4 * (1 - 0.10) = 3.6 for the opponent. The opponent's entry is 205 * 100 + 1 = 20501,
    // the same arrow the equipment panel shows.
    data.ArrowLevelDic[UserData::GetInstance().GetEquipArrowData().id].defend = 25;
    data.ArrowLevelDic[205 * 100 + 1].defend = 10;
    OneVsOneGameConfig::GetInstance().Wind = 4;
    struct Case {
        int turn, windDir;
        const char* text;
        const char* lose;
    };
    // The doubled space after WIND in the second row is part of the expected text.
    for (const Case& c : std::vector<Case>{{1, 1, "WIND <color=#09FF6E>3.0</color>", "-25.0%"},
                                           {2, 0, "WIND  <color=#09FF6E>3.6</color>", "-10.0%"}}) {
        SCOPED_TRACE(c.turn);
        Config::turn = c.turn;
        OneVsOneGameConfig::GetInstance().WindDir = c.windDir;
        Send(Msg::Msg_StopCount);  // the last turn's clock is gone
        bus->Clear();
        Send(Msg::Msg_ShowWindAnim);
        EXPECT_EQ(Read("windAnimObj/windText"), c.text);
        EXPECT_EQ(Read("windAnimObj/windLose"), c.lose);
        EXPECT_EQ(Shown("windAnimObj/myEquipFrame"), c.turn == 1);
        EXPECT_EQ(Shown("windAnimObj/hisEquipFrame"), c.turn == 2);
        auto* arrow = At<engine::RectTransform>("windAnimObj/windAnimArrowTrans");
        EXPECT_FLOAT_EQ(arrow->GetTransform().LocalScale().x, c.windDir == 1 ? 1 : -1) << "mirrored for 0";
        // The arrow starts on the side it blows from its mirrored layout: x = -240 for direction 1
        // and 240 for direction 0.
        EXPECT_FLOAT_EQ(arrow->AnchoredPosition().x, c.windDir == 1 ? -240 : 240);
        // The wind display is still running at 0.9 seconds and done by 1.05. The clock bar must
        // stay hidden until then and appear full, since the shot's time has not begun to run.
        FrameDriver::RunFor(0.9f);
        EXPECT_EQ(bus->Count(Msg::Msg_WindAnimOver), 0u);
        EXPECT_FALSE(Shown("progress"));
        FrameDriver::RunFor(0.15f);
        EXPECT_EQ(bus->Count(Msg::Msg_WindAnimOver), 1u);
        auto* panel = At<engine::RectTransform>("windAnimObj");
        // Compares position and scale together: the panel must come to rest in its corner at a
        // scale of 1, not merely near it while still moving.
        ExpectNear(
            {panel->AnchoredPosition().x, panel->AnchoredPosition().y, panel->GetTransform().LocalScale().x},
            {game::DuelWindPanel::kCornerPos.x, game::DuelWindPanel::kCornerPos.y, 1}, "corner");
        EXPECT_TRUE(Shown("progress"));
        EXPECT_FLOAT_EQ(At<engine::Image>("progress")->FillAmount(), 1);
    }
}

TEST_F(DuelBattleWindowTest, TheOpponentsEquipmentPanelShowsHisCardsAtLevelOne) {
    Config::turn = 2;
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ShowTurnAnim, 2);
    EXPECT_FALSE(Shown("equipInfo"));
    ASSERT_TRUE(UiDriver::Click(root, "equipBtn"));
    EXPECT_TRUE(Shown("equipInfo"));
    ASSERT_NE(At<ProfileBow>("equipInfo/equipBrow"), nullptr);
    // Card ids are the item number times 100 plus the level, so 10501 is item 105 at level 1, and
    // the arrow and sight follow the same pattern.
    EXPECT_EQ(At<ProfileBow>("equipInfo/equipBrow")->levelData.id, 10501);
    EXPECT_EQ(At<ProfileArrow>("equipInfo/equipArrow")->levelData.id, 20501);
    EXPECT_EQ(At<ProfileSight>("equipInfo/equipSight")->levelData.id, 30501);
    for (const char* card : {"equipArrow", "equipBrow", "equipSight"}) {
        SCOPED_TRACE(card);
        // Only checks that a value was written, which keeps the test independent of the figures in
        // the item tables.
        EXPECT_FALSE(Read(("equipInfo/" + std::string(card) + "/attr1Value").c_str()).empty()) << "filled";
    }
    ASSERT_TRUE(UiDriver::Click(root, "equipInfo/close"));
    EXPECT_FALSE(Shown("equipInfo"));
}

// ---- Scores.

TEST_F(DuelBattleWindowTest, TheScorePopUpShowsTheGradeAndHandsTheCameraBack) {
    struct Case {
        int grade;
        const char* picture;
        const char* sound;
        bool ribbon;
    };
    // A grade of -1 is shown like 0. Grades 0 and 11 use pictures from the language folder and
    // have no ribbon, while 1 and 10 use pictures shared by the languages and do have one.
    const std::vector<Case> cases = {
        {-1, "score/English/game_battle_num0", "0", false},
        {0, "score/English/game_battle_num0", "0", false},
        {11, "score/English/game_battle_num11", "11", false},
        {1, "score/game_battle_num1", "1", true},
        {10, "score/game_battle_num10", "10", true},
    };
    for (const Case& c : cases) {
        for (int shooter : {1, 2}) {
            SCOPED_TRACE(std::to_string(c.grade) + " by " + std::to_string(shooter));
            Config::turn = shooter;
            Config::CurGrade = c.grade;
            bus->Clear();
            Send(Msg::Msg_ShowScoreAnim);
            EXPECT_EQ(At<engine::Image>("scoreAnimObj/scoreImg")->Sprite(), c.picture);
            EXPECT_EQ(Shown("scoreAnimObj/scoreBot"), c.ribbon);
            // Compares the whole record, so besides the one sound none of the other watched
            // messages may have been sent yet.
            EXPECT_EQ(bus->Entries(), std::vector<std::string>{"PLAY_EFFECT:" + std::string(c.sound)});
            FrameDriver::RunFor(2.1f);
            EXPECT_FALSE(Shown("scoreAnimObj"));
            // The message carries the side that did not just shoot: 2 after a shot by 1, and 1
            // after a shot by 2. The match is fresh and no set has closed, so the camera goes back
            // without a set result in between.
            EXPECT_EQ(bus->Values<int>(Msg::Msg_CameraGoBack), std::vector<int>{shooter == 1 ? 2 : 1});
        }
    }
}

TEST_F(DuelBattleWindowTest, TheSetScoreCountsUnshotTotalsAsZeroAndTheShootOffInCentimetres) {
    Send(Msg::Msg_ScoreChange);
    EXPECT_EQ(Read("setBg/setScoreNum"), "0:0");
    Shot(7);
    Send(Msg::Msg_ScoreChange);
    EXPECT_EQ(Read("setBg/setScoreNum"), "7:0");
    // Moves straight to the shoot-off without playing the sets, with the player to shoot first.
    Config::round = 4;
    Config::turnCount = 0;
    Config::turn = 1;
    // The shoot-off is scored by distance, so ring 9 does not appear: 0.1234 becomes "12.34", and
    // the side that has not shot shows a dash instead of a zero.
    Shot(9, 0.1234f);
    Send(Msg::Msg_ScoreChange);
    EXPECT_EQ(Read("setBg/setScoreNum"), "12.34:-");
}

// ---- Set results and the shoot-off.

TEST_F(DuelBattleWindowTest, ASetResultNamesTheWinnerAndFliesItsCupsIntoTheSetsSlots) {
    struct Case {
        int mine, theirs;
        const char* outcome;
        bool selfCup, oppCup;
        const char* sound;
    };
    // The same window serves the three rows, so a result must also empty a slot that an earlier
    // row filled: the draw gives both sides a cup, and the 5 to 9 row then has to take the
    // player's away.
    for (const Case& c : std::vector<Case>{{9, 9, "DRAW", true, true, "get_cup"},
                                           {5, 9, "OPPONENT WIN", false, true, "cup_lose"},
                                           {10, 4, "YOU WIN", true, false, "get_cup"}}) {
        SCOPED_TRACE(c.outcome);
        Config::GetInstance().Init();
        Config::turn = 1;
        for (int i = 0; i < 4; ++i) {
            Shot(Config::turn == 1 ? c.mine : c.theirs);
            Send(Msg::Msg_ScoreChange);
            // Advance() is left out after the fourth shot, so the state stays on the set's last
            // shot (turnCount 3, opponent to shoot), as it is when the score pop-up arrives.
            if (i < 3) Advance();
        }
        Config::CurGrade = c.theirs;
        bus->Clear();
        Send(Msg::Msg_ShowScoreAnim);
        // At this point a set that is still open would be on its way to the camera's return; a
        // closed one shows the result banner first and sends the message only after it.
        FrameDriver::RunFor(1.6f);
        EXPECT_EQ(bus->Count(Msg::Msg_CameraGoBack), 0u) << "the set result comes first";
        EXPECT_TRUE(Shown("setResBanner"));
        EXPECT_EQ(Read("setResBanner/setResDesc"), c.outcome);
        EXPECT_EQ(Read("setResBanner/setResSetNum"), "SET:1");
        // Each side shoots twice in a set, so the totals are 18, 10 and 20 for the three rows.
        EXPECT_EQ(Read("setResBanner/setResScoreNumSelf"), std::to_string(2 * c.mine));
        EXPECT_EQ(Shown("setResBanner/round_red"), std::string(c.outcome) == "OPPONENT WIN");
        FrameDriver::RunFor(1.5f);
        EXPECT_EQ(bus->Values<int>(Msg::Msg_CameraGoBack), std::vector<int>{1});
        EXPECT_EQ(Shown("selfCupTrans"), c.selfCup);
        EXPECT_EQ(Shown("oppCupTrans"), c.oppCup);
        // The flying cups need this further time. On landing they hide, and the cup's place in the
        // first slot is taken by a trophy or the empty mark.
        FrameDriver::RunFor(1.1f);
        EXPECT_TRUE(bus->Saw("PLAY_EFFECT:" + std::string(c.sound)));
        EXPECT_FALSE(Shown("selfCupTrans"));
        EXPECT_EQ(Shown("selfBg/selfTrophies1"), c.selfCup);
        EXPECT_EQ(Shown("selfBg/selfNoTrophies1"), !c.selfCup);
        EXPECT_EQ(Shown("oppBg/oppTrophies1"), c.oppCup);
        EXPECT_EQ(Shown("oppBg/oppNoTrophies1"), !c.oppCup);
    }
}

TEST_F(DuelBattleWindowTest, TheShootOffResultJudgesValidityThenDistance) {
    struct Case {
        bool myValid;
        float mine;
        bool theirValid;
        float theirs;
        const char* outcome;
    };
    // A valid shot beats an invalid one, and between two valid shots the smaller distance wins. An
    // equal distance of 0.5 goes to the player, and only two invalid shots make a draw.
    const std::vector<Case> cases = {
        {false, 0, true, 1.2f, "OPPONENT WIN"},
        {true, 0.5f, true, 0.5f, "YOU WIN"},
        {true, 0.6f, true, 0.5f, "OPPONENT WIN"},
        {false, 0, false, 0, "DRAW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Config::GetInstance().Init();
        Config::round = 4;
        Config::turn = 1;
        // For an invalid shot the helper stores -1 in place of the distance, so the zeros in the
        // rows are placeholders.
        Shot(8, c.mine, c.myValid);
        Advance();
        Shot(8, c.theirs, c.theirValid);
        Send(Msg::Msg_ScoreChange);
        if (!c.myValid) {
            EXPECT_EQ(Read("setBg/setScoreNum").substr(0, 2), "-:");
        }
        // The outcome is worked out from the score label's own text, so a change to how that label
        // is written can change who wins.
        EXPECT_EQ(DuelBattleHud::SetOutcome(Read("setBg/setScoreNum")), c.outcome);
    }
}

TEST_F(DuelBattleWindowTest, TheShootOffCountdownCountsThreeTwoOneThenSendsReady) {
    bus->Clear();
    Send(Msg::Msg_ShowShootOffAnim);
    std::vector<std::string> shown;
    // The limit of 180 frames ends the loop if Msg_Ready does not come; the count after the loop
    // then fails.
    for (int frame = 0; frame < 60 * 3 && bus->Count(Msg::Msg_Ready) == 0; ++frame) {
        FrameDriver::Step();
        const std::string digit = Read("shootOffBg/shootOffTime");
        // Collects a digit only when it is visible and differs from the last one, so a digit that
        // stays for many frames is listed once while a wrong order or a repeat still shows.
        if (Shown("shootOffBg") && !digit.empty() && (shown.empty() || shown.back() != digit))
            shown.push_back(digit);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(bus->Count(Msg::Msg_Ready), 1u);
    EXPECT_FALSE(Shown("shootOffBg"));
}

// ---- Aim mark, clock bar, alarm and the overlay.

TEST_F(DuelBattleWindowTest, TheAimMarkFollowsTheSightAndTheClockBarTheCounter) {
    auto templ = engine::Resources::Load<engine::Template>("prefab/hero/bones");
    ASSERT_NE(templ, nullptr);
    engine::GameObject* hand = templ->Instantiate();
    hand->GetTransform().SetPosition({-6.96f, 1.6f, 0.2f});
    CombineHand* skins = hand->GetComponentInChildren<CombineHand>(true);
    ASSERT_NE(skins, nullptr);
    skins->BowSkin = "prefab/bow/gong_101";
    skins->ArrowSkin = "prefab/arrow/arrow_201";
    skins->SightSkin = "prefab/miaozhun/maozhun_301";
    // The skins are named first and then given two frames, since the sight the test reads below
    // must exist by then.
    Step(2);
    Breath* breath = hand->GetComponentInChildren<Breath>(true);
    ASSERT_NE(breath, nullptr);
    ASSERT_NE(breath->GetZhunxing(), nullptr);
    Config::HandBreath1 = breath;
    camera->SetFieldOfView(40);
    Send(Msg::Msg_AimPos);
    auto* mark = At<engine::RectTransform>("zhunxing");
    const engine::Vector3 p = camera->WorldToScreenPoint(breath->GetZhunxing()->Position());
    // The expected place is worked out the same way from public parts: the sight's screen point
    // less the front sight's offset, converted to canvas units.
    const engine::Vector2 front = GameShare::GetFrontSight();
    const engine::Vector2 expected =
        GameUtil::ScreenToCanvasUnits(*mark->GetGameObject(), {p.x - front.x, p.y - front.y});
    EXPECT_NEAR(mark->AnchoredPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(mark->AnchoredPosition().y, expected.y, 1e-3f);
    // The mark grows as the view narrows: at a field of view of 40 its scale is 60 / 40 * 0.73 =
    // 1.095.
    EXPECT_NEAR(mark->GetTransform().LocalScale().x, 60.0f / 40 * 0.73f, 1e-4f);
    Send(Msg::Msg_DisableAim);
    // The mark is put far outside the canvas instead of being deactivated, so a check of whether
    // it is active would not show that aiming ended.
    EXPECT_EQ(mark->AnchoredPosition(), (engine::Vector2{-9999, -9999}));

    Send(Msg::Msg_StartCount);
    // The bar is the counter's share of Config::limite, read again on the next frame.
    Config::counter = 6;
    Step();
    EXPECT_FLOAT_EQ(At<engine::Image>("progress")->FillAmount(), 6 / Config::limite);
    Send(Msg::Msg_Shoot);
    EXPECT_FALSE(Shown("progress"));
}

TEST_F(DuelBattleWindowTest, TheClockAlarmSoundsWithEffectsOnAndTheOverlayFlashesOnlyOnThePlayersTurn) {
    WarningWindow* warning = window->Warning();
    ASSERT_NE(warning, nullptr) << "opened at creation";
    EXPECT_FALSE(warning->Flashing()) << "and hidden at once";
    auto* alarm = root->GetComponent<engine::AudioSource>();
    ASSERT_NE(alarm, nullptr);
    SoundManager* sound = SoundManager::GetInstance();
    ASSERT_NE(sound, nullptr);
    struct Case {
        int turn;
        bool effects;
    };
    // The sound depends on the effects setting and the flash on the turn, independently: with
    // effects off the player's overlay still flashes, and on the opponent's turn the alarm sounds
    // without a flash.
    for (const Case& c : std::vector<Case>{{1, true}, {1, false}, {2, true}}) {
        SCOPED_TRACE(std::to_string(c.turn) + (c.effects ? " effects on" : " effects off"));
        Config::turn = c.turn;
        sound->effect = c.effects ? 1 : 0;
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ScreenBlink, true);
        EXPECT_EQ(alarm->IsPlaying(), c.effects);
        EXPECT_EQ(warning->Flashing(), c.turn != 2);
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ScreenBlink, false);
        EXPECT_FALSE(alarm->IsPlaying());
        EXPECT_FALSE(warning->Flashing());
    }
    // The recorder was not cleared in this test, so the count reaches back to the window's entry
    // in SetUp.
    EXPECT_EQ(bus->Count(Msg::Msg_RequestPvpReward), 1u) << "asked for at the entry";
    UIManager::Instance()->Close(UIWindowName::OneVsOneGame, true, false);
    FrameDriver::Step(3);
    EXPECT_FALSE(UIManager::Instance()->IsWindowInShowing(UIWindowName::Warning));
    EXPECT_NE(UIManager::Instance()->GetWindow(UIWindowName::Warning), nullptr) << "kept cached";
}

// ---- The end of the match, with the controller.

// A match from the loading screen's exit with the real controller and battle window; the test shoots for both
// sides the moment the clock starts (the archers are disarmed), as the arrow would: the shot recorded, then
// "Msg_Shoot", "Msg_ScoreChange" and "Msg_ShowScoreAnim". `cameraSeconds`: the shot camera is replaced by one
// that takes that long to return; 0 keeps the real one.
class DuelMatchEndTest : public DuelSceneTest {
protected:
    // `sets` holds one letter a set: W the player wins it, L the opponent does, T both score
    // alike. Sets beyond the end of the string count as T.
    void Play(const std::string& sets, float cameraSeconds) {
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(Load());
        if (cameraSeconds > 0)
            engine::World::Instance().DestroyImmediate(camera->GetGameObject()->GetComponent<FollowTarget>());
        BusRecorder bus({Msg::Msg_StartCount, Msg::Msg_CameraGoBack, Msg::Msg_ShowTurnAnim});
        Send(Msg::Msg_LoadingUIExitOver);
        // Marks how far the record has been handled, so each message is answered once even though
        // the recorder keeps them all.
        size_t seen = 0;
        double readyAt = -1;  // game time of the camera's arrival; negative while none is due
        // The limit of 12,000 frames stops a match that does not reach its end; the tests then
        // fail on the unset times.
        for (int frame = 0; frame < 60 * 200 && !done(); ++frame) {
            FrameDriver::Step();
            while (seen < bus.Messages().size()) {
                // The name is copied and the record is read by index, because the sends below can
                // add messages to the record while this loop is running.
                const std::string name = bus.Messages()[seen++].name;
                if (name == Msg::Msg_StartCount) {
                    controller->staging.contrl1->UnReady();
                    controller->staging.contrl2->UnReady();
                    // Rounds from 4 on share index 3. With "WW", round 3 would give index 2, past
                    // the end, and so fall back to T.
                    const size_t set = static_cast<size_t>(std::min(Config::round, 4) - 1);
                    const char kind = set < sets.size() ? sets[set] : 'T';
                    const bool mine = Config::turn == 1;
                    // For W the player gets 9 and the opponent 5; for L both sides of the
                    // comparison flip, giving 5 and 9; T gives 7 to each.
                    const int ring = kind == 'T' ? 7 : (kind == 'W') == mine ? 9 : 5;
                    // The player's shot is always the nearer one, 0.2 against 0.3, so a shoot-off
                    // with equal rings is still decided, in his favour.
                    const OneShotData shot{true, ring, mine ? 0.2f : 0.3f, 90};
                    mine ? Config::SetCurrentGrade(shot) : Config::SetCurrentGradeOpp(shot);
                    Config::CurGrade = ring;
                    Send(Msg::Msg_Shoot);
                    Send(Msg::Msg_ScoreChange);
                    Send(Msg::Msg_ShowScoreAnim);
                } else if (name == Msg::Msg_CameraGoBack && cameraSeconds > 0) {
                    readyAt = engine::Time::GameTime() + cameraSeconds;
                }
            }
            if (readyAt >= 0 && engine::Time::GameTime() >= readyAt) {
                // Cleared before anything is sent, so one arrival of the camera is answered once.
                readyAt = -1;
                // As the camera would: no "Msg_Ready" at the end of a level set 3.
                bool ready = true;
                if (Config::round == 3 && Config::turnCount == 3) {
                    Config::CalcBigScore();
                    // With the sets level, the countdown started here sends its own Msg_Ready when
                    // it ends; sending another would start the turn early.
                    if (Config::Player1WonSet == Config::Player2WonSet) {
                        ready = false;
                        Send(Msg::Msg_ShowShootOffAnim);
                    }
                }
                if (ready) Send(Msg::Msg_Ready);
            }
            // Keeps the first moment only. Both times are sampled after the frame's messages were
            // handled, so a decision and a result in the same frame get the same time.
            if (Window() && Window()->FinalResultStarts() > 0 && !overAt) overAt = engine::Time::GameTime();
            if (Config::pvpover && !decidedAt) decidedAt = engine::Time::GameTime();
            // The recorder is gone once Play() returns, so the count is copied out on each frame.
            turns = bus.Count(Msg::Msg_ShowTurnAnim);
        }
    }
    // Plays on for three seconds of game time after the final result starts, long enough for a
    // second start or another turn in that span to be counted.
    bool done() const { return overAt && engine::Time::GameTime() > *overAt + 3; }
    static OneVsOneGameWindow* Window() {
        return dynamic_cast<OneVsOneGameWindow*>(
            UIManager::Instance()->GetWindow(UIWindowName::OneVsOneGame));
    }
    std::optional<double> overAt, decidedAt;
    size_t turns = 0;
};

TEST_F(DuelMatchEndTest, TwoSetsWonStartTheFinalResultOnceAfterTheControllerDecidedWhateverTheCamerasPace) {
    for (float cameraSeconds : {0.0f, 2.5f}) {
        SCOPED_TRACE(cameraSeconds == 0 ? "the real camera" : "a slow camera");
        // Both times outlast a Play() call; left set, they would make done() true almost at once
        // and the second match would hardly run.
        overAt.reset();
        decidedAt.reset();
        Play("WW", cameraSeconds);
        ASSERT_TRUE(overAt) << "the final result started";
        ASSERT_TRUE(decidedAt);
        // Equality is allowed because the decision and the start of the result may fall in one
        // frame.
        EXPECT_GE(*overAt, *decidedAt);
        EXPECT_EQ(Config::round, 3) << "set 3 never begins";
        // Two sets of four shots give eight turns. The round number has already moved to 3, so it
        // is the turn count that shows no third set was played.
        EXPECT_EQ(turns, 8u);
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->FinalResultStarts(), 1);
        EXPECT_TRUE(UiDriver::Find(Window()->GetGameObject(), "selfBg/selfTrophies2")->ActiveSelf());
        // The first match is closed completely before the loop enters a second one with the other
        // camera.
        UIManager::Instance()->CloseAllWindow(false, true);
        Close();
        Step(2);
    }
}

TEST_F(DuelMatchEndTest, AShootOffEndsByItsOwnMessageOnly) {
    Play("WLT", 0);
    ASSERT_TRUE(overAt);
    EXPECT_EQ(Config::round, 5);
    // Three sets of four shots and one shoot-off shot a side make 3 * 4 + 2 = 14 turns. One win
    // each and an equal third set leave the score level, which is what leads to the shoot-off.
    EXPECT_EQ(turns, 14u);
    EXPECT_EQ(Window()->FinalResultStarts(), 1);
}

}  // namespace
