/*
 * Filters the game's analytics by channel, platform and readiness before passing them to the
 * attribution and analytics sinks. Attribution events are found in two steps: EventToken turns a
 * role into a token from settings read once, and Adjust_Event sends that token. Analytics events
 * flow only after IsSupportFirebase has been called and the SDK has answered that it is available.
 */
#include "src/platform/Statistics.h"

#include <atomic>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/data/GameData.h"
#include "src/platform/AnalyticsSink.h"
#include "src/platform/AttributionSink.h"
#include "src/platform/SDKManager.h"
#include "src/shell/GameSingletons.h"

namespace game {

namespace {

// `loaded` records that reading was tried, not that it worked; after a failure the other two
// members stay empty.
struct AttributionSettings {
    bool loaded = false;
    std::string appToken;
    std::map<std::string, std::string> events;
};

AttributionSettings settings;
// The analytics SDK may answer on a worker thread; the answer only sets this flag.
std::atomic<bool> firebaseReady{false};

// Hooks the reset of settings and readiness into the common singleton reset during static
// initialisation.
const bool registered = [] {
    GameSingletons::OnReset([] { Statistics::ResetForTests(); });
    return true;
}();

const AttributionSettings& Settings() {
    (void)registered;
    if (settings.loaded) return settings;
    // Set before reading, so a missing or bad file is logged once and not read again until
    // ResetForTests.
    settings.loaded = true;
    std::string error;
    std::optional<nlohmann::json> loaded = engine::Resources::LoadJsonObject("config/attribution", error);
    if (!loaded || !loaded->contains("appToken") || !(*loaded)["appToken"].is_string()) {
        engine::Log::Error("Attribution settings have no app token (" + (loaded ? std::string("no \"appToken\"") : error) +
                           "); no events are sent");
        return settings;
    }
    const nlohmann::json& doc = *loaded;
    settings.appToken = doc["appToken"].get<std::string>();
    if (doc.contains("events") && doc["events"].is_object()) {
        for (const auto& [role, token] : doc["events"].items()) {
            // Entries whose token is not text are skipped; their roles then look unknown to
            // EventToken.
            if (token.is_string()) settings.events[role] = token.get<std::string>();
        }
    }
    return settings;
}

bool OnDesktop() { return engine::Application::Platform() == engine::RuntimePlatform::Other; }

}  // namespace

void Statistics::StartAdjust() {
    const GameData& data = GameData::GetInstance();
    if (data.GetChannel() == AppChannel::KESTA) return;
    AttributionConfig config;
    config.appToken = Settings().appToken;
    config.sandbox = data.GetProjectConfig().IsDebug;
    config.sendInBackground = true;
    config.eventBuffering = true;
    config.openDeferredDeepLinks = true;
    AttributionSink::Instance().Start(config);
    // Must follow Start: the push token is built from the device id of the SDK started above.
    SDKManager::SendAdjustPushToken();
}

void Statistics::Adjust_Event(const std::string& token) {
    const AppChannel channel = GameData::GetInstance().GetChannel();
    if (channel == AppChannel::OPPO || channel == AppChannel::KESTA || OnDesktop()) return;
    // An unknown role gives an empty token, so passing EventToken's result straight in is legal
    // and sends nothing.
    if (token.empty()) return;
    AttributionSink::Instance().TrackEvent(token);
}

// Answers a copy, so the caller's text survives a reset of the settings.
std::string Statistics::EventToken(const std::string& role) {
    const auto& events = Settings().events;
    auto it = events.find(role);
    return it == events.end() ? std::string() : it->second;
}

void Statistics::IsSupportFirebase() {
    // The callback touches nothing but the atomic flag and the log, since it may run on another
    // thread. A negative answer leaves the flag as it was.
    AnalyticsSink::Instance().CheckDependencies([](bool available) {
        if (available) {
            firebaseReady = true;
        } else {
            engine::Log::Error("Could not resolve all Firebase dependencies: unavailable");
        }
    });
}

bool Statistics::isSupportFirebase() { return firebaseReady; }

void Statistics::Firebase_Event(const std::string& id) {
    // Events sent before the SDK is ready are dropped, not queued.
    if (firebaseReady) AnalyticsSink::Instance().AppEvent(id);
}

void Statistics::ResetForTests() {
    settings = AttributionSettings{};
    firebaseReady = false;
}

}  // namespace game
