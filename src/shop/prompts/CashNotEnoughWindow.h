#pragma once

#include "src/shop/prompts/PromptVideo.h"
#include "src/shop/prompts/ShopPrompt.h"

namespace game {

// The not-enough-cash video prompt (window CashNotEnough): the video "Bg/videoBtn", hidden with ads off and
// greyed without a video ready, grants cash; the server decides how much, the pop-up and the offer's
// "Bg/videoBtn/num" always read kPopUpAmount and the counter rolls to the returned balance. A granted claim
// closes the prompt. Main thread.
class CashNotEnoughWindow : public ShopPrompt {
public:
    static constexpr const char* kVideoTag = "cash_not_video";
    static constexpr int kPopUpAmount = 2;

    void Awake() override;
    void OnClickVideoCash() { video_.OnClick(); }

protected:
    void Listen(bool on) override { video_.Listen(on); }
    void OnEnter() override;

private:
    PromptVideo video_;
};

}  // namespace game
