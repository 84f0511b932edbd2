#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

// The push SDK's ids of this device. The desktop one has none: it answers two empty texts. Main thread.
class PushService {
public:
    using IdsCallback = std::function<void(const std::string& playerId, const std::string& pushToken)>;
    // The additional data of a notification the player opened, as JSON text.
    using OpenedCallback = std::function<void(const std::string& additionalDataJson)>;

    virtual ~PushService() = default;

    // `done` runs on the main thread in a later frame; the caller guards its own lifetime (a handle).
    virtual void RequestIds(IdsCallback done) = 0;
    // Starts the SDK with the push service's app id; notifications that arrive while the app is in front are
    // shown as notifications. `opened` runs on the main thread for each opened notification.
    virtual void Start(const std::string& appId, OpenedCallback opened) = 0;
    // Asks the player for notification permission; the answer arrives in a later frame.
    virtual void PromptForPermission(std::function<void(bool granted)> answered) = 0;

    static PushService& Instance();
    static void SetInstance(std::unique_ptr<PushService> service);  // null: a fresh desktop service
};

}  // namespace game
