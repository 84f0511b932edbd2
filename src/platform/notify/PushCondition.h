#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One background scheduling pass of the local notifications: the free box ready, an arena box ready or
// none unlocking, and the three come-back reminders. Each box notification has a settings key holding the
// Unix second (decimal text) at which it is due; a key that is due means the notification has fired, and it
// blocks that notification until the box windows delete the key. A key is written only when its
// notification was scheduled. Main thread.
class PushCondition {
public:
    static constexpr const char* kFreeBoxKey = "push_freeBox";
    static constexpr const char* kPvpBoxKey = "push_pvpBox";
    static constexpr const char* kPvpBoxUnlockKey = "push_pvpBox_unlock";
    // Localisation terms of the texts.
    static constexpr const char* kFreeBoxTerm = "free_box_open";
    static constexpr const char* kBoxOpenTerm = "box_open";
    static constexpr const char* kBoxUnlockTerm = "push_box_unclock";
    static constexpr const char* kLeaveTerm = "2days_leave";
    static constexpr int kLeadSeconds = 5;  // added to every box delay
    static constexpr int64_t kDayMs = 86'400'000;

    // The box timers, in seconds counted from the moment they arrived (TimeManager::SetCardTimeMoment).
    struct FreeBox {
        int count = 0;  // boxes ready now
        double reset_time = 0;
    };
    struct ArenaSlot {
        double coolDown = 0;
        std::string start_at;  // empty while the box is not unlocking
    };
    struct State {
        bool localPush = false;
        bool isLogin = false;
        std::optional<FreeBox> freeBox;                    // absent: no free-box record
        std::optional<std::vector<ArenaSlot>> arenaSlots;  // absent: no slot record
        double elapsed = 0;                                // seconds since the box timers arrived
        int64_t now = 0;                                   // Unix seconds of the local clock
    };

    // The state as the game holds it now (UserData, HttpNetWork, DataCache, TimeManager).
    static State Current();
    // Schedules through Notification::NotificationMessage and stores the keys; nothing unless the switch
    // is on and the player is logged in.
    static void Run(const State& state);

private:
    // The key exists and names a moment not later than now. A key that is not a number counts as absent.
    static bool AlreadySent(const char* key, int64_t now);
    static void ScheduleFreeBox(const FreeBox& box, const State& state);
    static void ScheduleArenaBoxes(const std::vector<ArenaSlot>& slots, const State& state);
    static void ScheduleComeBack();
};

}  // namespace game
