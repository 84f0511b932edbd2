/*
 * Queues form POSTs and GETs and carries them out on worker threads through httplib. Start records
 * a request in pending_ and puts it in waiting_; WorkerLoop moves it to running_, performs the
 * exchange in Run and posts the result to the main-thread queue, where Deliver takes it out of
 * pending_ and runs the callback. WatchdogLoop cuts off running requests at their deadlines.
 * mutex_ guards the three containers, and a job's clientMutex is taken inside it or alone, an
 * order that has to be kept. Cancelling sets the job's flag first and then stops its transfer.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/Reachability.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kCaBundle = "/etc/ssl/certs/ca-certificates.crt";
// Deadlines are looked at this often while a request runs, so a time-out can come about 20 ms
// late.
constexpr auto kWatchdogTick = std::chrono::milliseconds(20);

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Why certificate verification failed, from OpenSSL's verify code (named here: the engine links OpenSSL
// only through the HTTP library). Code 0 with a failed verification means the host name did not match.
std::string VerifyFailure(long code) {
    switch (code) {
        case 0:
            return "host name does not match the certificate";
        case X509_V_ERR_CERT_HAS_EXPIRED:
            return "certificate has expired";
        case X509_V_ERR_CERT_NOT_YET_VALID:
            return "certificate is not yet valid";
        case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
            return "self-signed certificate";
        case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
            return "self-signed certificate in chain";
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
            return "unable to get local issuer certificate";
        case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
            return "unable to verify the first certificate";
        case X509_V_ERR_CERT_REVOKED:
            return "certificate revoked";
        default:
            return "certificate verify error " + std::to_string(code);
    }
}

}  // namespace

// One request from Start to Deliver. The containers, the worker and the queued completion share it
// by shared_ptr, so an aborted job stays valid until its worker is done with it.
struct HttpClient::Job {
    Id id = 0;
    std::string method;
    std::string urlText;
    Url url;
    std::string body;
    HttpClient::FieldsMaker fields;   // when set, makes the body on the worker
    HttpClient::ResultReader reader;  // when set, reads the result on the worker
    int timeoutSeconds = 0;
    Callback callback;  // touched on the main thread only

    std::atomic<bool> cancelled{false};
    std::atomic<bool> timedOut{false};
    // Set when a worker takes the job, so time spent in waiting_ does not count. Written before
    // the job enters running_, where the watchdog reads it.
    Clock::time_point deadline{};

    std::mutex clientMutex;  // guards `client` between the worker and whoever interrupts it
    // Not owned: it points at the client living in Run's frame and is null before and after the
    // transfer.
    httplib::ClientImpl* client = nullptr;
};

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    MainThreadQueue::Instance();  // made first, so it outlives the workers that post to it
    for (int i = 0; i < kWorkerCount; ++i) workers_.emplace_back([this] { WorkerLoop(); });
    watchdog_ = std::thread([this] { WatchdogLoop(); });
}

// The flags are set and the transfers cut under the lock, but the joins come after its release,
// because a worker needs mutex_ to leave running_ and to see stopping_.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& job : waiting_) job->cancelled = true;
        waiting_.clear();
        for (auto& job : running_) {
            job->cancelled = true;
            Interrupt(*job);
        }
    }
    workAvailable_.notify_all();
    watchdogWake_.notify_all();
    for (auto& worker : workers_) worker.join();
    watchdog_.join();
}

HttpClient::Id HttpClient::Post(const std::string& url, const Url::Fields& fields, int timeoutSeconds,
                                Callback callback) {
    return Start("POST", url, Url::EncodeForm(fields), timeoutSeconds, std::move(callback));
}

HttpClient::Id HttpClient::PostWith(const std::string& url, FieldsMaker fields, int timeoutSeconds,
                                    Callback callback, ResultReader reader) {
    return Start("POST", url, {}, timeoutSeconds, std::move(callback), std::move(fields), std::move(reader));
}

HttpClient::Id HttpClient::Get(const std::string& url, int timeoutSeconds, Callback callback) {
    return Start("GET", url, {}, timeoutSeconds, std::move(callback));
}

// A request that cannot run goes to FailSoon, the others to the workers. The id is returned either
// way, so the caller learns of a failure from the callback and not from this call.
HttpClient::Id HttpClient::Start(const std::string& method, const std::string& url, std::string body,
                                 int timeoutSeconds, Callback callback, FieldsMaker fields,
                                 ResultReader reader) {
    auto job = std::make_shared<Job>();
    job->fields = std::move(fields);
    job->reader = std::move(reader);
    job->method = method;
    // Queries may carry secrets (codes, tokens): the log shows addresses without them.
    job->urlText = url.substr(0, url.find('?'));
    job->body = std::move(body);
    job->callback = std::move(callback);
    if (timeoutSeconds < 1 || timeoutSeconds > kMaxTimeoutSeconds) {
        const int clamped = std::clamp(timeoutSeconds, 1, kMaxTimeoutSeconds);
        Log::Warning("HttpClient: time-out of " + std::to_string(timeoutSeconds) + " s taken as " +
                     std::to_string(clamped) + " s for " + job->urlText);
        timeoutSeconds = clamped;
    }
    job->timeoutSeconds = timeoutSeconds;
    {
        // Entered in pending_ before the checks below, because Deliver drops a job it does not
        // find there; a failure found here would otherwise not reach the callback.
        std::lock_guard lock(mutex_);
        job->id = nextId_++;
        pending_[job->id] = job;
    }

    std::string error;
    auto parsed = Url::Parse(url, &error);
    if (!parsed) {
        Log::Error("HttpClient: refused address '" + job->urlText + "': " + error);
        FailSoon(job, "bad address: " + error);
        return job->id;
    }
    job->url = std::move(*parsed);
    // With an override the reachability answer counts for loopback hosts too; without one, a
    // loopback host is not taken as offline.
    const bool offline = Reachability::Overridden()
                             ? !Reachability::IsReachable()
                             : !Reachability::IsLoopbackHost(job->url.host) && !Reachability::IsReachable();
    if (offline) {
        FailSoon(job, "network not reachable");
        return job->id;
    }
    {
        std::lock_guard lock(mutex_);
        if (waiting_.size() >= kMaxWaiting) {
            Log::Warning("HttpClient: too many requests waiting, refused " + job->urlText);
        } else {
            waiting_.push_back(job);
            workAvailable_.notify_one();
            return job->id;
        }
    }
    FailSoon(job, "too many requests waiting");
    return job->id;
}

void HttpClient::FailSoon(const std::shared_ptr<Job>& job, std::string error) {
    HttpResult result;
    result.transportError = true;
    result.error = std::move(error);
    MainThreadQueue::Instance().Post([this, job, result] { Deliver(job, result); });
}

// An abort may have come after the result was queued, so the job must still be in pending_ and not
// cancelled. It is erased and the lock released before the callback runs, so the callback can
// itself send or abort requests; aborting its own id then gives false.
void HttpClient::Deliver(const std::shared_ptr<Job>& job, const HttpResult& result) {
    {
        std::lock_guard lock(mutex_);
        auto it = pending_.find(job->id);
        if (it == pending_.end() || it->second != job || job->cancelled) return;
        pending_.erase(it);
    }
    // Logged as the answer reaches the caller, not as it arrives: whoever waits for this line finds the
    // caller has had it.
    if (!result.transportError || result.timedOut) {
        Log::Debug("HttpClient: " + job->method + " " + job->urlText + " -> " +
                   std::to_string(result.status));
    } else {
        Log::Debug("HttpClient: " + job->method + " " + job->urlText + " failed: " + result.error);
    }
    if (job->callback) job->callback(result);
}

// Works at each stage: a waiting job is taken out of the queue, a running one is interrupted and
// left in running_ for its worker to remove, and a completion already queued is dropped by
// Deliver.
bool HttpClient::Abort(Id id) {
    std::lock_guard lock(mutex_);
    auto it = pending_.find(id);
    if (it == pending_.end()) return false;
    auto job = it->second;
    pending_.erase(it);
    job->cancelled = true;
    Interrupt(*job);
    auto waiting = std::find(waiting_.begin(), waiting_.end(), job);
    if (waiting != waiting_.end()) waiting_.erase(waiting);
    return true;
}

void HttpClient::AbortAll() {
    std::lock_guard lock(mutex_);
    for (auto& [id, job] : pending_) {
        job->cancelled = true;
        Interrupt(*job);
    }
    pending_.clear();
    waiting_.clear();
}

size_t HttpClient::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void HttpClient::ResetForTests() {
    AbortAll();
    std::unique_lock lock(mutex_);
    // running_ empties as the interrupted workers return from Run; after 5 s the wait gives up
    // without an error.
    idle_.wait_for(lock, std::chrono::seconds(5), [this] { return running_.empty(); });
}

// A null client means the transfer has not begun or is over; then the flag set beforehand has to
// do the work. Holding clientMutex keeps Run from destroying the client during stop().
void HttpClient::Interrupt(Job& job) {
    std::lock_guard lock(job.clientMutex);
    if (job.client) job.client->stop();
}

void HttpClient::WorkerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            workAvailable_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            job = waiting_.front();
            waiting_.pop_front();
            if (job->cancelled) continue;
            job->deadline = Clock::now() + std::chrono::seconds(job->timeoutSeconds);
            running_.push_back(job);
        }
        // With nothing running the watchdog sleeps without a time limit, so it has to be told of
        // the new deadline.
        watchdogWake_.notify_one();

        HttpResult result = Run(*job);

        {
            std::lock_guard lock(mutex_);
            running_.erase(std::find(running_.begin(), running_.end(), job));
        }
        idle_.notify_all();
        if (job->cancelled) continue;
        // The job has left running_, so its time-out no longer applies while the reader works.
        if (job->reader) job->reader(result);
        MainThreadQueue::Instance().Post([this, job, result = std::move(result)] { Deliver(job, result); });
    }
}

void HttpClient::WatchdogLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (running_.empty()) {
            watchdogWake_.wait(lock, [this] { return stopping_ || !running_.empty(); });
            continue;
        }
        const auto now = Clock::now();
        for (auto& job : running_) {
            // The exchange makes this interruption happen once per job, though later ticks see the
            // same passed deadline until the worker removes it.
            if (now >= job->deadline && !job->timedOut.exchange(true)) Interrupt(*job);
        }
        watchdogWake_.wait_for(lock, kWatchdogTick);
    }
}

HttpResult HttpClient::Run(Job& job) {
    HttpResult result;
    std::unique_ptr<httplib::ClientImpl> client;
    if (job.url.Secure()) {
        auto ssl = std::make_unique<httplib::SSLClient>(job.url.host, job.url.port);
        std::error_code ec;
        if (std::filesystem::exists(kCaBundle, ec)) ssl->set_ca_cert_path(kCaBundle);
        ssl->enable_server_certificate_verification(true);
        client = std::move(ssl);
    } else {
        client = std::make_unique<httplib::ClientImpl>(job.url.host, job.url.port);
    }
    client->set_follow_location(false);
    client->set_keep_alive(false);
    client->set_url_encode(false);  // the caller's target goes out exactly as written
    client->set_connection_timeout(job.timeoutSeconds, 0);
    // The watchdog ends the exchange at the deadline; the socket's own time-outs are only a backstop.
    client->set_read_timeout(job.timeoutSeconds + 1, 0);
    client->set_write_timeout(job.timeoutSeconds + 1, 0);
    {
        std::lock_guard lock(job.clientMutex);
        job.client = client.get();
    }

    bool tooLarge = false;
    httplib::Request request;
    request.method = job.method;
    request.path = job.url.target;
    if (job.method == "POST") {
        request.set_header("Content-Type", "application/x-www-form-urlencoded");
        // The fields are made with the deadline already running, so a slow maker uses up part of
        // the time-out.
        request.body = job.fields ? Url::EncodeForm(job.fields()) : job.body;
    }
    request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        // The subtraction cannot wrap, as the body never exceeds the bound. With 33,554,000 bytes
        // held, 432 are left of 33,554,432, so a chunk of 500 ends the transfer.
        if (length > kMaxResponseBytes - result.body.size()) {
            tooLarge = true;
            return false;
        }
        result.body.append(data, length);
        return !job.cancelled && !job.timedOut;
    };

    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    bool ok = false;
    // Cancelled or timed out before the client could be interrupted: do not start.
    if (!job.cancelled && !job.timedOut) ok = client->send(request, response, error);

    long verifyResult = 0;
    if (job.url.Secure())
        verifyResult = static_cast<httplib::SSLClient*>(client.get())->get_openssl_verify_result();
    {
        // Cleared before the client is destroyed at the end of this function, or Interrupt could
        // stop a dead object.
        std::lock_guard lock(job.clientMutex);
        job.client = nullptr;
    }

    // Tested first, because a transfer cut by the watchdog comes back from httplib as some other
    // error. The last condition covers one that failed at the deadline before a tick had marked
    // it.
    if (job.timedOut || error == httplib::Error::ConnectionTimeout || (!ok && Clock::now() >= job.deadline)) {
        result = HttpResult{};
        result.status = 408;
        result.transportError = true;
        result.timedOut = true;
        result.error = "timed out after " + std::to_string(job.timeoutSeconds) + " s";
        return result;
    }
    // Tested before ok, because refusing the chunk also makes the send fail, with an error that
    // does not tell the reason.
    if (tooLarge) {
        result = HttpResult{};
        result.transportError = true;
        result.error = "reply larger than " + std::to_string(kMaxResponseBytes) + " bytes";
        return result;
    }
    if (!ok) {
        result = HttpResult{};
        result.transportError = true;
        result.error = httplib::to_string(error);
        if (error == httplib::Error::SSLServerVerification)
            result.error += ": " + VerifyFailure(verifyResult);
        return result;
    }
    result.status = response.status;
    for (const auto& [name, value] : response.headers) {
        // Names differing only in case share a slot: "A: x" and "a: y" give "x, y" under "a".
        auto& slot = result.headers[Lower(name)];
        slot = slot.empty() ? value : slot + ", " + value;
    }
    return result;
}

}  // namespace engine
