#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "src/challenge/asymmetry/AsymmetricBoxView.h"
#include "src/data/replies/NetResponse.h"
#include "src/duel/match/MatchSearchWindow.h"

namespace game {

// The search for an opponent in an asymmetric arena (window AsymmetryMatch), opened by the arenas window
// with `OneVsOneGameConfig.pvpEntry` and `curEntry` (the arena's id and fee) set. It shows the player's
// stake (fee and box with its ladder bonus) for 3 s, in which cancel and the back key lead back to the
// arenas; then asks the server for an opponent, shows him (head picture: 30 s, one retry) with his own stake
// and box, charges the fee, rolls both stakes into the pot and, 3.5 s + 1 s after that began, hands over to
// the online match behind the loading screen. Its dialogs lead back to the arenas. The rest of the flow and
// its layout parts are MatchSearchWindow's; its own parts: "vs", "selfBox/boxImage" and
// "selfBox/card1".."card3" (each with "count"), "boxOpp" laid out alike, "totalObj/totalCoin". Main thread.
class AsymmetryMatchWindow : public MatchSearchWindow {
public:
    static constexpr float kAllArriveSeconds = 3.5f;  // from the pot animation to the sound's end
    static constexpr float kSwitchSeconds = 1;

    std::vector<std::string> sprites = AsymmetricBoxView::DefaultSprites();

    AsymmetryMatchWindow() : MatchSearchWindow({kAllArriveSeconds, kSwitchSeconds, false}) {}

    void Awake() override;
    void OnCancel() { Leave(); }
    bool Cancelable() const;

protected:
    void OnEnter() override;

    int Fee() const override;
    int OppStake() const override;
    void SendMatch() override;
    bool TakeReply(const NetResponse& response) override;
    const OppInfoData* Opponent() const override;
    std::shared_ptr<const std::string>& OpponentPicture() override;
    void ShowOpponentStake(const OppInfoData* opp) override;
    const char* SceneName() const override;
    void ReturnTo(UIManager& ui) override;

private:
    engine::Handle<engine::GameObject> vs_, boxOpp_, totalCoin_;
    AsymmetricBoxView selfBox_, oppBox_;
};

}  // namespace game
