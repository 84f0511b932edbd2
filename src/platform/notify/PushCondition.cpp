#include "src/platform/notify/PushCondition.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerLinks.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/platform/notify/Notification.h"

namespace game {

namespace {

// Each record counts from its own arrival; the state counts every timer from the card timer moment.
double AsOfCardMoment(int seconds, float moment) {
    return static_cast<double>(seconds) + static_cast<double>(moment) -
           static_cast<double>(TimeManager::SetCardTimeMoment);
}

std::optional<PushCondition::FreeBox> ReadFreeBox(const std::optional<FreeBoxData>& box) {
    if (!box) return std::nullopt;
    return PushCondition::FreeBox{box->count, AsOfCardMoment(box->reset_time, box->moment)};
}

std::optional<std::vector<PushCondition::ArenaSlot>> ReadArenaSlots(
    const std::optional<std::vector<PvpBoxData>>& slots) {
    if (!slots) return std::nullopt;
    std::vector<PushCondition::ArenaSlot> out;
    for (const PvpBoxData& s : *slots) out.push_back({AsOfCardMoment(s.coolDown, s.moment), s.start_at});
    return out;
}

std::string Text(const char* term) { return engine::LocalizationTable::Instance().Translate(term); }

void Store(const char* key, int64_t moment) {
    engine::Settings::Instance().SetString(key, std::to_string(moment));
}

}  // namespace

PushCondition::State PushCondition::Current() {
    State state;
    state.localPush = UserData::GetInstance().localPush;
    state.isLogin = PlayerLinks::isLogin;
    const DataCache& cache = DataCache::Instance();
    state.freeBox = ReadFreeBox(cache.freeBoxData);
    state.arenaSlots = ReadArenaSlots(cache.PVPBoxs);
    state.elapsed = TimeManager::GetCardThroughTime();
    state.now = TimeManager::GetCurrentTimeUnix();
    return state;
}

bool PushCondition::AlreadySent(const char* key, int64_t now) {
    const engine::Settings& settings = engine::Settings::Instance();
    if (!settings.HasKey(key)) return false;
    const std::string text = settings.GetString(key);
    int64_t due = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), due);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning(std::string("Notification: \"") + key + "\" holds \"" + text +
                             "\", not a Unix time; it is replaced");
        return false;
    }
    return due <= now;
}

void PushCondition::Run(const State& state) {
    if (!state.localPush || !state.isLogin) {
        engine::Log::Info(
            "Notification: local notifications are off or the player is not logged in; "
            "nothing scheduled");
        return;
    }
    if (state.freeBox) ScheduleFreeBox(*state.freeBox, state);
    if (state.arenaSlots) ScheduleArenaBoxes(*state.arenaSlots, state);
    ScheduleComeBack();
    // The app may be killed in the background before the next frame would write the keys.
    if (engine::Settings::Instance().IsDirty()) engine::Settings::Instance().Save();
}

void PushCondition::ScheduleFreeBox(const FreeBox& box, const State& state) {
    if (AlreadySent(kFreeBoxKey, state.now)) {
        engine::Log::Info("Notification: free box already sent; skipped");
        return;
    }
    const int64_t s = box.count > 0
                          ? kLeadSeconds
                          : static_cast<int64_t>(std::ceil(box.reset_time - state.elapsed)) + kLeadSeconds;
    if (!Notification::NotificationMessage(Notification::PushFreeBox, Text(kFreeBoxTerm), s * 1000, false)) {
        // Nothing went out, so no key: a stored past moment would block every later free-box reminder.
        engine::Log::Info("Notification: free box reset time passed " + std::to_string(-s) +
                          " s ago without a box; nothing scheduled");
        return;
    }
    Store(kFreeBoxKey, state.now + s);
    engine::Log::Info("Notification: free box in " + std::to_string(s) + " s");
}

void PushCondition::ScheduleArenaBoxes(const std::vector<ArenaSlot>& slots, const State& state) {
    if (slots.empty()) return;
    const bool unlocking =
        std::any_of(slots.begin(), slots.end(), [](const ArenaSlot& slot) { return !slot.start_at.empty(); });

    if (AlreadySent(kPvpBoxKey, state.now)) {
        engine::Log::Info("Notification: arena box ready already sent; skipped");
    } else if (unlocking) {
        double m = slots.front().coolDown - state.elapsed;
        for (const ArenaSlot& slot : slots) m = std::min(m, slot.coolDown - state.elapsed);
        const int64_t s = static_cast<int64_t>(std::ceil(std::max(0.0, m))) + kLeadSeconds;
        Notification::NotificationMessage(Notification::PushCanOpenBox, Text(kBoxOpenTerm), s * 1000, false);
        Store(kPvpBoxKey, state.now + s);
        engine::Log::Info("Notification: arena box ready in " + std::to_string(s) + " s");
    }

    if (AlreadySent(kPvpBoxUnlockKey, state.now)) {
        engine::Log::Info("Notification: arena box unlock reminder already sent; skipped");
    } else if (!unlocking) {
        Notification::NotificationMessage(Notification::PushCanOpenBox, Text(kBoxUnlockTerm),
                                          kLeadSeconds * 1000, false);
        Store(kPvpBoxUnlockKey, state.now + kLeadSeconds);
        engine::Log::Info("Notification: arena box unlock reminder in " + std::to_string(kLeadSeconds) +
                          " s");
    }
}

void PushCondition::ScheduleComeBack() {
    const std::string text = Text(kLeaveTerm);
    Notification::NotificationMessage(Notification::Push2Day, text, 2 * kDayMs, false);
    Notification::NotificationMessage(Notification::Push4Day, text, 4 * kDayMs, false);
    Notification::NotificationMessage(Notification::Push8Day, text, 8 * kDayMs, false);
    engine::Log::Info("Notification: come-back reminders in 2, 4 and 8 days");
}

}  // namespace game
