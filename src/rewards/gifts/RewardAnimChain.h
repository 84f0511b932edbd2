#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "src/data/cache/RewardData.h"
#include "src/shell/windows/UIWindowName.h"

namespace game {

// The reward-animation chain of a window that grants several rewards at once: one pop-up after the other,
// AddCurrency for coins (800) and cash (900), GetItem for anything else, each opened once the previous one
// has reported "Msg_RewardAnimOver". The owner registers its own "Msg_RewardAnimOver" handler while it is
// shown, checks there that the finished pop-up was its own (its purchase, its visibility) and then calls
// OnRewardAnimOver; the chain itself also ignores the message while the pop-up it opened is still showing,
// since every registered window hears every pop-up's end. The balances are the owner's to store first
// (UIChangeNow false, so the counters roll with the flight). Held by the owner; main thread only.
class RewardAnimChain {
public:
    RewardAnimChain();

    // Opens the first pop-up of `steps`; `done` runs after the last one is over. Replaces a running chain.
    void Start(std::vector<RewardData> steps, std::function<void()> done = nullptr);
    // One pop-up is over: the next one opens, or the chain ends.
    void OnRewardAnimOver();
    void Stop();

    bool Running() const { return running_; }
    int step() const { return step_; }

    static UIWindowName PopUpFor(const RewardData& reward);

private:
    void OpenCurrent();

    std::vector<RewardData> steps_;
    std::function<void()> done_;
    int step_ = 0;
    bool running_ = false;
    // Set by the show callback: the current pop-up really opened for this chain (a refused show never calls
    // it). Shared so that a callback running after the owner is gone writes nowhere.
    std::shared_ptr<bool> opened_;
};

}  // namespace game
