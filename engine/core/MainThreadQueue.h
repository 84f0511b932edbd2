#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The only way a background thread hands work to the game. Post from any thread; the frame loop drains it
// once per frame on the main thread. Work posted while draining runs in the next frame's drain.
class MainThreadQueue {
public:
    using Work = std::function<void()>;

    static MainThreadQueue& Instance();

    void Post(Work work);           // any thread
    size_t Drain();                 // main thread; returns how many items ran
    size_t Pending() const;         // any thread
    void Clear();                   // main thread; drops pending work (test reset)

private:
    mutable std::mutex mutex_;
    std::vector<Work> pending_;
};

}  // namespace engine
