/*
 * Answers the desktop's AR switches and device name from settings, and gives false or an empty
 * name on other platforms.
 */
#include "src/platform/bridge/CppBridge.h"

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "src/platform/bridge/RunningOn.h"

namespace game {

namespace {

bool DesktopSwitch(const char* key) {
    return OnDesktop() && engine::Settings::Instance().GetInt(key, 1) != 0;
}

std::string HostName() {
    // The last byte stays zero, because gethostname need not terminate a name it cuts short.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

}  // namespace

bool CppBridge::IsSupportAR() { return DesktopSwitch(kSupportARKey); }

bool CppBridge::IsSupportWithAppIDLogin() { return DesktopSwitch(kSupportMultiARKey); }

std::string CppBridge::GetIOSDeviceName() {
    if (!OnDesktop()) return "";
    std::string name = engine::Settings::Instance().GetString(kDeviceNameKey);
    return name.empty() ? HostName() : name;
}

}  // namespace game
