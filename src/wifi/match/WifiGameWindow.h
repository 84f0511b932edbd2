#pragma once

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/records/EmojiEnum.h"
#include "src/duel/battle/RivalBattleWindow.h"
#include "src/duel/battle/hud/DuelWarnFlash.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class WifiFinalResult;
class WifiPlayerInfoComponent;
struct NetResponse;

// The battle window of a Wi-Fi duel (window WifiGame), opened by the match controller at the end of its
// opening flight. Besides what every live duel's battle window shows (RivalBattleWindow) it shows both
// players' records (WifiPlayerInfoComponent), the wind cut by the shooter's arrow (the opponent's at level 1)
// and the last-seconds warning. Emojis are a person's: the player's go to the hosting phone (resent every
// second after a transport error, always the latest choice, while the window lives), the opponent's arrive
// from the heartbeat. The end waits for the host's settled result (WifiFinalResult on the window's object)
// after the last set's cups or the shoot-off's result; the host's set points decide a shoot-off once it has
// declared the end. Leaving goes through the pause dialog to "Msg_QuitRoom". Main thread only.
class WifiGameWindow : public RivalBattleWindow {
public:
    static constexpr float kEmojiRetrySeconds = 1;  // unscaled

    void Awake() override;

    void Init();
    void OnClickPause() override;
    // The wait for the host's settled result; the pause button takes no input from here on.
    void RequestResult();

    EmojiEnum SelfLastEmoji() const { return selfLastEmoji; }

protected:
    void Listen(bool on) override;
    void OnEnter() override;
    void OnBack() override;

    bool MyShot() const override;
    int MyArrow() const override;
    std::optional<Items> OpponentItems() const override;
    void Warn(bool on) override;
    void MatchOver() override { RequestResult(); }

private:
    void ShowTurnAnim(const funmsg::Payload&);
    void OnSHowFinalRes(const funmsg::Payload&);
    void OnSendEmoji(const funmsg::Payload& data);
    void OppEmoji(const funmsg::Payload& data);
    void SetToState(const funmsg::Payload&);
    void SendEmoji();
    void OnSendEmojiRes(const NetResponse& response);
    engine::Routine SendEmojiLater();

    engine::Handle<WifiPlayerInfoComponent> selfComp, oppComp;
    engine::Handle<engine::Button> pauseButton;
    engine::Handle<WifiFinalResult> finalResult;
    EmojiEnum selfLastEmoji = EmojiEnum::Angry;
    bool emojiSending_ = false;  // a resend is waiting; it carries whatever choice is latest then
    DuelWarnFlash warn_;
};

}  // namespace game
