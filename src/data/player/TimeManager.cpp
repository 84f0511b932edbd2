/*
 * Runs the countdowns that server replies start and works out how long the player was away. The
 * static setters stamp the moment a reply arrived; the component's Update gathers frame time and
 * calls Tick, which subtracts the time since that moment, and on expiry clears the flag before
 * sending its message. QuitCase stores the local time at a pause, and Init compares it with the
 * present at the first frame and at each focus gain. Bind has to succeed once before anything
 * ticks, while the static conversions work without it.
 */
#include "src/data/player/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerLinks.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

engine::Handle<TimeManager> bound;
// The stored pause moment that last counted as a next-day return: a focus gain without a pause in between
// (a system overlay) finds the same moment and must not count the same return twice.
std::optional<std::string> countedPause;

[[maybe_unused]] const bool kTimeManagerResetRegistered = [] {
    GameSingletons::OnReset(&TimeManager::ResetStatics);
    return true;
}();

// Sends the milestone event the first time only, remembered in the settings.
void Milestone(const char* key, const char* role) {
    engine::Settings& settings = engine::Settings::Instance();
    if (settings.GetInt(key, 0) != 0) return;
    settings.SetInt(key, 1);
    PlayerLinks::Role(role);
}

}  // namespace

float TimeManager::Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

// National and global replies write the same RankTime and SetRankMoment, so whichever arrives
// later sets the shared countdown; only the moment of each list is kept apart.
void TimeManager::ServerSetNationalRankTime(int t) {
    RankTime = static_cast<float>(t);
    SetRankMoment = SetNationalRankMoment = Now();
    serverSetRankTime = true;
}

void TimeManager::ServerSetGlobalRankTime(int t) {
    RankTime = static_cast<float>(t);
    SetRankMoment = SetGlobalRankMoment = Now();
    serverSetRankTime = true;
}

void TimeManager::ServerSetRankLevelTime(int t) {
    RankLevelTime = static_cast<float>(t);
    SetRankLevelMoment = Now();
    serverSetRankLevel = true;
}

void TimeManager::ServerSetCardTime() {
    SetCardTimeMoment = Now();
    serverSetCardTime = true;
}

void TimeManager::ServerSetBonusTime() {
    SetBonusTimeMoment = Now();
    serverSetBonusTime = true;
}

void TimeManager::ServerSetHuntingTime() {
    SetHuntingTimeMoment = Now();
    serverSetHuntingTime = true;
}

void TimeManager::ServerSetPopupSpecialAgain() {
    ServerSetPopSpecialAgainMoment = Now();
    ServerSetPopSpecialAgainTime = true;
}

float TimeManager::GetBonusThroughTime() { return Now() - SetBonusTimeMoment; }
float TimeManager::GetCardThroughTime() { return Now() - SetCardTimeMoment; }
float TimeManager::GetHuntingThroughTime() { return Now() - SetHuntingTimeMoment; }
float TimeManager::GetLuckyWheelThroughTime() { return Now() - GetWheelVideoMoment; }
float TimeManager::GetFreeMatchThroughTime() { return Now() - GetFreeMatchMoment; }

// GetUnixDateTime(0) is the epoch shifted by the local offset, so the offset drops out of the
// difference: at UTC+8 both sides carry the same eight hours.
int64_t TimeManager::GetCurrentTimeUnix() {
    return GameUtil::GetTimeOffset(engine::WallClock::LocalNow(), GetUnixDateTime(0));
}

GameUtil::LocalDateTime TimeManager::GetUnixDateTime(int64_t unix) {
    // Beyond this the milliseconds leave int64; the clock saturates at its ends anyway.
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 1000 - 86'400;
    const int64_t seconds = unix > kLimit ? kLimit : unix < -kLimit ? -kLimit : unix;
    return engine::WallClock::ToCivil(seconds * 1000, GameUtil::LocalEpochOffsetMinutes());
}

void TimeManager::Init() {
    // Both moments start equal, so a missing or unreadable stored pause reads as no time away
    // rather than leaving the values of an earlier call.
    OfflineTime = OnlineTime = engine::WallClock::LocalNow();
    time2Last = 0;
    engine::Settings& settings = engine::Settings::Instance();
    const std::string stored = settings.GetString(kOfflineTime, "");
    const int c = settings.GetInt(kContinue, 0);
    if (stored.empty()) return;
    std::optional<GameUtil::LocalDateTime> pause = GameUtil::GetTime(stored);
    if (!pause) {
        engine::Log::Warning("TimeManager: the stored pause moment is unreadable; the time away stays 0");
        return;
    }
    OfflineTime = *pause;
    const int64_t away = GameUtil::GetTimeOffset(OnlineTime, OfflineTime);
    // A device clock set back since the pause gives a negative difference, which becomes 0; a very
    // long absence stops at the largest int instead of wrapping.
    time2Last = static_cast<int>(std::clamp<int64_t>(away, 0, std::numeric_limits<int>::max()));
    if (!GameUtil::isDayContonue(OfflineTime, OnlineTime) || countedPause == stored) return;
    countedPause = stored;
    settings.SetInt(kContinue, c + 1);
    // `c` is the count before this return was added, so 2, 6 and 9 stand for the third, seventh
    // and tenth return.
    if (c == 2) {
        PlayerLinks::Role(kRoleLoginDays3);
        Milestone(kContinue3, kRoleLoginDays3First);
    } else if (c == 6) {
        Milestone(kContinue7, kRoleLoginDays7);
    } else if (c == 9) {
        Milestone(kContinue10, kRoleLoginDays10);
    }
}

// Safe to repeat: an existing clock is answered as it is, and when there is no host nothing is
// bound, so a later call tries again.
TimeManager* TimeManager::Bind() {
    if (TimeManager* clock = bound.Get()) return clock;
    engine::GameObject* host = hostRoad ? hostRoad() : nullptr;
    if (!host) {
        engine::Log::Error("TimeManager: no object to run the clock on");
        return nullptr;
    }
    bound = host->AddComponent<TimeManager>();
    return bound.Get();
}

TimeManager* TimeManager::Bound() { return bound.Get(); }

void TimeManager::QuitCase() {
    engine::Settings& settings = engine::Settings::Instance();
    settings.SetString(kOfflineTime, GameUtil::ConvertDateTimeString(engine::WallClock::LocalNow()));
    if (!settings.Save()) {
        engine::Log::Warning("TimeManager: the pause moment is not on disk yet; the frame loop retries");
    }
}

void TimeManager::Start() { Init(); }

void TimeManager::Update() {
    const float d = engine::Time::UnscaledDeltaTime();
    // Frame time is gathered until it exceeds one second, and the next frame takes one second off
    // and ticks. With frames of 0.5 s the sum runs 0.5, 1.0, 1.5, then 1.5 - 1 + 0.5 = 1.0 with
    // the first tick; after that every second frame ticks. The remainder is carried over, so the
    // period doesn't drift. After a long frame ticks come on successive frames, which does no harm
    // because Tick computes from moments instead of counting down.
    if (count_ <= limite_) {
        count_ += d;
        return;
    }
    count_ = count_ - 1 + d;
    Tick();
}

void TimeManager::Tick() {
    const float now = Now();
    if (!sessionSended && now >= kLongSessionSeconds) {
        sessionSended = true;
        PlayerLinks::Role(kRoleRunLong);
    }
    // With RankTime 60 stamped at 100 s, a tick at 130 s leaves 30. Exactly 0 still counts as
    // running; the first tick below 0 ends it. Clearing the flag makes the reset message go out
    // once per countdown.
    if (serverSetRankTime) {
        RetRankTime = RankTime - (now - SetRankMoment);
        if (RetRankTime < 0) {
            serverSetRankTime = false;
            RetRankTime = RankTime = 0;
            Send(MessageDefine::Msg_ResetRank);
        }
    }
    if (serverSetRankLevel) {
        RetRankLevelTime = RankLevelTime - (now - SetRankLevelMoment);
        if (RetRankLevelTime < 0) {
            serverSetRankLevel = false;
            RetRankLevelTime = RankLevelTime = 0;
            Send(MessageDefine::Msg_ResetRankLevel);
        }
    }
    if (serverSetBonusTime) {
        DataCache& cache = DataCache::Instance();
        if (!cache.bonusData) {
            // Stamped without a record: there is nothing to count down, and the next record stamps it again.
            engine::Log::Warning("TimeManager: the bonus countdown has no free-coin record; it is stopped");
            serverSetBonusTime = false;
            // Leaves the whole tick, so a countdown added below the bonus block would be skipped
            // in this case.
            return;
        }
        // Elapsed time is rounded down, so the display never runs ahead: with reset_time 10 and
        // 9.4 s gone, 1 is left, and at 10.0 s the result is 0 and the bonus opens. The cache is
        // updated before the message so that its receivers find the bonus ready.
        RetBonusTime = cache.bonusData->reset_time - static_cast<int>(std::floor(GetBonusThroughTime()));
        if (RetBonusTime <= 0) {
            serverSetBonusTime = false;
            RetBonusTime = 0;
            cache.bonus = true;
            cache.bonusData->receive = true;
            Send(MessageDefine::Msg_InitDot);
        }
    }
}

void TimeManager::OnApplicationPause(bool paused) {
    if (paused) QuitCase();
}

void TimeManager::OnApplicationFocus(bool focused) {
    if (focused) Init();
}

// Puts the static state back for a fresh start. Forgetting the handle lets the next Bind add a
// clock again, and forgetting countedPause lets a stored pause be counted anew.
void TimeManager::ResetStatics() {
    RankTime = SetRankMoment = SetGlobalRankMoment = SetNationalRankMoment = 0;
    serverSetRankTime = false;
    RetRankTime = 0;
    RankLevelTime = SetRankLevelMoment = RetRankLevelTime = 0;
    serverSetRankLevel = false;
    SetCardTimeMoment = 0;
    serverSetCardTime = false;
    SetBonusTimeMoment = 0;
    serverSetBonusTime = false;
    RetBonusTime = 0;
    ServerSetSpecialMoment = ServerSetHalloweenBoxMoment = 0;
    ServerSetPopSpecialAgainTime = false;
    ServerSetPopSpecialAgainMoment = GetFreeMatchMoment = GetWheelVideoMoment = 0;
    SetHuntingTimeMoment = 0;
    serverSetHuntingTime = false;
    sessionSended = false;
    time2Last = 0;
    OnlineTime = OfflineTime = {};
    bound.Reset();
    countedPause.reset();
}

}  // namespace game
