#pragma once

#include "engine/core/Component.h"
#include "src/data/cache/RewardData.h"
#include "src/rewards/RewardItemLook.h"

namespace game {

// One card of the reward list pop-up (coin, cash or equipment template). Filled when it first shows: coins
// and cash their grouped amount ("{0:N0}"), equipment its frame, icon and "x" with the count; its optional
// glow "eff" 0.2 s later. Template parts: "bg", "img" (Image), "num" (Text), "eff". Main thread only.
class GetRewardCard : public engine::Component {
public:
    static constexpr float kGlowDelay = 0.2f;

    RewardData data;
    QualitySprites frames;

    void OnEnable() override;
    void Init();

private:
    bool filled_ = false;
};

}  // namespace game
