#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Url.h"

namespace engine {

// What one request ended with, handed to its callback on the main thread.
// transportError: no usable HTTP answer (bad address, offline, refused, TLS failure, time-out, reply too
// big); status is then 0, except after a time-out, which gives 408 with timedOut set. An HTTP error status
// from the server (404, 500, a real 408) is not a transport error.
struct HttpResult {
    int status = 0;
    bool transportError = false;
    bool timedOut = false;
    std::string error;                           // why, when transportError
    std::string body;                            // the reply's bytes, whatever the status
    std::map<std::string, std::string> headers;  // names in lower case; repeated headers joined with ", "
};

// The HTTP client. Requests run on a small pool of worker threads; every completion, failures found at once
// included, comes back through the main-thread queue, so a callback always runs on the main thread in a
// frame after the one that sent the request. An aborted request never calls back.
//
// https verifies the server certificate against the system's CA bundle and checks the host name. Redirects
// are not followed (a 3xx reaches the callback as it is). A reply body past kMaxResponseBytes fails the
// request. The time-out covers the whole exchange, from connecting to the last byte. Requests to a loopback
// host skip the device's reachability answer unless a test has switched it; otherwise an unreachable
// network fails a request at once without touching the network. Main thread only.
class HttpClient {
public:
    using Id = long long;
    using Callback = std::function<void(const HttpResult&)>;

    static constexpr size_t kMaxResponseBytes = 32u * 1024 * 1024;
    // Enough for the server client and a Wi-Fi match at once (each host request may hold a worker until its
    // time-out); more requests wait their turn.
    static constexpr int kWorkerCount = 6;
    static constexpr size_t kMaxWaiting = 256;  // further requests fail at once
    static constexpr int kMaxTimeoutSeconds = 600;

    static HttpClient& Instance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A form-urlencoded POST of `fields` in their order. `timeoutSeconds` below 1 is taken as 1 and above
    // kMaxTimeoutSeconds as that (with a warning). Returns the request's id; the callback may be empty.
    Id Post(const std::string& url, const Url::Fields& fields, int timeoutSeconds, Callback callback);
    // The same POST with its fields made by `fields` on the worker thread that sends it, for a body whose
    // encoding would cost the frame: `fields` must own what it encodes and be safe off the main thread.
    // `reader`, when set, sees the result on that worker before the callback is queued, for a reply whose
    // decoding would cost the frame; the same rules hold for it. A request failed at once skips it.
    using FieldsMaker = std::function<Url::Fields()>;
    using ResultReader = std::function<void(const HttpResult&)>;
    Id PostWith(const std::string& url, FieldsMaker fields, int timeoutSeconds, Callback callback,
                ResultReader reader = {});
    // A GET; the body holds the reply's bytes (text, an image, anything).
    Id Get(const std::string& url, int timeoutSeconds, Callback callback);

    // The request's callback will not run; a transfer under way is cut off. False when the id is unknown
    // or its callback already ran.
    bool Abort(Id id);
    void AbortAll();

    // Requests whose callback has not run yet (waiting, running or delivered to the queue).
    size_t Pending() const;

    // Aborts everything and waits (briefly) until no worker is busy.
    void ResetForTests();

private:
    struct Job;

    HttpClient();
    Id Start(const std::string& method, const std::string& url, std::string body, int timeoutSeconds,
             Callback callback, FieldsMaker fields = {}, ResultReader reader = {});
    void FailSoon(const std::shared_ptr<Job>& job, std::string error);
    void Deliver(const std::shared_ptr<Job>& job, const HttpResult& result);
    void WorkerLoop();
    void WatchdogLoop();
    HttpResult Run(Job& job);
    static void Interrupt(Job& job);

    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable watchdogWake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Job>> waiting_;
    std::vector<std::shared_ptr<Job>> running_;
    std::map<Id, std::shared_ptr<Job>> pending_;  // by id, until the callback ran or the request was aborted
    std::vector<std::thread> workers_;
    std::thread watchdog_;
    bool stopping_ = false;
    Id nextId_ = 1;
};

}  // namespace engine
