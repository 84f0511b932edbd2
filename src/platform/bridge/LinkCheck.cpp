/*
 * Splits an address at its first colon, matches the lower-cased scheme against the caller's list,
 * then checks the remainder by the rules of that scheme.
 */
#include "src/platform/bridge/LinkCheck.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/net/Url.h"

namespace game {

bool IsOpenableLink(std::string_view url, std::initializer_list<std::string_view> schemes) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    // List entries are compared as written, so "HTTPS:" matches only if the caller passes "https"
    // in lower case.
    if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end()) return false;
    if (scheme == "http" || scheme == "https") {
        const std::optional<engine::Url> parsed = engine::Url::Parse(url);
        return parsed && parsed->scheme == scheme;
    }
    const std::string_view rest = url.substr(colon + 1);
    const bool clean =
        std::none_of(rest.begin(), rest.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return !rest.empty() && clean;
}

}  // namespace game
