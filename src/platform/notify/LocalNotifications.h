#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace game {

struct LocalNotification {
    int id = 0;
    int64_t delayMs = 0;  // from the moment it is scheduled
    std::string title;
    std::string text;
    engine::Color background = engine::Color::White();
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string bigIcon;
    std::string soundName;
    std::string channel = "default";
};

// The platform's local-notification service. Scheduling an id again replaces the earlier one; a negative
// delay is refused with a warning. The desktop one keeps nothing: it logs what it would schedule and cancel.
// Main thread.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;

    static LocalNotifications& Instance();
    static void SetInstance(std::unique_ptr<LocalNotifications> service);  // null: a fresh desktop one
};

}  // namespace game
