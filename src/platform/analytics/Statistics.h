#pragma once

#include <functional>
#include <string>

#include "src/platform/analytics/AnalyticsSink.h"

namespace game {

// The front through which the game reports analytics: the attribution service (events named by tokens from
// the attribution settings, "config/attribution") and the app-analytics service, whose events are dropped
// until it has reported itself ready. Grows with the analytics work. Main thread.
class Statistics {
public:
    // A line of the game server's own log (key, text); the request road installs it at start-up.
    static inline std::function<void(const std::string& key, const std::string& text)> serverLogRoad;
    static void ServerLog(const std::string& key, const std::string& text) {
        if (serverLogRoad) serverLogRoad(key, text);
    }
    // Starts the attribution SDK (not on the KESTA channel), then hands it its push token.
    static void StartAdjust();
    // Sends the attribution event with that token, except on the OPPO and KESTA channels and on the desktop.
    static void Adjust_Event(const std::string& token);
    // The same with a revenue in "USD", behind the same gate.
    static void Adjust_RevenueEvent(const std::string& token, double price);
    // The token of an event role ("appStart", ...) from the attribution settings; empty when unknown.
    static std::string EventToken(const std::string& role);
    // Adjust_Event with the token of that role.
    static void Adjust_RoleEvent(const std::string& role);
    // Asks the app-analytics SDK to check its dependencies; events go out once it answers available.
    static void IsSupportFirebase();
    static void Firebase_Event(const std::string& id);
    static void Firebase_Event(const std::string& id, const std::string& parameterName,
                               double parameterValue);
    // A non-fatal report to the crash reporter, once the app-analytics SDK is ready.
    static void Firebase_ExceptionEvent(const std::string& errorMsg);
    static bool isSupportFirebase();

    // Gate of the game-analytics events: the developer switch `forceEvent` in a debug build; in a release
    // build every device but a test device.
    static bool shouldSendEnvent();
    static inline bool forceEvent = false;    // developer picker's switch
    static inline bool isTestDevice = false;  // set from the player record's test-device list
    static void GA_DesignEvent(const std::string& id);
    static void GA_ProgressionEvent(const std::string& status, const std::string& progression01);
    // Store business event; amount is price in cents rounded to the nearest cent. The receipt and
    // signature come from the purchase in flight (PurchaseDataCache), not from the arguments.
    static void GA_RevenueEvent(const std::string& currency, float price, const std::string& sourceType,
                                const std::string& identifier, const std::string& receipt,
                                const std::string& signature);
    static void GA_SourceEvent(ResourceFlow flowType, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId);
    // Tutorial funnel "FTE_map_" + "old_"/"new_" + step; steps up to 10 also feed the new funnel.
    static void FastGuideEvent(int step);
    // "FTE_new_guide_" + step; from step 3 also a "guide" server log entry.
    static void NewFastGuideEvent(int step);
    static void FastLoginEvent(int day);
    // No service behind these.
    static void UM_Event(const std::string&) {}
    static void UM_StartLevelEvent(int) {}
    static void UM_FinishLevelEvent(int) {}
    static void UM_FailLevelEvent(int) {}

    // Overrides one role's token of the attribution settings (tests, or a remote setting).
    static void SetEventToken(const std::string& role, const std::string& token);

    static void ResetForTests();
};

}  // namespace game
