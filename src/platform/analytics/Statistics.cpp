/*
 * Routes the game's analytics calls to the attribution, analytics and crash services, each behind
 * its own gate. Attribution events need a permitted channel and a non-empty token, app events need
 * the readiness flag, and game-analytics events need shouldSendEnvent. Event tokens come from a
 * JSON resource read on first use, with overrides looked up before it. IsSupportFirebase has to be
 * called, and answered with available, before the Firebase functions send anything.
 */
#include "src/platform/analytics/Statistics.h"

#include <atomic>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/analytics/AttributionSink.h"
#include "src/platform/bridge/CrashReporter.h"
#include "src/platform/bridge/RunningOn.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

struct AttributionSettings {
    bool loaded = false;
    std::string appToken;
    std::map<std::string, std::string> events;
};

AttributionSettings settings;
std::map<std::string, std::string> tokenOverrides;
// The analytics SDK may answer on a worker thread; the answer only sets this flag.
std::atomic<bool> firebaseReady{false};

// The constant exists for its initialiser, which registers the reset during static initialisation
// without a call from start-up code.
const bool kStatisticsRegistered = [] {
    GameSingletons::OnReset([] { Statistics::ResetForTests(); });
    return true;
}();

// Reads the resource once and returns the same object from then on. Without a usable app token the
// events are not read either, so each role without an override resolves to an empty token.
const AttributionSettings& Settings() {
    (void)kStatisticsRegistered;
    if (settings.loaded) return settings;
    // Set before the read, so a missing or malformed resource is tried and logged once, not again
    // at every event.
    settings.loaded = true;
    std::string error;
    std::optional<nlohmann::json> loaded = engine::Resources::LoadJsonObject("config/attribution", error);
    if (!loaded || !loaded->contains("appToken") || !(*loaded)["appToken"].is_string()) {
        engine::Log::Error("Attribution settings have no app token (" +
                           (loaded ? std::string("no \"appToken\"") : error) + "); no events are sent");
        return settings;
    }
    const nlohmann::json& doc = *loaded;
    settings.appToken = doc["appToken"].get<std::string>();
    if (doc.contains("events") && doc["events"].is_object()) {
        for (const auto& [role, token] : doc["events"].items()) {
            // A role whose token is not a string is skipped and later counts as unknown; the other
            // roles still load.
            if (token.is_string()) settings.events[role] = token.get<std::string>();
        }
    }
    return settings;
}

// Gate for single events only. StartAdjust makes a narrower test of its own, for the KESTA channel
// alone.
bool AttributionAllowed() {
    const AppChannel channel = GameData::GetInstance().GetChannel();
    return channel != AppChannel::OPPO && channel != AppChannel::KESTA && !OnDesktop();
}

std::string ScenePrefix() { return UserData::GetInstance().useOldScene ? "old_" : "new_"; }

}  // namespace

void Statistics::StartAdjust() {
    const GameData& data = GameData::GetInstance();
    if (data.GetChannel() == AppChannel::KESTA) return;
    AttributionConfig config;
    // This may be the first use of the settings and so trigger the read. After a failed read the
    // token is empty and the start is still requested.
    config.appToken = Settings().appToken;
    config.sandbox = data.GetProjectConfig().IsDebug;
    config.sendInBackground = true;
    config.eventBuffering = true;
    config.openDeferredDeepLinks = true;
    AttributionSink::Instance().Start(config);
    SDKManager::SendAdjustPushToken();
}

void Statistics::Adjust_Event(const std::string& token) {
    if (!AttributionAllowed() || token.empty()) return;
    AttributionSink::Instance().TrackEvent(token);
}

void Statistics::Adjust_RevenueEvent(const std::string& token, double price) {
    if (!AttributionAllowed() || token.empty()) return;
    AttributionSink::Instance().TrackRevenue(token, price, "USD");
}

void Statistics::SetEventToken(const std::string& role, const std::string& token) {
    tokenOverrides[role] = token;
}

// An override wins even when it is empty. Setting a role to an empty token therefore silences it,
// because Adjust_Event drops empty tokens.
std::string Statistics::EventToken(const std::string& role) {
    if (auto o = tokenOverrides.find(role); o != tokenOverrides.end()) return o->second;
    const auto& events = Settings().events;
    auto it = events.find(role);
    return it == events.end() ? std::string() : it->second;
}

void Statistics::Adjust_RoleEvent(const std::string& role) { Adjust_Event(EventToken(role)); }

void Statistics::IsSupportFirebase() {
    AnalyticsSink::Instance().CheckDependencies([](bool available) {
        if (available) {
            // The flag is only ever raised here; an unavailable answer logs an error and leaves it
            // as it was.
            firebaseReady = true;
        } else {
            engine::Log::Error("Could not resolve all Firebase dependencies: unavailable");
        }
    });
}

bool Statistics::isSupportFirebase() { return firebaseReady; }

void Statistics::Firebase_Event(const std::string& id) {
    if (firebaseReady) AnalyticsSink::Instance().AppEvent(id);
}

void Statistics::Firebase_Event(const std::string& id, const std::string& parameterName,
                                double parameterValue) {
    if (firebaseReady) AnalyticsSink::Instance().AppEvent(id, parameterName, parameterValue);
}

void Statistics::Firebase_ExceptionEvent(const std::string& errorMsg) {
    if (firebaseReady) CrashReporter::Instance().ReportNonFatal(errorMsg);
}

bool Statistics::shouldSendEnvent() { return ProjectConst::IsDebug ? forceEvent : !isTestDevice; }

void Statistics::GA_DesignEvent(const std::string& id) {
    // Logged ahead of the gate, so the line appears even when the event is held back.
    engine::Log::Info("GA_DesignEvent----" + id);
    if (shouldSendEnvent()) AnalyticsSink::Instance().DesignEvent(id);
}

void Statistics::GA_ProgressionEvent(const std::string& status, const std::string& progression01) {
    if (shouldSendEnvent()) AnalyticsSink::Instance().ProgressionEvent(status, progression01);
}

void Statistics::GA_RevenueEvent(const std::string& currency, float price, const std::string& sourceType,
                                 const std::string& identifier, const std::string&, const std::string&) {
    if (!shouldSendEnvent()) return;
    // The bounds keep the conversion to cents inside an int: 1e7 * 100 is 1e9, below the limit of
    // 2147483647. NaN needs the isfinite test, since both comparisons are false for it. A price of
    // 0 passes.
    if (!std::isfinite(price) || price < 0 || price > 1e7f) {
        engine::Log::Error("GA_RevenueEvent: refused the price " + std::to_string(price) + " of " +
                           identifier);
        return;
    }
    BusinessEvent event;
    event.currency = currency;
    // Rounded, not truncated: 4.99f * 100 is 498.99997.
    event.amount = static_cast<int>(std::lround(static_cast<double>(price) * 100.0));
    event.itemType = sourceType;
    event.itemId = identifier;
    event.receipt = PurchaseDataCache::curPayJson;
    event.signature = PurchaseDataCache::curPaySignature;
    AnalyticsSink::Instance().Business(event);
}

void Statistics::GA_SourceEvent(ResourceFlow flowType, const std::string& currency, float amount,
                                const std::string& itemType, const std::string& itemId) {
    if (shouldSendEnvent())
        AnalyticsSink::Instance().Resource({flowType, currency, amount, itemType, itemId});
}

// With the old scene, step 10 sends "FTE_map_old_10" and then "FTE_new_guide_10"; step 11 sends
// only "FTE_map_old_11".
void Statistics::FastGuideEvent(int step) {
    const std::string name = "FTE_map_" + ScenePrefix() + std::to_string(step);
    GA_DesignEvent(name);
    engine::Log::Info("打点： " + name);
    if (step <= 10) NewFastGuideEvent(step);
}

void Statistics::NewFastGuideEvent(int step) {
    engine::Log::Info("NewFastGuideEvent step--" + std::to_string(step));
    const std::string name = "FTE_new_guide_" + std::to_string(step);
    GA_DesignEvent(name);
    // The server log is not behind shouldSendEnvent, so steps from 3 on reach an installed road
    // even when the design event is held back.
    if (step >= 3) ServerLog("guide", name);
}

// Day 2 in the new scene gives "Login_map_new_2".
void Statistics::FastLoginEvent(int day) {
    const std::string name = "Login_map_" + ScenePrefix() + std::to_string(day);
    GA_DesignEvent(name);
    engine::Log::Info("打点： " + name);
}

void Statistics::ResetForTests() {
    // Also clears the loaded flag, so the next use reads the resource again. An installed
    // serverLogRoad is left in place.
    settings = AttributionSettings{};
    tokenOverrides.clear();
    forceEvent = false;
    isTestDevice = false;
    firebaseReady = false;
}

}  // namespace game
