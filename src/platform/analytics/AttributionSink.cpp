/*
 * Supplies the default attribution sink, which logs calls in place of sending them, and the slot
 * that holds the current sink. Instance reads that slot and SetInstance replaces its content, so
 * callers should ask Instance each time and not keep the reference across a replacement.
 */
#include "src/platform/analytics/AttributionSink.h"

#include "engine/core/Log.h"
#include "src/platform/bridge/ServiceSlot.h"

namespace game {

namespace {

class DesktopAttributionSink final : public AttributionSink {
public:
    void Start(const AttributionConfig& config) override {
        // An empty token only draws a warning; the start is still logged.
        if (config.appToken.empty()) engine::Log::Warning("Attribution started without an app token");
        Send(std::string("start in the ") + (config.sandbox ? "sandbox" : "production") + " environment");
    }
    void TrackEvent(const std::string& token) override { Send("event " + token); }
    void TrackRevenue(const std::string& token, double amount, const std::string& currency) override {
        Send("revenue event " + token + " " + std::to_string(amount) + " " + currency);
    }
    void TrackAdRevenue(const std::string& source, const std::string& json) override {
        Send("ad revenue from " + source + ": " + json);
    }
    // Both ids stay empty for the whole run here, so callers must cope with an id that never
    // arrives.
    std::string DeviceId() const override { return ""; }
    std::string GoogleAdId() const override { return ""; }
    void SetPushToken(const std::string& token) override { Send("push token " + token); }

private:
    static void Send(const std::string& what) {
        engine::Log::Debug("Attribution (desktop, not sent): " + what);
    }
};

// Created on the first call, together with the factory for the desktop sink.
ServiceSlot<AttributionSink>& AttributionSinkSlot() {
    static ServiceSlot<AttributionSink> slot([] { return std::make_unique<DesktopAttributionSink>(); });
    return slot;
}

}  // namespace

AttributionSink& AttributionSink::Instance() { return AttributionSinkSlot().Get(); }

void AttributionSink::SetInstance(std::unique_ptr<AttributionSink> sink) { AttributionSinkSlot().Set(std::move(sink)); }

}  // namespace game
