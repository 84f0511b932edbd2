#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace game {

// Holder behind each platform service's Instance()/SetInstance(): the installed implementation, or a default
// made on first use. Main thread.
template <class T>
class ServiceSlot {
public:
    explicit ServiceSlot(std::function<std::unique_ptr<T>()> makeDefault)
        : makeDefault_(std::move(makeDefault)) {}

    T& Get() {
        if (!impl_) impl_ = makeDefault_();
        return *impl_;
    }
    // Null: a fresh default on the next Get.
    void Set(std::unique_ptr<T> impl) { impl_ = std::move(impl); }

private:
    std::function<std::unique_ptr<T>()> makeDefault_;
    std::unique_ptr<T> impl_;
};

}  // namespace game
