#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "src/rewards/SpecialDataList.h"

namespace game {

// A hot-offer panel of the shop page; the page sets `sData`, the offer it shows, before showing it. Main
// thread.
class SpecialGiftPanel : public engine::Component {
public:
    std::optional<SpecialData> sData;
};

}  // namespace game
