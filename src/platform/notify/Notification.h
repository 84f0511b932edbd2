#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The local notifications of the app in the background: created and on every return to the foreground it
// cancels them; on every pause it runs one scheduling pass (PushCondition), so a notification fires only
// while the app stays in the background. Placed on a persistent scene object; it keeps no state besides the
// settings keys of PushCondition. Main thread.
class Notification : public engine::Component {
public:
    static constexpr int PushFreeCoin = 1;  // never scheduled or cancelled
    static constexpr int PushFreeBox = 2;
    static constexpr int PushCanOpenBox = 3;
    static constexpr int Push2Day = 4;
    static constexpr int Push4Day = 5;
    static constexpr int Push8Day = 6;

    static constexpr const char* kTitle = "Varnholt";
    static constexpr const char* kChannel = "default";

    // Schedules notification `id` showing `message` (already translated) after delayMs milliseconds, with
    // the fixed title and display options. A negative delay schedules nothing; answers whether it was
    // scheduled. isRepeatDay is not used.
    static bool NotificationMessage(int id, const std::string& message, int64_t delayMs, bool isRepeatDay);
    // Cancels notifications 2 to 6.
    static void CleanNotification();
    // One scheduling pass over the current game state.
    static void PushCondition();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace game
