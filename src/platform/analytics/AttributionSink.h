#pragma once

#include <memory>
#include <string>

namespace game {

struct AttributionConfig {
    std::string appToken;
    bool sandbox = false;  // debug builds report to the sandbox environment
    bool sendInBackground = true;
    bool eventBuffering = true;
    bool openDeferredDeepLinks = true;
};

// The install-attribution service: events named by short tokens, revenue, ad revenue and the push token.
// Fire and forget. The desktop one logs what it would send and has no device id of its own. Main thread.
class AttributionSink {
public:
    virtual ~AttributionSink() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackEvent(const std::string& token) = 0;
    virtual void TrackRevenue(const std::string& token, double amount, const std::string& currency) = 0;
    // `source` is the service's tag for the ad network; `json` the revenue record.
    virtual void TrackAdRevenue(const std::string& source, const std::string& json) = 0;
    // The service's own id of this device; empty until it has one.
    virtual std::string DeviceId() const = 0;
    // The platform's advertising id as the service reports it (Android's Google id); empty until known.
    virtual std::string GoogleAdId() const = 0;
    virtual void SetPushToken(const std::string& token) = 0;

    static AttributionSink& Instance();
    static void SetInstance(std::unique_ptr<AttributionSink> sink);  // null: a fresh desktop sink
};

}  // namespace game
