#include "src/platform/notify/PushService.h"

#include "engine/core/Log.h"
#include "src/platform/bridge/LaterFrame.h"
#include "src/platform/bridge/ServiceSlot.h"

namespace game {

namespace {

class DesktopPushService final : public PushService {
public:
    void RequestIds(IdsCallback done) override {
        engine::Log::Debug("Push (desktop): no push service here; answering empty ids");
        if (done) PostLater(alive_, [done = std::move(done)] { done("", ""); });
    }

    void Start(const std::string& appId, OpenedCallback) override {
        engine::Log::Debug("Push (desktop): would start the push SDK with app id " + appId);
    }
    void PromptForPermission(std::function<void(bool)> answered) override {
        engine::Log::Debug("Push (desktop): no notification permission to ask for");
        if (answered) PostLater(alive_, [answered = std::move(answered)] { answered(false); });
    }

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

ServiceSlot<PushService>& PushServiceSlot() {
    static ServiceSlot<PushService> slot([] { return std::make_unique<DesktopPushService>(); });
    return slot;
}

}  // namespace

PushService& PushService::Instance() { return PushServiceSlot().Get(); }

void PushService::SetInstance(std::unique_ptr<PushService> service) { PushServiceSlot().Set(std::move(service)); }

}  // namespace game
