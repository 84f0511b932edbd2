#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

// A store business event in the form the game-analytics service takes.
struct BusinessEvent {
    std::string currency;
    int amount = 0;  // hundredths of the currency unit
    std::string itemType;
    std::string itemId;
    std::string cartType;
    std::string receipt;
    std::string signature;
};

enum class ResourceFlow { Source, Sink };

struct ResourceEvent {
    ResourceFlow flow = ResourceFlow::Source;
    std::string currency;
    float amount = 0;
    std::string itemType;
    std::string itemId;
};

// The analytics services: the game-analytics one (design, progression, business and resource events) and the
// app-analytics one (named events with an optional number). Fire and forget: the SDKs buffer on their own.
// The desktop one logs what it would send. Main thread.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    virtual void DesignEvent(const std::string& id) = 0;
    virtual void ProgressionEvent(const std::string& status, const std::string& progression) = 0;
    virtual void Business(const BusinessEvent& event) = 0;
    virtual void Resource(const ResourceEvent& event) = 0;

    // Asks the app-analytics SDK whether its dependencies are usable; `done` runs on the main thread in a
    // later frame with the answer (the desktop answers true: it logs).
    virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
    virtual void AppEvent(const std::string& name) = 0;
    virtual void AppEvent(const std::string& name, const std::string& parameter, double value) = 0;

    static AnalyticsSink& Instance();
    static void SetInstance(std::unique_ptr<AnalyticsSink> sink);  // null: a fresh desktop sink
};

}  // namespace game
