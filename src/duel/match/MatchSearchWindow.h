#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/replies/NetResponse.h"
#include "src/duel/match/OpponentHead.h"
#include "src/net/BalanceCheck.h"
#include "src/net/NetCallback.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

class UICoinAnimation;
class UIManager;
struct OppInfoData;

// The search for an opponent that the matchmaking windows share. It fades in showing the player's stake,
// searches for kSearchSeconds (the cancel button and the back key leave, see ReturnTo), then hides the
// cancel button for good and asks for the opponent; shows him with his head picture, takes the fee of a paid
// join (no fee before the server accepts it; a lost fee reply is retried only once the balances show it was
// not taken), rolls both stakes into the pot and switches to the match scene behind the loading screen. A
// failed request offers "Retry" (that request again) and "Cancel"; a refusal shows its error with
// "Continue"; both lead out as a cancel does. Every close destroys the window. A derived window says what
// differs: the requests, the stakes, the scene and where a cancel leads. Layout parts: "matchText",
// "searching" with "searching/dotTxt", "searchOver" with "searchOver/oppName", "searchOver/oppCountry" and
// "searchOver/oppHead", "cancelObj" (button), "selfImg", "selfFee" and "oppFee" (rolling counters),
// "totalObj" with "totalObj/totalFee" (rolling counter), "selfCoinAnim" and "oppCoinAnim" (coin flights),
// an audio source on the root. Main thread.
class MatchSearchWindow : public BaseWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kSearchSeconds = 3;
    static constexpr float kRollSeconds = 2;
    static constexpr float kCoinSize = 100;

    int tryTime = 0;  // failed head-picture downloads since the last good reply

    std::string coinSp = "common/coin";
    std::string coinSprite = "common/coin";

    void Awake() override;

    bool Searching() const { return cancelable_; }

protected:
    // How long after the pot animation begins the sound stops, how long after that the scene switches, and
    // whether the dialogs load over frames.
    struct Pacing {
        float soundSeconds;
        float switchSeconds;
        bool asyncDialogs;
    };

    explicit MatchSearchWindow(Pacing pacing) : pacing_(pacing) {}

    // ---- What differs.
    virtual int Fee() const = 0;       // the player's stake, taken by a paid join
    virtual int OppStake() const = 0;  // the opponent's stake in the pot
    virtual const std::string& SelfSprite() const { return coinSp; }
    // The first request once the search is over; the match request by default.
    virtual void StartSearch() { SendMatch(); }
    // The match request, answered to MatchReply(); a failed one is sent again as it is.
    virtual void SendMatch() = 0;
    // Reads an accepted match reply into the match state; false (logged) when it does not read.
    virtual bool TakeReply(const NetResponse& response) = 0;
    virtual const OppInfoData* Opponent() const = 0;
    virtual std::shared_ptr<const std::string>& OpponentPicture() = 0;  // a downloaded head, for the match
    // After the opponent's name and flag are shown (opp may be null).
    virtual void ShowOpponentStake(const OppInfoData* opp) { (void)opp; }
    virtual bool Paid() const { return true; }
    virtual const char* SceneName() const = 0;  // the ManagerScene controller of the match
    // Where a cancel leads, once the window is closed.
    virtual void ReturnTo(UIManager& ui) = 0;

    // The callback of the match request.
    NetCallback MatchReply() {
        return NetCallback::Bind<MatchSearchWindow>(this, &MatchSearchWindow::OnMatch);
    }
    // The duel's match reply stored in OneVsOneGameConfig; `who` names the window in the log.
    static bool TakeDuelReply(const NetResponse& response, const char* who);
    // The cancel button and the back key: only while searching.
    void CancelSearch();
    // Stops everything, closes the window and goes where ReturnTo leads.
    void Leave();
    // The retry dialog for `error`: "Retry" runs `retry` on this window, "Cancel" leaves.
    template <class W>
    void Offer(const std::string& error, void (W::*retry)()) {
        engine::Handle<W> self(static_cast<W*>(this));
        OfferRetry(error, [self, retry] {
            if (W* w = self.Get()) (w->*retry)();
        });
    }
    // The refusal dialog for `error` (empty: the connection error); "Continue" leaves.
    void Refuse(const std::string& error);

    void RegisterWindowEvent() override;
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

    engine::Handle<engine::GameObject> matchText_, searching_, searchOver_, cancelObj_, selfImg_, totalObj_,
        oppHead_, oppCountry_;
    engine::Handle<engine::Text> dotTxt_, selfFee_, oppFee_, oppName_, totalFee_;

private:
    void Listen(bool on) override;
    engine::Routine Search();
    void OnMatch(const NetResponse& response);
    void LoadHead();
    void ShowOpponent();
    void SendFee();
    void OnFee(const NetResponse& response);
    void StartPot();
    engine::Routine Pot();
    void OnFirstArrive(const funmsg::Payload&);
    void SwitchScene();
    void OfferRetry(const std::string& error, std::function<void()> retry);

    const Pacing pacing_;
    engine::Handle<UICoinAnimation> selfCoinAnim_, oppCoinAnim_;
    engine::Handle<engine::AudioSource> sound_;
    engine::RoutineHandle dots_;
    bool cancelable_ = false;  // searching, before the match request
    bool listening_ = false;
    bool over_ = false;
    LostSpend feeSpend_;  // the balances before the fee in flight
    OpponentHead head_;
};

}  // namespace game
