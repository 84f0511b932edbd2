/*
 * Gives the process one crash reporter through a slot whose factory makes the desktop one, which
 * writes reports to the log.
 */
#include "src/platform/bridge/CrashReporter.h"

#include "engine/core/Log.h"
#include "src/platform/bridge/ServiceSlot.h"

namespace game {

namespace {

class DesktopCrashReporter final : public CrashReporter {
public:
    void ReportNonFatal(const std::string& message) override {
        engine::Log::Info("Crash report (desktop, not sent): " + message);
    }
    void SetUserId(const std::string& userId) override {
        engine::Log::Debug("Crash reports (desktop) file under the player " + userId);
    }
};

// The slot is built on first use, so callers do not depend on the order in which static objects
// are initialised.
ServiceSlot<CrashReporter>& CrashReporterSlot() {
    static ServiceSlot<CrashReporter> slot([] { return std::make_unique<DesktopCrashReporter>(); });
    return slot;
}

}  // namespace

CrashReporter& CrashReporter::Instance() { return CrashReporterSlot().Get(); }

void CrashReporter::SetInstance(std::unique_ptr<CrashReporter> reporter) { CrashReporterSlot().Set(std::move(reporter)); }

}  // namespace game
