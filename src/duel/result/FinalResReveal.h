#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/duel/result/SetCups.h"

namespace game {

class BaseWindow;
class UICoinAnimation;

// The result window's reveal: the winner's banner and the bubble by the back button, the box coming out,
// the set rows one by one with their cups (duel), then the stake flying to the winner while both counters
// roll. The score sequence runs once per window. Layout parts under the window: "selfWin", "oppWin" (with an
// Animator state "win_scale_anim"), "bubble" (canvas group), "backButton", "box" (Animator states
// "box_anim_left", "box_anim_right"), "eff", "pvpGO/set3", "pvpGO/set4", for each side ("self", "opp")
// "pvpGO/<side>Cups/0..2", "pvpGO/<side>NoCups/0..2", "pvpGO/<side>Eff/0..2", "pvpGO/<side>Score/0..3",
// "<side>CoinObj/<side>Coin" (rolling counter; the own one with an audio source) and "coinAnimSelf",
// "coinAnimOpp" (coin flights), "huntingGO/huntingOppBox", and "asyTotalGo/asyTotalCoin",
// "asyCoinAnimTotal", "asyBox", "asyXown", "asyXopp". Game time; main thread only.
class FinalResReveal {
public:
    static constexpr float kRowStep = 0.8f;      // seconds between the rows and before the coins
    static constexpr float kBubbleDelay = 0.66f;
    static constexpr float kBubbleSeconds = 0.3f;
    static constexpr float kRollSeconds = 2.0f;
    static constexpr float kPotRollSeconds = 2.5f;
    static constexpr float kDimmed = 0.3f;       // the shoot-off distance of the side that lost
    static constexpr float kBackWinX = -260;     // the back button beside the bubble
    static constexpr float kCoinSize = 100;

    // What the window read when it opened.
    struct Outcome {
        bool isHunting = false;
        bool isPlayerWin = false;  // a draw counts as a win
        bool isDraw = false;
        bool isAsymmetric = false;
        PvpRewardData rewardData;
        int64_t fee = 0;  // each side's stake; 0 in an asymmetric arena
        int64_t pot = 0;  // asymmetric arena: the arena's fee and the opponent's bet
        int curEntryID = 0;
        int myScore = 0, aiScore = 0;  // hunting
        int rounds = 0;                // sets played, the shoot-off counted as the fourth
    };

    std::string coinSprite = "common/coin";
    std::string boxSprite;  // the window's box picture for a hunting draw's opponent box

    void Bind(engine::GameObject& root);
    // Hides what the reveal shows and fills the rows and counters.
    void Init(const Outcome& outcome);

    void DOwinAnim(BaseWindow& owner);
    void DoBubbleAnim(BaseWindow& owner);
    // Greys the losing box in an asymmetric arena; then the rows (duel) or the coins (hunting).
    void DoBoxAnim(BaseWindow& owner, const std::string& huntingOppBoxSprite, const std::string& asyOppBox);
    void DoTextAnimation(BaseWindow& owner);
    void CoinTransfer(BaseWindow& owner);
    void PlayFlySound();
    void StopFlySound();

    bool SequenceStarted() const { return sequenceStarted_; }
    bool CoinsMoved() const { return coinsMoved_; }

private:
    struct Side : SetCups {
        engine::Handle<engine::GameObject> win;
        engine::Handle<engine::Text> coin;
        engine::Handle<UICoinAnimation> flight;
    };

    engine::Routine Sequence(BaseWindow& owner);
    void RevealSet(int set);
    void RevealShootOff();
    static void BindSide(engine::GameObject& root, const std::string& side, const char* flight, Side& out);

    Outcome outcome_;
    Side self_, opp_;
    engine::Handle<engine::GameObject> set3, set4, box, eff, huntingOppBox, asyTotalGo, asyBox, asyXown,
        asyXopp;
    engine::Handle<engine::Text> asyTotalCoin;
    engine::Handle<UICoinAnimation> asyCoinAnimTotal;
    engine::Handle<engine::RectTransform> bubble, backButton;
    engine::Handle<engine::AudioSource> flySound_;
    bool sequenceStarted_ = false;
    bool coinsMoved_ = false;
};

}  // namespace game
