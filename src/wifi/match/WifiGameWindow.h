#pragma once

#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/records/EmojiEnum.h"
#include "src/duel/battle/AimMarker.h"
#include "src/duel/battle/DuelBattleHud.h"
#include "src/duel/battle/DuelEmojiBot.h"
#include "src/duel/battle/DuelEquipBadges.h"
#include "src/duel/battle/DuelWarnFlash.h"
#include "src/duel/battle/DuelWindPanel.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class WifiFinalResult;
class WifiPlayerInfoComponent;
struct NetResponse;

// The battle window of a Wi-Fi duel (window WifiGame), opened by the match controller at the end of its
// opening flight. Besides what every duel's battle window shows (DuelBattleHud) it shows both players'
// records (WifiPlayerInfoComponent), the wind cut by the shooter's arrow (the opponent's at level 1), the
// opponent's equipment, the aim mark and the last-seconds warning. Emojis are a person's: the player's go
// to the hosting phone (resent every second after a transport error, always the latest choice, while the
// window lives), the opponent's arrive from the heartbeat. The end waits for the host's settled result
// (WifiFinalResult on the window's object) after the last set's cups or the shoot-off's result; the host's
// set points decide a shoot-off once it has declared the end. Leaving goes through the pause dialog to
// "Msg_QuitRoom". It listens from RegisterWindowEvent to RemoveWindowEvent; the banner clips of its
// Animator end with events calling OnTurnAnimOver and OnSetResAnimOver. Main thread only.
class WifiGameWindow : public BaseWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kEmojiRetrySeconds = 1;  // unscaled
    static constexpr engine::Vector2 kAimOff{-9999, -9999};

    DuelEquipBadges::Frames frameSprites = {"equip/frame_1", "equip/frame_2", "equip/frame_3",
                                            "equip/frame_4"};  // item frames by quality, Normal first
    engine::Color txtblue = engine::Color::FromBytes(0x4f, 0xc3, 0xf7);
    engine::Color txtred = engine::Color::FromBytes(0xe5, 0x39, 0x35);

    void Awake() override;
    void Update() override;  // the clock bar follows the controller's clock

    void Init();
    void OnTurnAnimOver();
    void OnSetResAnimOver();
    void OnClickOpenEquipInfo();
    void OnClickColseEquipInfo();
    void OnClickEmoji();
    void OnClickPause();
    // The wait for the host's settled result; the pause button takes no input from here on.
    void RequestResult();

    EmojiEnum SelfLastEmoji() const { return selfLastEmoji; }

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
    void OnBack() override;

private:
    void Listen(bool on);
    void ShowTurnAnim(const funmsg::Payload& data);
    void ShowWindAnim(const funmsg::Payload&);
    void OnStartCount(const funmsg::Payload&);
    void OnShoot(const funmsg::Payload&);
    void WarnAnim(const funmsg::Payload& data);
    void OnAimPos(const funmsg::Payload&);
    void OnDisableAim(const funmsg::Payload&);
    void OnScoreChange(const funmsg::Payload&);
    void OnSetChange(const funmsg::Payload&);
    void ShowScoreAnim(const funmsg::Payload&);
    void ShowShootOffAnim(const funmsg::Payload&);
    void OnSHowFinalRes(const funmsg::Payload&);
    void OnSendEmoji(const funmsg::Payload& data);
    void OnEmojiPanelClosed(const funmsg::Payload&);
    void OppEmoji(const funmsg::Payload& data);
    void SetToState(const funmsg::Payload&);
    void SetBadges();
    void SendEmoji();
    void OnSendEmojiRes(const NetResponse& response);
    engine::Routine SendEmojiLater();

    engine::Handle<WifiPlayerInfoComponent> selfComp, oppComp;
    engine::Handle<engine::GameObject> equipBtn, equipInfo, pause;
    engine::Handle<engine::Button> pauseButton;
    engine::Handle<WifiFinalResult> finalResult;
    EmojiEnum selfLastEmoji = EmojiEnum::Angry;
    bool emojiSending_ = false;  // a resend is waiting; it carries whatever choice is latest then
    DuelEquipBadges badges_;
    AimMarker marker_;
    DuelWindPanel wind_;
    DuelWarnFlash warn_;
    DuelBattleHud hud_{txtblue, txtred};
    DuelEmojiBot emoji_;
    bool listening_ = false;
};

}  // namespace game
