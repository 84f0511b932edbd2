#pragma once

#include <array>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/duel/battle/hud/AimMarker.h"
#include "src/duel/battle/hud/DuelEmojiBot.h"
#include "src/duel/battle/hud/DuelEquipBadges.h"
#include "src/duel/battle/hud/DuelWindPanel.h"
#include "src/hunting/HuntingMatchClock.h"
#include "src/hunting/HuntingResultUpload.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/GatedWindow.h"

namespace game {

class ProfileArrow;
class ProfileBow;
class ProfileSight;
class WarningWindow;

// The hunting HUD (window HuntingGame), opened by the match controller at the end of its opening sweep. It
// runs the match clock (HuntingGameConfig's reply `time`, counted on unscaled frame time from the end of the
// first wind animation, with the app's time in the background taken off), changes the wind each round and
// shows it, shows both hunters' scores with a fly-in label for each of the player's kills, places the aim
// mark, warns of attacks on the player (the Warning overlay, opened at creation), answers some of the
// player's emojis (any emoji, after a wait) and offers leaving through the pause dialog, under which the
// clock runs on. When the clock runs out it announces the end once and settles the match
// (HuntingResultUpload). It listens from RegisterWindowEvent to RemoveWindowEvent. Canvas units; main
// thread only.
//
// Bus payloads: "Msg_SendEmoji" an EmojiEnum; "Msg_HuntingAnimalATK" the attacked hunter (int: 1 the
// player, 2 the AI); "Msg_HuntingAddMyScore" and "Msg_HuntingAddAIScore" the points (int).
class HuntingGameWindow : public GatedWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSelfBgX = 24;
    static constexpr float kOppBgX = -24;
    static constexpr engine::Vector2 kWindCorner{170, -365};
    static constexpr engine::Vector2 kAimOff{-9999, -9999};
    static constexpr float kLeaveAbove = 1;  // seconds the clock must show for leaving
    static constexpr float kLabelScale = 3;
    static constexpr float kLabelGrowSeconds = 1;
    static constexpr float kLabelShrinkSeconds = 1;
    static constexpr float kLabelMoveSeconds = 0.5f;
    static constexpr float kLabelBelowScore = 0.1f;  // world units under the score text

    DuelEquipBadges::Frames frameSprites = {"equip/frame_1", "equip/frame_2", "equip/frame_3",
                                            "equip/frame_4"};  // item frames by quality, Normal first

    // The distance read-out that the player's archer fills while it aims at an animal.
    engine::Handle<engine::GameObject> sightDis;
    engine::Handle<engine::Text> sightDisText;

    void Awake() override;
    void Start() override;   // the first label's place becomes where every label starts
    void Update() override;  // the clock, while the match runs
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void Init();
    void CalWind();
    void OnClickOpenEquipInfo();
    void OnClickColseEquipInfo();
    void OnClickPause();
    void OnClickEmoji();
    // Leaves while more than a second is left; otherwise the end is near and nothing happens.
    void ForceQuit();
    // Out of the match without a result: the scene goes, every window closes, the lobby opens on Home.
    void Quit();

    bool StartGame() const { return startGame; }
    bool GameOver() const { return gameOver; }
    int ScoreIndex() const { return scoreIndex; }
    const HuntingMatchClock& Clock() const { return clock_; }
    const DuelEmojiBot& EmojiBot() const { return emoji_; }
    WarningWindow* Warning() const;

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;

private:
    void Listen(bool on) override;
    void ShowWindAnim(const funmsg::Payload& data);
    void ShowScoreAnim(const funmsg::Payload& data);
    void OnAimPos(const funmsg::Payload& data);
    void OnDisableAim(const funmsg::Payload& data);
    void OnSendEmoji(const funmsg::Payload& data);
    void OnEmojiPanelClosed(const funmsg::Payload& data);
    void AnimalATK(const funmsg::Payload& data);
    void AddMyScore(const funmsg::Payload& data);
    void AddAIScore(const funmsg::Payload& data);
    void WindAnim();
    void OnWindAnimOver();
    void Tick();
    void OnGameOver();
    void ShowOpponent();

    engine::Handle<engine::RectTransform> selfBg, oppBg;
    engine::Handle<engine::Image> oppHead;
    engine::Handle<engine::Text> oppName, selfScoreText, oppScoreText, TimeText, endTimeText;
    std::array<engine::Handle<engine::RectTransform>, 4> selfScoreTransList;
    std::array<engine::Handle<engine::Text>, 4> selfScoreLabels;
    std::array<engine::SequenceHandle, 4> labelFlights_;
    engine::Vector3 selfScorePos;
    int scoreIndex = 0;
    engine::Handle<engine::GameObject> equipInfo, BtnEmoji;
    engine::Handle<ProfileArrow> equipArrow;
    engine::Handle<ProfileBow> equipBrow;
    engine::Handle<ProfileSight> equipSight;
    engine::Handle<engine::Component> warningWindow;
    AimMarker marker_;
    DuelWindPanel wind_;
    DuelEquipBadges badges_;
    DuelEmojiBot emoji_;
    HuntingMatchClock clock_;
    HuntingResultUpload upload_{engine::Handle<BaseWindow>(this), [this] { Quit(); }};
    bool startGame = false;
    bool gameOver = false;
    bool listening_ = false;
};

}  // namespace game
