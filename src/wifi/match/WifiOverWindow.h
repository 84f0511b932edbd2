#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/duel/result/SetCups.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

class WifiPlayerInfoComponent;

// The result of a Wi-Fi duel (window WifiOver), opened by the match window once the match is over: both
// players, the totals of the sets played with a cup for each side that won or tied a set, the shoot-off
// distances when one was shot, the winner mark and, when the host confirmed a settled bet, the coins won and
// lost. Its way out is the home screen ("backBtn", the back key) or the Wi-Fi lobby ("againBtn"), where the
// room's creator opens a new room at once. The set-by-set reveal starts when the window has entered (or when
// a clip of its resource calls DoTextAnimation or DoBoxAnim); the winner mark follows it. Layout parts:
// "selfComp", "oppComp", "selfWin", "oppWin", "selfCoin", "oppCoin", "set3", "set4", and for each side
// ("self", "opp") "<side>Cups/0..2", "<side>NoCups/0..2", "<side>Eff/0..2" and "<side>Score/0..3". Main
// thread.
class WifiOverWindow : public FadeInOutWindow {
public:
    static constexpr float kRevealStep = 0.8f;  // seconds between the rows of the reveal
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kDimmed = 0.3f;  // opacity of the shoot-off text of the side behind on points

    WifiOverWindow() : FadeInOutWindow(kFadeSeconds) {}

    void Awake() override;

    void OnClickBack();
    void OnClickAgain();
    void DoTextAnimation();
    void DoBoxAnim();
    void DOwinAnim();

    // A set total as shown: a set without a shot (-1) reads 0.
    static std::string TotalText(int total);
    // A shoot-off shot as shown: "1.23 cm", or "-- cm" for a missing or void one.
    static std::string ShootOffText(int side);
    // "+1,000" or "-1,000" for a bet of 1000.
    static std::string CoinText(bool won, long long bet);

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnBack() override;

private:
    struct Side : SetCups {
        engine::Handle<WifiPlayerInfoComponent> comp;
        engine::Handle<engine::GameObject> win;
        engine::Handle<engine::Text> coin;
    };

    void Init();
    void BindSide(engine::GameObject& root, const std::string& prefix, Side& side);
    engine::Routine Reveal();
    void RevealSet(int set);
    void ShowCoins();
    void Leave(bool again);

    Side self_, opp_;
    engine::Handle<engine::GameObject> set3, set4;
    engine::RoutineHandle reveal_;
};

}  // namespace game
