#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "src/shell/util/GameUtil.h"

namespace game {

// The shared clock. Its static part keeps the moments at which the server's countdowns arrived and answers
// time conversions at any time; the component (one, on the platform bridge's object from the first successful
// login on) ends the ranking, ladder and bonus countdowns about once a second and counts next-day returns.
// Moments are float seconds of real time since the app started (unscaled; Time::RealtimeSinceStartup), unless
// a field says otherwise. Main thread only.
class TimeManager : public engine::Component {
public:
    // The object the clock runs on (the platform bridge's), installed at start-up.
    static inline std::function<engine::GameObject*()> hostRoad;
    // Stored settings.
    static constexpr const char* kOfflineTime = "offline_time";  // Unix seconds of the last pause, as text
    static constexpr const char* kContinue = "continue";         // next-day returns; only ever grows
    static constexpr const char* kContinue3 = "continue3";       // 1 once the milestone event went out
    static constexpr const char* kContinue7 = "continue7";
    static constexpr const char* kContinue10 = "continue10";
    static constexpr float kLongSessionSeconds = 335.0f;

    // Attribution event roles (Statistics::EventToken).
    static constexpr const char* kRoleRunLong = "runLong";
    static constexpr const char* kRoleLoginDays3 = "loginDays3";  // every time the count reaches three
    static constexpr const char* kRoleLoginDays3First = "loginDays3First";
    static constexpr const char* kRoleLoginDays7 = "loginDays7";
    static constexpr const char* kRoleLoginDays10 = "loginDays10";

    // Ranking period (national and global share it), seconds.
    static inline float RankTime = 0;
    static inline float SetRankMoment = 0;
    static inline float SetGlobalRankMoment = 0;
    static inline float SetNationalRankMoment = 0;
    static inline bool serverSetRankTime = false;
    static inline float RetRankTime = 0;  // seconds left, kept by the tick
    // Ladder season, seconds.
    static inline float RankLevelTime = 0;
    static inline float SetRankLevelMoment = 0;
    static inline bool serverSetRankLevel = false;
    static inline float RetRankLevelTime = 0;
    // Box cards: every box countdown counts from this one moment.
    static inline float SetCardTimeMoment = 0;
    static inline bool serverSetCardTime = false;
    // Free coins: DataCache::bonusData's reset_time counts from this moment.
    static inline float SetBonusTimeMoment = 0;
    static inline bool serverSetBonusTime = false;
    static inline int RetBonusTime = 0;  // whole seconds left, kept by the tick
    // Stamped and read by the sync service and the offer windows; the clock only keeps them.
    static inline float ServerSetSpecialMoment = 0;
    static inline float ServerSetHalloweenBoxMoment = 0;
    static inline bool ServerSetPopSpecialAgainTime = false;
    static inline float ServerSetPopSpecialAgainMoment = 0;
    static inline float GetFreeMatchMoment = 0;  // the login reply stamps it with game time
    static inline float GetWheelVideoMoment = 0;
    static inline float SetHuntingTimeMoment = 0;
    static inline bool serverSetHuntingTime = false;
    static inline bool sessionSended = false;             // the long-run event went out this run
    static inline int time2Last = 0;                      // whole seconds away before the last focus gain
    static inline GameUtil::LocalDateTime OnlineTime{};   // the last focus gain (return check)
    static inline GameUtil::LocalDateTime OfflineTime{};  // the stored pause moment it compared with

    // Countdowns set by server replies: t seconds from now.
    static void ServerSetNationalRankTime(int t);
    static void ServerSetGlobalRankTime(int t);
    static void ServerSetRankLevelTime(int t);
    static void ServerSetCardTime();
    static void ServerSetBonusTime();
    static void ServerSetHuntingTime();
    static void ServerSetPopupSpecialAgain();

    // Seconds from a moment to now.
    static float GetBonusThroughTime();
    static float GetCardThroughTime();
    static float GetHuntingThroughTime();
    static float GetLuckyWheelThroughTime();
    static float GetFreeMatchThroughTime();

    // Whole seconds since 1970-01-01 00:00 UTC: the local now minus the epoch in local time, truncated.
    static int64_t GetCurrentTimeUnix();
    // The local date-time `unix` seconds after the epoch in local time.
    static GameUtil::LocalDateTime GetUnixDateTime(int64_t unix);

    // The return check: time away since the stored pause, and the next-day return count with its events.
    // Runs on the component's first frame and at every focus gain.
    static void Init();

    // Adds the clock to the platform bridge's object the first time and answers it; later calls change
    // nothing (SDKManager::BindTimeManager).
    static TimeManager* Bind();
    // The bound clock, or null before the first Bind.
    static TimeManager* Bound();

    // Stores "offline_time" = now and writes the settings at once: the app may be killed in the background.
    void QuitCase();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    static void ResetStatics();

private:
    static float Now();
    void Tick();

    float count_ = 0;   // unscaled seconds gathered toward the next tick
    float limite_ = 1;  // tick period, seconds
};

}  // namespace game
