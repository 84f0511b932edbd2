#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"
#include "src/net/BalanceCheck.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

class SingleFlag;

// The nation choice (window Flag): a grid of flag cells, the large picture of the selected one and the choose
// button. The server decides the nation; the window asks for a change ("country/replace") and applies the
// reply. Changes are free while the player's free count lasts, then cost cash behind `ChangeNationSure`.
//
// `HideClose`, set by the opener's show callback for one showing (the first run, before the tutorial), hides
// the close button and makes the back key do nothing; only when such a showing ends after a successful
// change does the tutorial start. The flag is cleared when the showing ends, so a later showing of the cached
// instance closes as usual. Every showing selects from the player's current nation again. Main thread.
//
// Layout parts under "Bg": "root" (the cells, each a SingleFlag), "flag" (image), "btnChoose"; and
// "btnClose" at the top.
class FlagWindow : public FadeInOutWindow {
public:
    static constexpr float kCellSetUpSeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.3f;

    FlagWindow() : FadeInOutWindow(kFadeSeconds) {}

    bool HideClose = false;

    void Awake() override;
    void Start() override;

    void OnClickChoose();
    void OnClickClose();
    void OnClickSureWindowContinue();
    void OnClickLogin();
    // A cell's tap, on a cell not selected yet.
    void ClickFlag(SingleFlag& cell);

    const std::string& Nation() const { return nation; }

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void Init();
    void ShowFlag(const std::string& code);
    void SetChooseEnabled(bool on);
    void SendChange();
    void OnChangeNation(const NetResponse& data);
    // The server made the change: the nation is the chosen one and the window closes.
    void Changed();

    engine::Handle<engine::RectTransform> root;
    engine::Handle<engine::Image> flag;
    engine::Handle<engine::Button> btnChoose;
    engine::Handle<engine::GameObject> btnClose;
    std::vector<engine::Handle<SingleFlag>> flags;
    std::string nation;
    LostSpend spend_;  // the balances before the change in flight
    bool changed = false;  // this showing ended in a successful change
};

}  // namespace game
