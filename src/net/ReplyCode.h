#pragma once

#include <optional>

#include "src/data/replies/NetBaseData.h"
#include "src/data/replies/NetResponse.h"

namespace game {

// An answered request whose reply carries the code "200"; a refusal, or a body without a header, is not.
inline bool IsAccepted(const NetResponse& response) {
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    return header && header->code == "200";
}

}  // namespace game
