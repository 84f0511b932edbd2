#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "src/data/replies/NetBaseData.h"
#include "src/data/replies/NetResponse.h"

namespace game {

struct VertificationData {
    std::string code;  // one-use, for one granting request
};

// The verification-code reply: the header plus the code. A refusal has no `data`.
struct VertificationCondom {
    NetBaseData header;
    std::optional<VertificationData> data;

    // Nullopt when the text is not a reply object.
    static std::optional<VertificationCondom> Parse(std::string_view text);
    // The code of an answered request, or nullopt for a failure, a refusal or a reply without a code; the
    // caller then sends no granting request.
    static std::optional<std::string> ReadCode(const NetResponse& response);
};

}  // namespace game
