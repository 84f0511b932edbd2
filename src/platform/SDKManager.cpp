#include "src/platform/SDKManager.h"

namespace game {

void SDKManager::SetScreen(const std::string& /*screenName*/) {}

}  // namespace game
