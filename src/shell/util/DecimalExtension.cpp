/*
 * Maps a currency code to a culture, falling back to kFallbackCulture and then to the invariant
 * culture, so there is a reference to return in every case.
 */
#include "src/shell/util/DecimalExtension.h"

#include "engine/text/Culture.h"

namespace game {

namespace {

constexpr const char* kFallbackCulture = "zh";

}  // namespace

const engine::Culture& DecimalExtension::GetCurrency(std::string_view currencyCode) {
    if (const engine::Culture* culture = engine::Culture::ForCurrency(currencyCode)) return *culture;
    const engine::Culture* fallback = engine::Culture::Find(kFallbackCulture);
    return fallback ? *fallback : engine::Culture::Invariant();
}

}  // namespace game
