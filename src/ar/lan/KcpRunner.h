#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "src/ar/lan/KCP.h"
#include "src/ar/lan/KcpService.h"
#include "src/ar/lan/SwitchQueue.h"
#include "src/ar/lan/TimingWheel.h"

namespace game {

// One thread serving the engines of its share of the peers. A pass feeds the received packets and the
// messages to send to their engines, then updates every engine that is due; an engine due later goes to the
// timing wheel in 5 ms ticks, an engine with nothing to send or acknowledge is left until new traffic, and
// a pass that left nothing due blocks until a datagram, a send or the wheel wakes it. So an idle runner uses
// no CPU and an engine is updated within one tick of its due time.
//
// Locks, never one while another is held: the engine table's, the wheel's running list's, the wake-up
// monitor's, the deletion workers' and the update timing's. Only the runner's thread calls into an engine.
class KcpRunner : public IService {
public:
    static constexpr int32_t kcpInterval = 10;
    static constexpr std::chrono::milliseconds kDeletePoll{100};

    explicit KcpRunner(int32_t id);
    ~KcpRunner() override;

    // Starts the wheel and the thread "KcpRunner-<id>". Raises on a running runner.
    void init(std::any object = {}) override;
    // Stops and joins the thread, the wheel and every deletion worker, then drops the engines. Idempotent.
    void destroy(std::any object = {}) override;
    std::string getName() const override { return name_; }
    void setName(std::string name) override { name_ = std::move(name); }

    void setIoHandler(IOHandler* handler) { ioHandler_.store(handler); }
    // Reader thread.
    void onDataRead(KcpPacket packet);
    // Any thread.
    void onDataWrite(KcpPacket packet);
    // The wheel's thread.
    void putIntoRunningList(int64_t id);
    // Any thread: removes the engine of `userId` once its send buffer is empty (or the runner stops).
    void removeUserKcp(int64_t userId);

    int32_t id() const { return id_; }
    bool hasEngine(int64_t id);
    size_t engineCount();
    uint64_t passCount() const { return passes_.load(); }
    uint64_t wheelTicks() const { return timingWheel_.tickCount(); }
    // When the engines the wheel handed back were updated, in ms: after their due time (0 up to a 5 ms tick
    // plus the rounding of the delay to whole ticks; negative would be early), and after being scheduled for
    // exactly kcpInterval ms (10 to 15 by design). Any thread.
    struct Spread {
        uint64_t count = 0;
        int64_t minMs = 0;
        int64_t maxMs = 0;
        int64_t sumMs = 0;
        void Add(int64_t ms);
        void Merge(const Spread& other);
    };
    struct UpdateTiming {
        Spread late;
        Spread afterInterval;
    };
    UpdateTiming updateTiming();
    // CPU time of the runner's and its wheel's threads so far. The owner's thread.
    std::chrono::nanoseconds cpuTime() const;

private:
    void Run();
    std::shared_ptr<KCP> Engine(int64_t id, bool create);
    void AddLocal(int64_t id);
    void Process(int64_t id, int64_t current, bool fromWheel);
    void onKcpWrite(int64_t id, std::span<const uint8_t> datagram);
    void DeleteWhenSent(int64_t id);

    const int32_t id_;
    std::string name_;
    std::atomic<IOHandler*> ioHandler_{nullptr};

    std::mutex tableMutex_;
    std::unordered_map<int64_t, std::shared_ptr<KCP>> userKcp_;

    SwitchQueue<KcpPacket> recvQueue_;
    SwitchQueue<KcpPacket> sendQueue_;
    std::mutex runningMutex_;
    std::vector<int64_t> runningList_;  // released by the wheel
    // Runner thread only.
    std::deque<int64_t> localRunningList_;
    std::unordered_set<int64_t> localRunningKeys_;
    struct Due {
        int64_t scheduledAt;
        int32_t delay;
        bool pending;  // not yet updated since; the entry stays, so scheduling allocates once per engine
    };
    std::unordered_map<int64_t, Due> dueAt_;  // id -> when and for how long its last wheel entry was made
    TimingWheel timingWheel_;

    std::mutex lockObject_;
    std::condition_variable wake_;
    bool isActive_ = false;  // under lockObject_
    bool pending_ = false;   // work arrived since the thread last looked; under lockObject_
    std::thread thread_;
    std::thread::native_handle_type threadHandle_{};
    std::atomic<uint64_t> passes_{0};
    std::mutex timingMutex_;
    UpdateTiming timing_;

    std::mutex deleteMutex_;
    std::condition_variable deleteWake_;
    bool stopDeleting_ = false;  // under deleteMutex_
    std::unordered_set<int64_t> deleting_;
    std::vector<std::thread> deleters_;
};

}  // namespace game
