#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shop/prompts/PromptVideo.h"
#include "src/shop/prompts/ShopPrompt.h"

namespace game {

// The not-enough-coins prompt (window GotoCoinShop): "go" leads to the coin section of the shop; the video
// "Bg/videoBtn" grants the coins of the player's ad-coin tier ("Bg/videoBtn/num"), offered only once the
// free-coin info is in and a video is ready, hidden with ads off. A granted claim stores the coins at once,
// flies them and leaves the prompt open. Main thread.
class GotoCoinShopWindow : public ShopGotoPrompt {
public:
    static constexpr const char* kVideoTag = "coin_not_video";

    GotoCoinShopWindow() : ShopGotoPrompt(ShopPageEnum::Coin) {}

    void Awake() override;
    void OnClickVideoCoin() { video_.OnClick(); }

    int AddCoinNum = 0;

protected:
    void Listen(bool on) override { video_.Listen(on); }
    void OnEnter() override;

private:
    PromptVideo video_;
    engine::Handle<engine::Text> num_;
};

}  // namespace game
