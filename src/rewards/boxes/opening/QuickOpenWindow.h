#pragma once

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/shell/windows/FadingWindow.h"

namespace game {

struct NetResponse;

// The offer of a won box that found no free slot (window QuickOpen): open it at once for its cash price, or
// give it up. The box is the last online match's (`OneVsOneGameConfig.rewardData`), or the hunting match's
// when the opener set `isHunting`; the window is destroyed at every close, so the flag starts false. Paying
// fetches a verification code and asks the server to open the box; the reply's balance and reward are
// applied and the box opening window reveals it. A failure keeps the offer open behind its dialog. Layout
// parts: "Bg/price", "btnContinue", "btnGiveup". Main thread.
class QuickOpenWindow : public FadingWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    bool isHunting = false;
    std::optional<PvpRewardData> rewardData;

    QuickOpenWindow();
    void Awake() override;

    void OnClickContinue();
    void OnClickGiveup();

protected:
    void OnEnter() override;
    void OnBack() override;

private:
    void FetchCode();
    void OnCode(const NetResponse& response);
    void SendOpen();
    void OnOpen(const NetResponse& response);
    void Close();

    engine::Handle<engine::Text> price_;
    bool closing_ = false;
};

}  // namespace game
