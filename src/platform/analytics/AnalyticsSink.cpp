/*
 * Supplies the default analytics sink, which turns events into debug log lines, and the access to
 * whichever sink is current. Instance and SetInstance go to the same slot, whose factory makes the
 * desktop sink; the event methods there format their text and pass it to Send.
 */
#include "src/platform/analytics/AnalyticsSink.h"

#include "engine/core/Log.h"
#include "src/platform/bridge/LaterFrame.h"
#include "src/platform/bridge/ServiceSlot.h"

namespace game {

namespace {

class DesktopAnalyticsSink final : public AnalyticsSink {
public:
    void DesignEvent(const std::string& id) override { Send("design event " + id); }
    void ProgressionEvent(const std::string& status, const std::string& progression) override {
        Send("progression event " + status + " " + progression);
    }
    // Only the presence of a receipt is noted; its contents, the signature and the cart type stay
    // out of the log.
    void Business(const BusinessEvent& e) override {
        Send("business event " + e.currency + " " + std::to_string(e.amount) + " " + e.itemType + " " +
             e.itemId + (e.receipt.empty() ? "" : " with receipt"));
    }
    void Resource(const ResourceEvent& e) override {
        Send(std::string("resource event ") + (e.flow == ResourceFlow::Source ? "source " : "sink ") +
             e.currency + " " + std::to_string(e.amount) + " " + e.itemType + " " + e.itemId);
    }
    // Posted instead of called directly, so the caller finishes its own work before done runs. An
    // empty callback posts nothing.
    void CheckDependencies(std::function<void(bool)> done) override {
        if (done) PostLater(alive_, [done = std::move(done)] { done(true); });
    }
    void AppEvent(const std::string& name) override { Send("app event " + name); }
    void AppEvent(const std::string& name, const std::string& parameter, double value) override {
        Send("app event " + name + " " + parameter + "=" + std::to_string(value));
    }

private:
    static void Send(const std::string& what) {
        engine::Log::Debug("Analytics (desktop, not sent): " + what);
    }

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The function-local static is built on first use, so callers do not depend on the order of static
// initialisation between source files.
ServiceSlot<AnalyticsSink>& AnalyticsSinkSlot() {
    static ServiceSlot<AnalyticsSink> slot([] { return std::make_unique<DesktopAnalyticsSink>(); });
    return slot;
}

}  // namespace

AnalyticsSink& AnalyticsSink::Instance() { return AnalyticsSinkSlot().Get(); }

void AnalyticsSink::SetInstance(std::unique_ptr<AnalyticsSink> sink) { AnalyticsSinkSlot().Set(std::move(sink)); }

}  // namespace game
