#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// One popped balloon, carried as JSON in Hit frames.
struct ArHitData {
    uint32_t shootUuid = 0;  // the player whose arrow hit
    uint32_t hitUuid = 0;    // the player whose balloon was popped

    // `shootUuid`, then `hitUuid`, without white space.
    std::string ToJson() const;
    // As ArUser::FromJson.
    static std::optional<ArHitData> FromJson(std::string_view text);

    bool operator==(const ArHitData&) const = default;
};

}  // namespace game
