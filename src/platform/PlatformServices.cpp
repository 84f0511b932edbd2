/*
 * Drops the installed platform services by handing null to each SetInstance, which for the push
 * and social services means a fresh desktop one.
 */
#include "src/platform/PlatformServices.h"

#include "src/platform/AdMediation.h"
#include "src/platform/AnalyticsSink.h"
#include "src/platform/AttributionSink.h"
#include "src/platform/CrashReporter.h"
#include "src/platform/LinkOpener.h"
#include "src/platform/LocalNotifications.h"
#include "src/platform/NativeLayer.h"
#include "src/platform/PushService.h"
#include "src/platform/SocialGraph.h"

namespace game {

// Take Instance() again afterwards: a reference kept from before may name a service that has been
// replaced.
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
