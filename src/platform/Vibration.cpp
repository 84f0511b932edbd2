/*
 * Passes a vibration request to the installed native layer on any platform.
 */
#include "src/platform/Vibration.h"

#include "src/platform/NativeLayer.h"
#include "src/platform/NativeNames.h"

namespace game {

void Vibration::Vibrate() { NativeLayer::Instance().CallStatic(native::kVibrate, {}); }

}  // namespace game
