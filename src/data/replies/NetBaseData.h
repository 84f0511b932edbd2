#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The header of every reply body. A member missing from the reply keeps its default.
struct NetBaseData {
    std::string code = "200";
    std::string success = "true";

    // The header of a reply text; nullopt when the text is not a JSON object or a header member is neither
    // text nor a whole number (a number is read as its decimal text, null as absent).
    static std::optional<NetBaseData> Parse(std::string_view text);
};

}  // namespace game
