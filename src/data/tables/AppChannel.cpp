/*
 * Maps a channel to its fixed name; the switch has no default, so a number outside the enum
 * reaches the to_string line.
 */
#include "src/data/tables/AppChannel.h"

namespace game {

std::string AppChannelName(AppChannel channel) {
    switch (channel) {
        case AppChannel::GooglePlay:
            return "GooglePlay";
        case AppChannel::AppStore:
            return "AppStore";
        case AppChannel::OPPO:
            return "OPPO";
        case AppChannel::KESTA:
            return "KESTA";
    }
    return std::to_string(static_cast<int>(channel));
}

}  // namespace game
