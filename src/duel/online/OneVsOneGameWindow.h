#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/records/EmojiEnum.h"
#include "src/duel/battle/AimMarker.h"
#include "src/duel/battle/DuelBattleHud.h"
#include "src/duel/battle/DuelEmojiBot.h"
#include "src/duel/battle/DuelEquipBadges.h"
#include "src/duel/battle/DuelWindPanel.h"
#include "src/duel/result/DuelResultUpload.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class WarningWindow;

// The battle window of the online duel (window OneVsOneGame), opened by the scene controller once per match.
// Besides what every duel's battle window shows (DuelBattleHud) it shows the opponent's name, downloaded head
// and equipment,
// the wind and the aim mark, and answers "Msg_WindAnimOver". It listens from RegisterWindowEvent to
// RemoveWindowEvent. The banner clips of its Animator end with events calling OnTurnAnimOver and
// OnSetResAnimOver. A match decided after set 2 or 3 starts the final result when the cups of that set have
// landed and the controller has closed the set; one decided in the shoot-off starts it on
// "Msg_ShowFinalRes". It opens the warning overlay at creation and closes it, cached, after its own exit.
// It plays the opponent's emojis (DuelEmojiBot) and offers leaving the match through the pause dialog,
// which stops nothing while open. Main thread only.
class OneVsOneGameWindow : public BaseWindow {
public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr engine::Vector2 kAimOff{-9999, -9999};

    DuelEquipBadges::Frames frameSprites;  // item frames by quality, Normal first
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
    // The match is over: the result is settled with the server (DuelResultUpload), once per match.
    void OnSHowFinalRes();
    DuelResultUpload& ResultUpload() { return result_; }

    int FinalResultStarts() const { return finalStarts_; }
    WarningWindow* Warning() const;
    const DuelEmojiBot& EmojiBot() const { return emoji_; }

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
    void SetBadges();

    engine::Handle<engine::Component> warningWindow;
    engine::Handle<engine::Text> oppName;
    DuelEquipBadges badges_;
    engine::Handle<engine::Image> oppHead;  // the downloaded head when there is one, else the layout's
    engine::Handle<engine::GameObject> equipBtn, equipInfo, pause;
    AimMarker marker_;
    DuelWindPanel wind_;
    DuelBattleHud hud_{txtblue, txtred};
    DuelEmojiBot emoji_;
    DuelResultUpload result_{engine::Handle<BaseWindow>(this)};
    bool listening_ = false;
    int finalStarts_ = 0;
};

}  // namespace game
