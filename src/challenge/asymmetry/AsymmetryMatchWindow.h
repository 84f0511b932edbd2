#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/challenge/asymmetry/AsymmetricBoxView.h"
#include "src/data/replies/NetResponse.h"
#include "src/duel/match/OpponentHead.h"
#include "src/net/BalanceCheck.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UICoinAnimation;
struct OppInfoData;

// The search for an opponent in an asymmetric arena (window AsymmetryMatch), opened by the arenas window
// with `OneVsOneGameConfig.pvpEntry` and `curEntry` (the arena's id and fee) set. It shows the player's
// stake (fee and box with its ladder bonus) for 3 s, in which cancel and the back key lead back to the
// arenas; then asks the server for an opponent, shows him (head picture: 30 s, one retry), charges the fee,
// rolls both stakes into the pot and, 3.5 s + 1 s after that began, hands over to the online match behind
// the loading screen. A failed request offers "Retry" (that request again) and "Cancel"; a refusal shows
// its error with "Continue"; both lead back to the arenas. Destroyed on every close. Layout parts:
// "matchText", "searching" with "searching/dotTxt", "searchOver" with "searchOver/oppName",
// "searchOver/oppCountry", "searchOver/oppHead", "vs", "cancelObj" (button), "selfImg", "selfFee" and
// "oppFee" (rolling counters), "selfBox/boxImage" and "selfBox/card1".."card3" (each with "count"),
// "boxOpp" laid out alike, "totalObj" with "totalObj/totalFee" (rolling counter) and
// "totalObj/totalCoin", "selfCoinAnim" and "oppCoinAnim" (coin flights), an audio source on the root.
// Main thread.
class AsymmetryMatchWindow : public BaseWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kSearchSeconds = 3;
    static constexpr float kRollSeconds = 2;
    static constexpr float kAllArriveSeconds = 3.5f;  // from the pot animation to the sound's end
    static constexpr float kSwitchSeconds = 1;
    static constexpr float kCoinSize = 100;

    int tryTime = 0;  // failed head downloads of this search

    std::vector<std::string> sprites = AsymmetricBoxView::DefaultSprites();
    std::string coinSp = "common/coin";
    std::string coinSprite = "common/coin";

    void Awake() override;
    void OnCancel();
    bool Cancelable() const;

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
    void Init();
    int Fee() const;
    engine::Routine DelayMatch();
    void MatchRequest();
    void OnGetMatchInfo(const NetResponse& response);
    void LoadHeadIcon();
    void LoadOver();
    void DecreaseCoinRequest();
    void OnDecreaseCoin(const NetResponse& response);
    void ShowMatchOverAnim();
    engine::Routine AnimateEnd();
    void OnFirstArrive(const funmsg::Payload&);
    void Offer(const std::string& error, void (AsymmetryMatchWindow::*retry)());
    void Refuse(const std::string& error);
    static const OppInfoData* Opponent();

    engine::Handle<engine::GameObject> matchText_, searching_, searchOver_, cancelObj_, selfImg_, oppHead_,
        oppCountry_, vs_, boxOpp_, totalObj_, totalCoin_;
    engine::Handle<engine::Text> dotTxt_, selfFee_, oppFee_, oppName_, totalFee_;
    engine::Handle<UICoinAnimation> selfCoinAnim_, oppCoinAnim_;
    engine::Handle<engine::AudioSource> sound_;
    AsymmetricBoxView selfBox_, oppBox_;
    engine::RoutineHandle dots_;
    bool listening_ = false;
    bool over_ = false;
    LostSpend feeSpend_;  // the balances before the fee in flight
    OpponentHead head_;
};

}  // namespace game
