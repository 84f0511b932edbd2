#pragma once

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/duel/battle/RivalBattleWindow.h"
#include "src/duel/battle/hud/DuelEmojiBot.h"
#include "src/duel/result/DuelResultUpload.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class WarningWindow;

// The battle window of the online duel (window OneVsOneGame), opened by the scene controller once per match.
// Besides what every live duel's battle window shows (RivalBattleWindow) it shows the opponent's name and
// downloaded head. A match decided after set 2 or 3 starts the final result when the cups of that set have
// landed and the controller has closed the set; one decided in the shoot-off starts it on "Msg_ShowFinalRes".
// It opens the warning overlay at creation and closes it, cached, after its own exit. It plays the opponent's
// emojis (DuelEmojiBot) and offers leaving the match through the pause dialog, which stops nothing while
// open. Main thread only.
class OneVsOneGameWindow : public RivalBattleWindow {
public:
    void Awake() override;
    void Start() override;

    void Init();
    void OnClickPause() override;
    // Leaves the match as lost: the sync service stops its lucky-reward retries, the start-up object uploads
    // the loss, the controller goes, every window closes and the lobby opens on the home screen.
    void Quit();
    // The match is over: the result is settled with the server (DuelResultUpload), once per match.
    void OnSHowFinalRes();
    DuelResultUpload& ResultUpload() { return result_; }

    WarningWindow* Warning() const;
    const DuelEmojiBot& EmojiBot() const { return emoji_; }

protected:
    void Listen(bool on) override;
    void OnEnter() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;

    bool MyShot() const override;
    int MyArrow() const override;
    std::optional<Items> OpponentItems() const override;
    void Warn(bool on) override;
    void AfterShot() override;  // the opponent may react to the shot
    void MatchOver() override { OnSHowFinalRes(); }

private:
    void ShowTurnAnim(const funmsg::Payload& data);
    void OnFinalRes(const funmsg::Payload&);
    void OnInOpration(const funmsg::Payload& data);
    void OnSendEmoji(const funmsg::Payload& data);

    engine::Handle<engine::Component> warningWindow;
    engine::Handle<engine::Text> oppName;
    engine::Handle<engine::Image> oppHead;  // the downloaded head when there is one, else the layout's
    DuelResultUpload result_{engine::Handle<BaseWindow>(this)};
};

}  // namespace game
