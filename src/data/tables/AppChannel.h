#pragma once

#include <string>

namespace game {

// The build's distribution channel.
enum class AppChannel { GooglePlay = 0, AppStore = 1, OPPO = 2, KESTA = 3 };

// "GooglePlay", "AppStore", "OPPO" or "KESTA"; the number as text for a value outside the list.
std::string AppChannelName(AppChannel channel);

}  // namespace game
