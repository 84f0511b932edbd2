#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "src/data/cache/RewardData.h"
#include "src/rewards/RewardItemLook.h"

namespace game {

// One of the ten cells on a wheel. Coins (800) and cash (900) show their picture and the grouped amount in
// white; equipment shows the icon of its category (the id's first three digits), "X" and the count in
// `equipColor`, and the red frame for a Legend category, the normal one below. The owner sets `data` and
// calls Init; the cell also draws once on its first frame. Layout parts: "img", "num", "equipBg",
// "redEquipBg". Main thread.
class WheelCell : public engine::Component {
public:
    RewardData data;
    CurrencySprites currency;
    engine::Color equipColor{1.0f, 0.85f, 0.3f, 1.0f};

    void Start() override { Init(); }
    void Init();
};

}  // namespace game
