#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/replies/NetResponse.h"
#include "src/duel/match/OpponentHead.h"
#include "src/net/BalanceCheck.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UICoinAnimation;

// The matchmaking window (window Match), opened after the home screen and its top bar have closed. The
// opener sets, in the set-up callback, `FreeMatch` (true: a rewarded video paid the join, no fee is taken)
// and `isHuntingModel`. It searches for 3 s (the cancel button and the back key lead back to the home
// screen's Match tab), then asks the server for the opponent (a free hunting join fetches a code first),
// shows him with his head picture, takes the fee of a paid join, rolls both stakes into the pot and, 3.5 s
// after that animation began, switches to the duel or hunting scene behind the loading screen. A failed
// request offers "Retry" (the same step again) and "Cancel"; a refusal shows its error with "Continue",
// then cancels; no fee is taken before the server accepts it. Every close destroys the window. Layout
// parts: "matchText", "searching", "searchOver", "searching/dotTxt", "cancelObj" (button), "selfImg",
// "selfFee" and "oppFee" (rolling counters), "searchOver/oppName", "searchOver/oppCountry",
// "searchOver/oppHead", "totalObj" with "totalObj/totalFee" (rolling counter), "selfCoinAnim" and
// "oppCoinAnim" (coin flights), and an audio source on the root. Main thread.
class MatchWindow : public BaseWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kSearchSeconds = 3;
    static constexpr float kRollSeconds = 2;
    static constexpr float kSoundSeconds = 2.5f;  // from the match-over animation to the sound's end
    static constexpr float kSwitchAfterSound = 1;
    static constexpr float kCoinSize = 100;
    static constexpr int kFreeHuntingCooldown = 60;

    bool FreeMatch = false;
    bool isHuntingModel = false;
    int tryTime = 0;  // failed head-picture downloads since the last good reply

    std::string coinSp = "common/coin";
    std::string freeSp = "common/reward_glow";
    std::string coinSprite = "common/coin";

    void Awake() override;
    void OnClickClose();

    bool Searching() const { return cancelable_; }

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    int Fee() const;
    engine::Routine Search();
    void SendMatch();
    void RequestCode();
    void OnGetCode(const NetResponse& response);
    void SendHuntingMatch();
    void OnMatch(const NetResponse& response);
    bool TakeDuelReply(const NetResponse& response);
    bool TakeHuntingReply(const NetResponse& response);
    void LoadHead();
    void ShowOpponent();
    void SendFee();
    void OnFee(const NetResponse& response);
    engine::Routine MatchOver();
    void OnFirstArrive(const funmsg::Payload&);
    void SwitchScene();
    void Offer(const std::string& error, void (MatchWindow::*retry)());
    void Refuse(const std::string& error);
    void SetSpriteOf(const engine::Handle<engine::GameObject>& object, const std::string& sprite);

    engine::Handle<engine::GameObject> matchText, searching, searchOver, cancelObj, selfImg, totalObj, oppHead,
        oppCountry;
    engine::Handle<engine::Text> dotTxt, selfFee, oppFee, oppName, totalFee;
    engine::Handle<UICoinAnimation> selfCoinAnim, oppCoinAnim;
    engine::Handle<engine::AudioSource> sound_;
    engine::RoutineHandle dots_, search_;
    bool cancelable_ = false;
    bool listening_ = false;
    bool over_ = false;
    LostSpend feeSpend_;  // the balances before the fee in flight
    OpponentHead head_;
};

}  // namespace game
