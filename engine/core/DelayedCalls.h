#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

enum class TimeKind { Game, Real };

// One-shot timers run by the frame loop after Update. A call with an owner is dropped when the owner is gone;
// a call without one survives every window and scene change (some retries must). Main thread only.
class DelayedCalls {
public:
    using Id = long long;

    Id Add(float seconds, std::function<void()> call, TimeKind kind = TimeKind::Game,
           std::shared_ptr<LifeToken> owner = nullptr);
    bool Cancel(Id id);
    bool Pending(Id id) const;
    void RunDue();  // calls added while running wait at least until the next frame
    void Clear();
    size_t Count() const { return calls_.size(); }

private:
    struct Call {
        Id id;
        double due;
        TimeKind kind;
        long long addedFrame;
        std::function<void()> call;
        std::shared_ptr<LifeToken> owner;
        bool hasOwner;
    };
    std::vector<Call> calls_;
    std::vector<Call> batch_;  // due calls being run; a call in it can still be cancelled
    Id nextId_ = 1;
};

}  // namespace engine
