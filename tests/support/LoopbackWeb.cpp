/*
 * Runs an httplib server on a loopback port and passes its requests through one function that
 * records them, finds an answer, waits out its delay and replies. This happens on httplib's
 * threads while tests query from their own, so one mutex guards the request list, the counts, the
 * fallback and the stop flag. One condition variable signals both a new request and the stop, so
 * each waiter checks its own predicate.
 */
#include "tests/support/LoopbackWeb.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace testing_support {

namespace {

constexpr int kMaxHoldMs = 60000;  // a held answer never outlives a test by much

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string First(const std::multimap<std::string, std::string>& values, const std::string& name) {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

}  // namespace

// This answer goes out only if the hold runs its full length; Stop() ends the hold earlier, with
// the body "stopped".
LoopbackWeb::Answer LoopbackWeb::Answer::Held() {
    Answer answer;
    answer.status = 503;
    answer.delayMs = kMaxHoldMs;
    return answer;
}

std::string LoopbackWeb::Request::Param(const std::string& name) const { return First(params, name); }

// Names are lowered here and when recorded, so the lookup ignores case.
std::string LoopbackWeb::Request::Header(const std::string& name) const {
    return First(headers, Lower(name));
}

LoopbackWeb::LoopbackWeb() : server_(std::make_unique<httplib::Server>()) { Listen(); }

LoopbackWeb::LoopbackWeb(const Tls& tls)
    : server_(std::make_unique<httplib::SSLServer>(tls.certificateFile.c_str(), tls.keyFile.c_str())),
      tls_(true) {
    Listen();
}

LoopbackWeb::~LoopbackWeb() { Stop(); }

void LoopbackWeb::Listen() {
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        Request request;
        request.method = req.method;
        request.path = req.path;
        request.params.insert(req.params.begin(), req.params.end());
        for (const auto& [name, value] : req.headers) request.headers.emplace(Lower(name), value);
        request.body = req.body;
        request.arrival = std::chrono::steady_clock::now();
        {
            std::lock_guard lock(mutex_);
            // Recorded before it is answered, so a test can wait for a request that is still being
            // held.
            requests_.push_back(request);
        }
        changed_.notify_all();

        // No lock is held here, so a handler may take its time or query this object.
        Answer answer = AnswerFor(request);
        if (answer.delayMs > 0 && !Hold(answer.delayMs)) answer = Answer{503, "stopped"};
        {
            std::lock_guard lock(mutex_);
            // Counted once the answer is settled but before httplib sends it, so the client may
            // not have it yet.
            ++answered_[request.path];
        }
        res.status = answer.status;
        for (const auto& [name, value] : answer.headers) res.set_header(name, value);
        res.set_content(answer.body, answer.contentType);
    };
    const char* const kAnyPath = R"(/.*)";
    server_->Get(kAnyPath, serve);
    server_->Post(kAnyPath, serve);
    server_->Put(kAnyPath, serve);
    server_->Delete(kAnyPath, serve);
    server_->Patch(kAnyPath, serve);
    if (!server_->is_valid()) return;
    // Binding comes before the thread starts, so the port is known when the constructor returns; a
    // failed bind leaves 0.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        port_ = 0;
        return;
    }
    // The wait below lets the constructor return only once the server runs, so a Stop() right
    // after it finds a running server to stop.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackWeb::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that a waiter cannot miss it between testing the flag and going
        // to sleep.
        stopping_ = true;
    }
    // Held requests are woken first: join() waits for httplib's workers, which could otherwise
    // stay in Hold() for up to a minute.
    changed_.notify_all();
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

std::string LoopbackWeb::Base() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

void LoopbackWeb::HandleAll(Handler handler) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(handler);
}

std::vector<LoopbackWeb::Request> LoopbackWeb::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<LoopbackWeb::Request> LoopbackWeb::RequestsTo(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Request> matching;
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(matching),
                 [&](const Request& request) { return request.path == path; });
    return matching;
}

int LoopbackWeb::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const Request& request) { return request.path == path; }));
}

int LoopbackWeb::Hits() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(requests_.size());
}

int LoopbackWeb::Answered(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = answered_.find(path);
    return it == answered_.end() ? 0 : it->second;
}

// Tests the condition at once and again after each new request, with the mutex held; answers false
// when the time runs out first.
bool LoopbackWeb::WaitUntil(const std::function<bool(const std::vector<Request>&)>& condition,
                            int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return condition(requests_); });
}

LoopbackWeb::Answer LoopbackWeb::AnswerFor(const Request& request) {
    if (auto scripted = script_.Next(request.path, request)) return std::move(*scripted);
    Handler fallback;
    {
        std::lock_guard lock(mutex_);
        // Copied out so that the handler runs without the mutex and stays valid if HandleAll
        // replaces it meanwhile.
        fallback = fallback_;
    }
    if (fallback) return fallback(request);
    return Answer{404, "not scripted"};
}

bool LoopbackWeb::Hold(int milliseconds) {
    std::unique_lock lock(mutex_);
    // True when the whole time passed, false when stopping. A new request also wakes the wait, but
    // the flag is then still unset and the hold goes on.
    return !changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

}  // namespace testing_support
