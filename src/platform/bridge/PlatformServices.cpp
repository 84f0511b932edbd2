/*
 * Returns the platform services to their desktop state by passing null to each SetInstance, which
 * is the request for a fresh desktop implementation. A service added later needs its own line in
 * ResetToDesktop, or a replacement installed by one test stays in place for the next.
 */
#include "src/platform/bridge/PlatformServices.h"

#include "src/platform/ads/AdMediation.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/analytics/AttributionSink.h"
#include "src/platform/bridge/CrashReporter.h"
#include "src/platform/bridge/LinkOpener.h"
#include "src/platform/bridge/NativeLayer.h"
#include "src/platform/notify/LocalNotifications.h"
#include "src/platform/notify/PushService.h"
#include "src/platform/social/SocialGraph.h"

namespace game {

void PlatformServices::ResetToDesktop() {
    NativeLayer::SetInstance(nullptr);
    AdMediation::SetInstance(nullptr);
    AnalyticsSink::SetInstance(nullptr);
    AttributionSink::SetInstance(nullptr);
    CrashReporter::SetInstance(nullptr);
    PushService::SetInstance(nullptr);
    LocalNotifications::SetInstance(nullptr);
    LinkOpener::SetInstance(nullptr);
    SocialGraph::SetInstance(nullptr);
}

}  // namespace game
