#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/windows/FadingWindow.h"

namespace game {

// The daily-reward and bonus window (window AllBonus): the daily tab (DailyWindow) and the bonus tab
// (BonusWindow), opening on the daily one while today's reward is claimable. It is destroyed when closed, so
// each opening makes both panels afresh. `autoJump` (set in the show callback) marks an opening by the home
// screen's start-up chain: closing it then goes on with the chain's tail (a store offer for a logged-in
// player, else the lucky box, else a due interstitial). Layout parts: "bonusToggle", "dailyToggle" (each
// with "onTxt" and "offTxt"), "bonusPanel", "dailyPanel", "btnClose". Main thread.
class AllBonusWindow : public FadingWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    AllBonusWindow();

    bool autoJump = false;

    void Awake() override;
    void Start() override;
    void OnClickClose();
    void OnBonusChange(bool on);
    void OnDailyChange(bool on);

protected:
    void OnEnter() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    struct Tab {
        engine::Handle<engine::Toggle> toggle;
        engine::Handle<engine::GameObject> onTxt, offTxt, panel;
    };
    static void Show(const Tab& tab, bool on);
    void Init();

    Tab bonus_, daily_;
};

}  // namespace game
