/*
 * Times a TCP connect on a separate thread per ping and delivers the result on the main thread.
 * Start records an entry under a fresh id and launches a thread that runs Measure and posts a
 * closure to MainThreadQueue. That closure must take the entry out of the pending map before it
 * may call back, so whoever erases the entry first, a cancel or the answer, decides the outcome.
 * One mutex guards the map and both thread lists, and ended threads are joined by a later Start or
 * by JoinAll.
 */
#include "engine/net/Ping.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

struct Entry {
    Ping::Callback callback;
};

struct Registry {
    std::mutex mutex;
    std::map<Ping::Id, std::shared_ptr<Entry>> pending;
    std::list<std::thread> threads;       // joined by ResetForTests and at exit
    std::list<std::thread::id> finished;  // threads that ended and can be joined without waiting
    Ping::Id nextId = 1;

    Registry() { MainThreadQueue::Instance(); }  // outlives the threads that post to it
    ~Registry() { JoinAll(); }

    void JoinAll() {
        // The threads are moved out under the lock but joined after it is released, because each
        // one takes the same mutex as its last step and would otherwise never end.
        std::list<std::thread> all;
        {
            std::lock_guard lock(mutex);
            all.swap(threads);
            finished.clear();
        }
        for (auto& t : all) t.join();
    }

    // Called with the lock held: joins threads that already said they are done.
    void Reap() {
        // Joining under the lock cannot deadlock here: a thread lists its id while holding the
        // mutex, so once this code owns the mutex that thread needs it no more.
        for (auto id : finished) {
            auto it = std::find_if(threads.begin(), threads.end(), [&](auto& t) { return t.get_id() == id; });
            if (it != threads.end()) {
                it->join();
                threads.erase(it);
            }
        }
        finished.clear();
    }
};

Registry& Instance() {
    static Registry registry;
    return registry;
}

int ElapsedMs(Clock::time_point since) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// One non-blocking connect to one address, waiting at most `remainingMs`.
bool ConnectOnce(const addrinfo& ai, int remainingMs) {
    const int fd = socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC, ai.ai_protocol);
    if (fd < 0) return false;
    // Non-blocking mode makes connect return at once with EINPROGRESS, which leaves the waiting to
    // poll and its time limit.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    bool ok = false;
    int rc = connect(fd, ai.ai_addr, ai.ai_addrlen);
    if (rc == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        rc = poll(&p, 1, remainingMs);
        if (rc == 1) {
            // The socket turns writable when the attempt is settled, whether it succeeded or
            // failed, so SO_ERROR has to tell which.
            int soError = 0;
            socklen_t len = sizeof soError;
            ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) == 0 && soError == 0;
        }
    }
    close(fd);
    return ok;
}

}  // namespace

int Ping::Measure(const std::string& host, int port, int timeoutMs) {
    if (host.empty() || port < 1 || port > 65535) return -1;
    // The clock starts before the name lookup, so the lookup counts in both the answer and the
    // budget.
    const auto start = Clock::now();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0 || !list) return -1;
    int answer = -1;
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        // All addresses share one budget: with 1000 ms, of which 300 went on the lookup and a
        // refused address, the next one gets 700.
        const int remaining = timeoutMs - ElapsedMs(start);
        if (remaining <= 0) break;
        if (ConnectOnce(*ai, remaining)) {
            answer = ElapsedMs(start);
            break;
        }
    }
    freeaddrinfo(list);
    // A connect may finish slightly late: 1003 ms against a limit of 1000 counts as a failure.
    if (answer > timeoutMs) answer = -1;
    return answer;
}

Ping::Id Ping::Start(const std::string& host, int port, int timeoutMs, Callback callback) {
    timeoutMs = std::clamp(timeoutMs, 1, kMaxTimeoutMs);
    auto& registry = Instance();
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    // Held until Start returns, so the new thread cannot report itself finished before it is in
    // the list.
    std::lock_guard lock(registry.mutex);
    registry.Reap();
    const Id id = registry.nextId++;
    registry.pending[id] = entry;
    registry.threads.emplace_back([host, port, timeoutMs, id, entry] {
        const int ms = Measure(host, port, timeoutMs);
        if (ms < 0) Log::Debug("Ping: " + host + ":" + std::to_string(port) + " failed");
        MainThreadQueue::Instance().Post([id, entry, ms] {
            auto& registry = Instance();
            {
                std::lock_guard lock(registry.mutex);
                auto it = registry.pending.find(id);
                if (it == registry.pending.end() || it->second != entry) return;
                registry.pending.erase(it);
            }
            // Runs with the lock released, since a callback that calls Start or Cancel takes the
            // same mutex.
            if (entry->callback) entry->callback(ms);
        });
        // The id is listed after the post, so a thread counted as finished has already queued its
        // answer.
        auto& registry = Instance();
        std::lock_guard lock(registry.mutex);
        registry.finished.push_back(std::this_thread::get_id());
    });
    return id;
}

bool Ping::Cancel(Id id) {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    return registry.pending.erase(id) > 0;
}

size_t Ping::Pending() {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    return registry.pending.size();
}

size_t Ping::Measuring() {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    return registry.threads.size() - registry.finished.size();
}

void Ping::ResetForTests() {
    auto& registry = Instance();
    {
        std::lock_guard lock(registry.mutex);
        // Answers that are already queued, or get posted during the join, then find no entry and
        // stay silent.
        registry.pending.clear();
    }
    registry.JoinAll();
}

}  // namespace engine
