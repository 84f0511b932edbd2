#include "src/platform/notify/LocalNotifications.h"

#include "engine/core/Log.h"
#include "src/platform/bridge/ServiceSlot.h"

namespace game {

namespace {

class DesktopLocalNotifications final : public LocalNotifications {
public:
    void Schedule(const LocalNotification& n) override {
        if (n.delayMs < 0) {
            engine::Log::Warning("Local notification " + std::to_string(n.id) + " refused: negative delay " +
                                 std::to_string(n.delayMs) + " ms");
            return;
        }
        engine::Log::Info("Local notification (desktop, not shown): " + std::to_string(n.id) + " in " +
                          std::to_string(n.delayMs) + " ms: \"" + n.title + "\" \"" + n.text + "\"");
    }
    void Cancel(int id) override {
        engine::Log::Debug("Local notification (desktop): cancel " + std::to_string(id));
    }
};

ServiceSlot<LocalNotifications>& LocalNotificationsSlot() {
    static ServiceSlot<LocalNotifications> slot([] { return std::make_unique<DesktopLocalNotifications>(); });
    return slot;
}

}  // namespace

LocalNotifications& LocalNotifications::Instance() { return LocalNotificationsSlot().Get(); }

void LocalNotifications::SetInstance(std::unique_ptr<LocalNotifications> service) {
    LocalNotificationsSlot().Set(std::move(service));
}

}  // namespace game
