#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The store-rating prompt (window Rate), opened by the duel result through SDKManager::TryOpenRatePrompt.
// Continue stores "rate" = 1, so no prompt comes again on this device, and opens the store's rating page;
// Cancel and the back key only close, so the prompt can come again after five more box results. Layout parts
// under "Bg": "btnContinue", "btnCancel". Main thread.
class RateWindow : public PanelPopWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    RateWindow() : PanelPopWindow(kFadeSeconds) {}

    void Awake() override;

    void OnClickContinue();
    void OnClickCancel();

protected:
    void OnBack() override;
};

}  // namespace game
