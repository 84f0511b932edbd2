/*
 * Holds the push service behind Instance() in a slot whose factory builds the desktop one, and
 * lets SetInstance replace it.
 */
#include "src/platform/PushService.h"

#include "engine/core/Log.h"
#include "src/platform/LaterFrame.h"
#include "src/platform/ServiceSlot.h"

namespace game {

namespace {

class DesktopPushService final : public PushService {
public:
    void RequestIds(IdsCallback done) override {
        engine::Log::Debug("Push (desktop): no push service here; answering empty ids");
        // Posted, not called at once, so the desktop keeps the rule that answers come in a later
        // frame.
        if (done) PostLater(alive_, [done = std::move(done)] { done("", ""); });
    }

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

ServiceSlot<PushService>& Slot() {
    // Built on first use, so it does not depend on the order of static initialisation.
    static ServiceSlot<PushService> slot([] { return std::make_unique<DesktopPushService>(); });
    return slot;
}

}  // namespace

PushService& PushService::Instance() { return Slot().Get(); }

void PushService::SetInstance(std::unique_ptr<PushService> service) { Slot().Set(std::move(service)); }

}  // namespace game
