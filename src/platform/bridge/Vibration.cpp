#include "src/platform/bridge/Vibration.h"

#include "src/platform/bridge/NativeLayer.h"
#include "src/platform/bridge/NativeNames.h"

namespace game {

void Vibration::Vibrate() { NativeLayer::Instance().CallStatic(native::kVibrate, {}); }

}  // namespace game
