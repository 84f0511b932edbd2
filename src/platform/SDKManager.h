#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The bridge to the phone's native layer. The native layer addresses its answers to the persistent object
// named "sdkmanager" that carries this component, so that name is part of the interface. Grows with the
// platform work; for now what start-up, windows and the server client call. Main thread.
class SDKManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "sdkmanager";

    static inline std::string oneSignalinfo;  // reward key of an opened push notification

    // The bridge component, made on first use on its own persistent object.
    static SDKManager* GetInstance();

    // The window on screen, by its name. The native layer of this build keeps no screen analytics, so the
    // report goes nowhere.
    static void SetScreen(const std::string& screenName);
    // The game server's base address, ending in "/", from the native layer.
    static std::string GetIp();
    // The time-zone text of the last address lookup, or "null" before one.
    static std::string GetTimeZoneOffset();
    // Asks the push SDK for this device's ids again; the answer is stored on the player record.
    static void GetSignalId();
    // Clears the notifications shown by the system (Android).
    static void CloseSignalNotification();
    // After 4 s of game time, hands the attribution SDK's own device id to it as the push token.
    static void SendAdjustPushToken();

    void OnDestroy() override;
};

}  // namespace game
