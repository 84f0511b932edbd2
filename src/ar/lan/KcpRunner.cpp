/*
 * Runs KCP engines on one thread, creating an engine when the first packet or message for its id
 * arrives. Callers append to a queue and raise pending_; the thread swaps the queues out, feeds
 * the engines and hands each touched id to Process, which updates the engine, delivers its
 * messages and picks the next visit: local list, timing wheel or none. Outgoing datagrams come
 * back through onKcpWrite to the peer's session. Worker threads remove engines once they may go.
 * init must come before traffic, since it empties the engine table, and destroy before a second
 * init.
 */
#include "src/ar/lan/KcpRunner.h"

#include <pthread.h>

#include <algorithm>
#include <stdexcept>

#include "src/ar/lan/KcpSession.h"
#include "src/ar/lan/LocalTimer.h"
#include "src/ar/lan/Logger.h"

namespace game {
namespace {

Kcp::common::Logger& Log() { return Kcp::common::Logger::getInstance(); }

}  // namespace

KcpRunner::KcpRunner(int32_t id)
    : id_(id), timingWheel_([this](int64_t engineId) { putIntoRunningList(engineId); }) {}

KcpRunner::~KcpRunner() { destroy(); }

void KcpRunner::init(std::any) {
    {
        std::lock_guard lock(lockObject_);
        // joinable() stays true until destroy has joined the thread, even after isActive_ has
        // dropped. Assigning to a joinable std::thread would terminate the process.
        if (isActive_ || thread_.joinable())
            throw std::logic_error("Object is already initialized. Destroy it first!");
        isActive_ = true;
        pending_ = false;
    }
    {
        std::lock_guard lock(deleteMutex_);
        stopDeleting_ = false;
    }
    {
        std::lock_guard lock(tableMutex_);
        userKcp_.clear();
    }
    recvQueue_.init();
    sendQueue_.init();
    localRunningList_.clear();
    localRunningKeys_.clear();
    dueAt_.clear();
    {
        std::lock_guard lock(timingMutex_);
        timing_ = {};
    }
    timingWheel_.setLogger(Log());
    timingWheel_.init();
    thread_ = std::thread([this] {
        // Linux allows 15 characters in a thread name, so after the ten of the prefix an id of up
        // to five digits fits.
        pthread_setname_np(pthread_self(), ("KcpRunner-" + std::to_string(id_)).c_str());
        Run();
    });
    threadHandle_ = thread_.native_handle();
}

// The runner thread is joined before the wheel is destroyed because Process still adds to the
// wheel, and the engines go last, when no thread of this class can use them.
void KcpRunner::destroy(std::any) {
    {
        std::lock_guard lock(lockObject_);
        isActive_ = false;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    timingWheel_.destroy();
    std::vector<std::thread> deleters;
    {
        std::lock_guard lock(deleteMutex_);
        stopDeleting_ = true;
        // Taken out under the lock but joined without it: a worker needs deleteMutex_ to finish,
        // so joining while holding it would deadlock.
        deleters.swap(deleters_);
    }
    deleteWake_.notify_all();
    for (std::thread& deleter : deleters) deleter.join();
    std::unordered_map<int64_t, std::shared_ptr<KCP>> engines;
    {
        std::lock_guard lock(tableMutex_);
        engines.swap(userKcp_);
    }
    std::lock_guard lock(runningMutex_);
    runningList_.clear();
}

// The packet is queued before pending_ is raised, while Run lowers pending_ before it swaps the
// queues. A packet that misses the current batch therefore leaves the flag set and gets another
// pass.
void KcpRunner::onDataRead(KcpPacket packet) {
    recvQueue_.enQueue(std::move(packet));
    {
        std::lock_guard lock(lockObject_);
        pending_ = true;
    }
    wake_.notify_one();
}

void KcpRunner::onDataWrite(KcpPacket packet) {
    sendQueue_.enQueue(std::move(packet));
    {
        std::lock_guard lock(lockObject_);
        pending_ = true;
    }
    wake_.notify_one();
}

void KcpRunner::putIntoRunningList(int64_t id) {
    {
        std::lock_guard lock(runningMutex_);
        runningList_.push_back(id);
    }
    {
        std::lock_guard lock(lockObject_);
        pending_ = true;
    }
    wake_.notify_one();
}

bool KcpRunner::hasEngine(int64_t id) {
    std::lock_guard lock(tableMutex_);
    return userKcp_.contains(id);
}

size_t KcpRunner::engineCount() {
    std::lock_guard lock(tableMutex_);
    return userKcp_.size();
}

std::chrono::nanoseconds KcpRunner::cpuTime() const {
    // After the join the stored handle no longer names a thread, so only a joinable thread is
    // asked for its time.
    const std::chrono::nanoseconds own =
        thread_.joinable() ? LocalTimer::ThreadCpuTime(threadHandle_) : std::chrono::nanoseconds::zero();
    return own + timingWheel_.threadCpuTime();
}

// The shared pointer keeps an engine alive for the caller even if a deletion worker erases it
// meanwhile. Engines are used after tableMutex_ is released, which lets onKcpWrite call
// removeUserKcp, which takes that lock again.
std::shared_ptr<KCP> KcpRunner::Engine(int64_t id, bool create) {
    std::lock_guard lock(tableMutex_);
    const auto it = userKcp_.find(id);
    if (it != userKcp_.end()) return it->second;
    if (!create) return nullptr;
    auto engine =
        std::make_shared<KCP>(static_cast<uint32_t>(id),
                              [this, id](std::span<const uint8_t> datagram) { onKcpWrite(id, datagram); });
    engine->NoDelay(1, kcpInterval, 2, 1);
    engine->WndSize(2048, 4096);
    userKcp_.emplace(id, engine);
    return engine;
}

// The key set mirrors the list, so an engine that got ten packets in a pass is still updated once
// from it.
void KcpRunner::AddLocal(int64_t id) {
    if (localRunningKeys_.insert(id).second) localRunningList_.push_back(id);
}

void KcpRunner::Run() {
    for (;;) {
        if (localRunningList_.empty()) {
            std::unique_lock lock(lockObject_);
            wake_.wait(lock, [this] { return pending_ || !isActive_; });
            if (!isActive_) return;
            pending_ = false;
        } else {
            std::lock_guard lock(lockObject_);
            // With local work left there is no waiting. pending_ is not lowered here, which costs
            // at most an extra pass later.
            if (!isActive_) return;
        }
        passes_.fetch_add(1, std::memory_order_relaxed);
        const int64_t current = LocalTimer::GetTimeStamp();

        std::vector<KcpPacket>& received = recvQueue_.switchAndGet();
        for (const KcpPacket& packet : received) {
            if (const auto engine = Engine(packet.conv, true)) {
                engine->Input(*packet.data, static_cast<size_t>(packet.start),
                              static_cast<size_t>(packet.len));
                AddLocal(packet.conv);
            }
        }
        received.clear();
        std::vector<KcpPacket>& toSend = sendQueue_.switchAndGet();
        for (const KcpPacket& packet : toSend) {
            if (const auto engine = Engine(packet.conv, true)) {
                if (engine->Send(packet.bytes()) < 0)
                    Log().Warn("kcp refused a message of " + std::to_string(packet.len) +
                               " bytes, too long or empty, to: " + std::to_string(packet.conv));
                AddLocal(packet.conv);
            }
        }
        toSend.clear();

        // The count is fixed first because Process may append the same id again. With ids 7 and 9
        // listed and 7 still due, two rounds run and 7 stays for the next pass, which has a fresh
        // timestamp.
        for (size_t count = localRunningList_.size(); count > 0; --count) {
            const int64_t id = localRunningList_.front();
            localRunningList_.pop_front();
            // Erased before Process, or AddLocal would take the id for listed and drop the request
            // to run again.
            localRunningKeys_.erase(id);
            Process(id, current, false);
        }
        std::vector<int64_t> released;
        {
            std::lock_guard lock(runningMutex_);
            released.swap(runningList_);
        }
        for (const int64_t id : released) Process(id, current, true);
    }
}

// The first value sets both bounds; otherwise the initial zeros would count as a measurement.
// Adding 12 and 15 gives minimum 12, maximum 15, sum 27, count 2.
void KcpRunner::Spread::Add(int64_t ms) {
    minMs = count == 0 ? ms : std::min(minMs, ms);
    maxMs = count == 0 ? ms : std::max(maxMs, ms);
    sumMs += ms;
    ++count;
}

void KcpRunner::Spread::Merge(const Spread& other) {
    // An empty spread has zero bounds that were never measured, so it must not reach the
    // comparisons.
    if (other.count == 0) return;
    minMs = count == 0 ? other.minMs : std::min(minMs, other.minMs);
    maxMs = count == 0 ? other.maxMs : std::max(maxMs, other.maxMs);
    sumMs += other.sumMs;
    count += other.count;
}

KcpRunner::UpdateTiming KcpRunner::updateTiming() {
    std::lock_guard lock(timingMutex_);
    return timing_;
}

void KcpRunner::Process(int64_t id, int64_t current, bool fromWheel) {
    if (const auto due = dueAt_.find(id); due != dueAt_.end() && due->second.pending) {
        // Only the wheel's hand-back is measured; traffic may bring an engine earlier, by design.
        if (fromWheel) {
            // An engine scheduled at 1000 with a delay of 10 and handed back at 1013 has after =
            // 13: 3 goes into late and 13 into afterInterval.
            const int64_t after = current - due->second.scheduledAt;
            std::lock_guard lock(timingMutex_);
            timing_.late.Add(after - due->second.delay);
            if (due->second.delay == kcpInterval) timing_.afterInterval.Add(after);
        }
        due->second.pending = false;
    }
    // Looked up without creating, so an id still listed after its engine was deleted does not
    // bring the engine back.
    const std::shared_ptr<KCP> engine = Engine(id, false);
    if (!engine) {
        Log().Warn("kcp is null, id:" + std::to_string(id));
        timingWheel_.remove(id);
        return;
    }
    const auto clock = static_cast<uint32_t>(current);
    engine->Update(clock);
    IOHandler* handler = ioHandler_.load();
    // Drains every complete message; without a handler they are taken out and dropped.
    while (std::optional<KCP::Bytes> message = engine->Recv()) {
        if (handler) handler->onDataRead(engine->conv(), *message);
    }
    if (!engine->HasWork()) return;  // new traffic brings it back through the local list
    // Unsigned subtraction keeps the delay right when the 32-bit clock wraps: a check time of 4 at
    // clock 4294967290 gives 10.
    const int32_t delay = static_cast<int32_t>(engine->Check(clock) - clock);
    if (delay <= 0) {
        AddLocal(id);
    } else {
        timingWheel_.add(id, TimingWheel::TicksFor(std::chrono::milliseconds(delay)));
        dueAt_[id] = Due{current, delay, true};
    }
}

// Without a session the datagram is dropped and removal is only requested, because the engine may
// be in the middle of the call that led here. Failed or short sends are logged, not repeated here.
void KcpRunner::onKcpWrite(int64_t id, std::span<const uint8_t> datagram) {
    const std::shared_ptr<ISession> session =
        SessionManager::Instance()->getSession(static_cast<uint32_t>(id));
    if (!session) {
        Log().Warn("kcp can not find user:" + std::to_string(id) + ",remove kcp object.");
        removeUserKcp(id);
        return;
    }
    const int32_t sent = session->Send(datagram);
    if (sent < 0) {
        Log().Error("KCP Packet cannot be sent to: " + session->describe());
        Log().Error("Drop packet,KCP Packet cannot be sent to: " + std::to_string(id) + " socket error");
    } else if (static_cast<size_t>(sent) < datagram.size()) {
        Log().Warn("KCP Packet not send out completely(" + std::to_string(sent) + " < " +
                   std::to_string(datagram.size()) + "). to: " + session->describe());
    }
}

void KcpRunner::removeUserKcp(int64_t userId) {
    if (!hasEngine(userId)) return;
    std::lock_guard lock(deleteMutex_);
    // Refusing once stopDeleting_ is set keeps a worker from being added after destroy has
    // collected the threads to join. The set allows one worker per id at a time.
    if (stopDeleting_ || !deleting_.insert(userId).second) return;
    deleters_.emplace_back([this, userId] { DeleteWhenSent(userId); });
}

// Checks the engine every kDeletePoll and erases it when canDelete agrees. If the runner stops
// first, the worker leaves the engine for destroy to drop. The two mutexes are taken in turn,
// never together.
void KcpRunner::DeleteWhenSent(int64_t id) {
    for (;;) {
        {
            std::lock_guard lock(tableMutex_);
            const auto it = userKcp_.find(id);
            if (it == userKcp_.end()) break;
            if (it->second->canDelete()) {
                userKcp_.erase(it);
                break;
            }
        }
        std::unique_lock lock(deleteMutex_);
        if (deleteWake_.wait_for(lock, kDeletePoll, [this] { return stopDeleting_; })) break;
    }
    Log().Info("delete kcp because disconnect:" + std::to_string(id));
    std::lock_guard lock(deleteMutex_);
    deleting_.erase(id);
}

}  // namespace game
