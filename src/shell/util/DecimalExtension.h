#pragma once

#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

// Store prices: the culture in which a store currency is written, for "{0:C}" of a store price.
class DecimalExtension {
public:
    // The first culture whose region pays in the ISO 4217 code (letters compared without regard to case);
    // "zh" for a code no culture uses. The answer lives for the whole run.
    static const engine::Culture& GetCurrency(std::string_view currencyCode);
};

}  // namespace game
