#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"

namespace game {

// A request's callback, bound to the object that owns it (a window, the sync service, a controller). It runs
// only while that owner is alive; a callback bound to no object never runs. Main thread.
class NetCallback {
public:
    using Function = std::function<void(const NetResponse&)>;

    NetCallback() = default;
    NetCallback(engine::Handle<engine::Object> owner, Function function)
        : owner_(std::move(owner)), function_(std::move(function)) {}

    template <class T>
    static NetCallback Bind(T* owner, void (T::*operation)(const NetResponse&)) {
        return NetCallback(
            engine::Handle<engine::Object>(owner),
            [owner, operation](const NetResponse& response) { (owner->*operation)(response); });
    }

    bool HasFunction() const { return static_cast<bool>(function_); }
    bool OwnerAlive() const { return owner_.Get() != nullptr; }
    // True when it ran.
    bool Invoke(const NetResponse& response) const {
        if (!function_ || !OwnerAlive()) return false;
        function_(response);
        return true;
    }

private:
    engine::Handle<engine::Object> owner_;
    Function function_;
};

}  // namespace game
