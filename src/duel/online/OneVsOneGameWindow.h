#pragma once

#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/career/AimMarker.h"
#include "src/duel/online/DuelCupPanel.h"
#include "src/duel/online/DuelEmojiBot.h"
#include "src/duel/online/DuelScorePopup.h"
#include "src/duel/online/DuelWindPanel.h"
#include "src/duel/state/EmojiEnum.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class WarningWindow;

// The battle window of the online duel (window OneVsOneGame), opened by the scene controller once per match.
// It shows the players, the set label and score, the cups of the set points, the wind, the shot clock, the
// aim mark, the turn and set result banners and the shoot-off countdown, and answers the controller's turn
// cycle on the bus ("Msg_TurnAnimOver", "Msg_WindAnimOver", "Msg_CameraGoBack", "Msg_Ready"). It listens from
// RegisterWindowEvent to RemoveWindowEvent. The banner clips of its Animator ("showTurn", "showSetResult")
// end with events calling OnTurnAnimOver and OnSetResAnimOver. A match decided after set 2 or 3 starts the
// final result when the cups of that set have landed and the controller has closed the set (see
// OnCupsLanded); one decided in the shoot-off starts it on "Msg_ShowFinalRes". It opens the warning overlay
// at creation and closes it, cached, after its own exit. It plays the opponent's emojis (DuelEmojiBot) and
// offers leaving the match through the pause dialog, which stops nothing while open. Main thread only.
class OneVsOneGameWindow : public BaseWindow {
public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kCountdownFadeIn = 0.2f;
    static constexpr float kCountdownFadeOut = 0.3f;
    static constexpr engine::Vector2 kAimOff{-9999, -9999};

    std::array<std::string, 4> frameSprites;  // item frames by quality, Normal first
    engine::Color txtblue = engine::Color::FromBytes(0x4f, 0xc3, 0xf7);
    engine::Color txtred = engine::Color::FromBytes(0xe5, 0x39, 0x35);

    void Awake() override;
    void Start() override;
    void Update() override;  // the clock bar follows the controller's clock

    void Init();
    void OnTurnAnimOver();
    void OnSetResAnimOver();
    void OnClickOpenEquipInfo();
    void OnClickColseEquipInfo();
    void OnClickEmoji();
    void OnClickPause();
    // Leaves the match as lost: the sync service stops its lucky-reward retries, the start-up object uploads
    // the loss, the controller goes, every window closes and the lobby opens on the home screen.
    void Quit();
    // The match is over: the final result's flow starts here, once per match.
    void OnSHowFinalRes();

    int FinalResultStarts() const { return finalStarts_; }
    WarningWindow* Warning() const;
    const DuelEmojiBot& EmojiBot() const { return emoji_; }
    // The banner's set line of the shooter about to shoot, e.g. "SET 2(1/2)" (the term translated).
    static std::string SetLine(int shooter);
    // The current set's score text: "{mine}:{theirs}" in sets 1 to 3, distances in the shoot-off.
    static std::string SetScore();
    // "YOU WIN", "OPPONENT WIN" or "DRAW" (untranslated terms) for the set that has just ended.
    static std::string SetOutcome(const std::string& score);

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void Listen(bool on);
    void ShowTurnAnim(const funmsg::Payload& data);
    void ShowWindAnim(const funmsg::Payload&);
    void OnStartCount(const funmsg::Payload&);
    void OnStopCount(const funmsg::Payload&);
    void OnScreenBlink(const funmsg::Payload& data);
    void OnAimPos(const funmsg::Payload&);
    void OnDisableAim(const funmsg::Payload&);
    void OnScoreChange(const funmsg::Payload&);
    void OnSetChange(const funmsg::Payload&);
    void ShowScoreAnim(const funmsg::Payload&);
    void OnShootOffAnim(const funmsg::Payload&);
    void OnFinalRes(const funmsg::Payload&);
    void OnInOpration(const funmsg::Payload& data);
    void OnSendEmoji(const funmsg::Payload& data);
    void OnEmojiPanelClosed(const funmsg::Payload&);
    void CameraGoBack();
    void ShowSetResult();
    // The cups of set `set` are in their slots.
    engine::Routine OnCupsLanded(int set, std::string sound);
    engine::Routine ShootOffCountdown();
    void SetBadges();
    void ShowClock(bool on);

    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Component> warningWindow;
    engine::Handle<engine::RectTransform> selfBg, oppBg, setBg;
    engine::Handle<engine::Text> oppName, setNum, setScoreNum;
    engine::Handle<engine::Image> myEquipFrame, myEquipArrow, myEquipArrow1;
    engine::Handle<engine::Image> hisEquipFrame, hisEquipArrow, hisEquipArrow1;
    std::array<engine::Handle<engine::Image>, 7> hisEquipInfo;
    engine::Handle<engine::Image> shootOffBg;
    engine::Handle<engine::Text> shootOffTime;
    engine::Handle<engine::Image> progress;
    engine::Handle<engine::GameObject> pause;
    engine::Handle<engine::GameObject> oppturn, set_red, start_red, round_red, equipBtn, equipInfo;
    engine::Handle<engine::GameObject> turnBanner_, setResBanner_;  // shown while their clips play
    engine::Handle<engine::Text> turnTxt, startSetNum;
    engine::Handle<engine::Text> setResSetNum, setResDesc, setResScoreNumSelf, setResScoreNumOpp;
    engine::Handle<engine::AudioSource> alarm_;
    AimMarker marker_;
    DuelWindPanel wind_;
    DuelScorePopup score_;
    DuelCupPanel cups_;
    DuelEmojiBot emoji_;
    bool listening_ = false;
    int finalStarts_ = 0;
};

}  // namespace game
