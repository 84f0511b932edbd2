#pragma once

#include <initializer_list>
#include <string_view>

namespace game {

// Whether an address from outside (a server record) may go to the link opener: its scheme, compared without
// case, is one of `schemes`; a web scheme (http, https) must be a well-formed address (no user info, no white
// space or control characters), any other scheme a non-empty rest without them. Each caller names its own
// schemes; anything else (javascript:, file:, intent:, data:) is refused.
bool IsOpenableLink(std::string_view url, std::initializer_list<std::string_view> schemes);

}  // namespace game
