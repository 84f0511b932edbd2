#include "src/platform/SDKManager.h"

#include "src/data/DataCache.h"
#include "src/platform/NativeLayer.h"
#include "src/platform/NativeNames.h"

namespace game {

void SDKManager::SetScreen(const std::string& /*screenName*/) {}

std::string SDKManager::GetIp() { return NativeLayer::Instance().CallStatic(native::kGetIp, {}); }

std::string SDKManager::GetTimeZoneOffset() {
    const auto& ip = DataCache::Instance().IPData;
    return ip ? ip->timezone : std::string("null");
}

}  // namespace game
