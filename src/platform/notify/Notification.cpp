#include "src/platform/notify/Notification.h"

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "src/platform/notify/LocalNotifications.h"
#include "src/platform/notify/PushCondition.h"

namespace game {

bool Notification::NotificationMessage(int id, const std::string& message, int64_t delayMs,
                                       bool /*isRepeatDay*/) {
    if (delayMs < 0) return false;
    LocalNotification n;
    n.id = id;
    n.delayMs = delayMs;
    n.title = kTitle;
    n.text = message;
    n.background = engine::Color::FromBytes(255, 68, 68, 255);
    n.sound = true;
    n.vibrate = true;
    n.lights = true;
    n.bigIcon.clear();
    n.soundName.clear();
    n.channel = kChannel;
    LocalNotifications::Instance().Schedule(n);
    return true;
}

void Notification::CleanNotification() {
    for (int id : {PushFreeBox, PushCanOpenBox, Push2Day, Push4Day, Push8Day})
        LocalNotifications::Instance().Cancel(id);
}

void Notification::PushCondition() { game::PushCondition::Run(game::PushCondition::Current()); }

void Notification::Awake() { CleanNotification(); }

void Notification::OnApplicationPause(bool paused) {
    if (paused) {
        PushCondition();
    } else {
        CleanNotification();
    }
}

}  // namespace game
