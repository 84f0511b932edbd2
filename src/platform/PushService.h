#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

// The push SDK's ids of this device. The desktop one has none: it answers two empty texts. Main thread.
class PushService {
public:
    using IdsCallback = std::function<void(const std::string& playerId, const std::string& pushToken)>;

    virtual ~PushService() = default;

    // `done` runs on the main thread in a later frame; the caller guards its own lifetime (a handle).
    virtual void RequestIds(IdsCallback done) = 0;

    static PushService& Instance();
    static void SetInstance(std::unique_ptr<PushService> service);  // null: a fresh desktop service
};

}  // namespace game
