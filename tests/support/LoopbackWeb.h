#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ReplyScript.h"

namespace httplib {
class Server;
}

namespace testing_support {

// A web server for tests on 127.0.0.1 and a free port, listening on its own threads from construction until
// Stop. Each path (with its leading '/', without the query) answers by script (see ReplyScript), then the
// catch-all handler, else 404 "not scripted"; every request is recorded in arrival order. Scripting and
// reading happen on the test's thread; answers are made on the server's threads (a handler may block there).
class LoopbackWeb {
public:
    struct Answer {
        int status = 200;
        std::string body;
        int delayMs = 0;  // real time before answering; Stop cuts the wait short with a 503
        std::string contentType = "application/octet-stream";
        std::map<std::string, std::string> headers = {};

        // No answer until the server stops (a minute at the most), then a 503.
        static Answer Held();
    };

    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> params;   // the query's and a form body's fields
        std::multimap<std::string, std::string> headers;  // names in lower case
        std::string body;
        std::chrono::steady_clock::time_point arrival;

        // The first value, or empty when missing.
        std::string Param(const std::string& name) const;
        std::string Header(const std::string& name) const;
    };

    using Handler = std::function<Answer(const Request&)>;

    // https with this certificate and key (PEM files) instead of plain http.
    struct Tls {
        std::string certificateFile;
        std::string keyFile;
    };

    LoopbackWeb();
    explicit LoopbackWeb(const Tls& tls);
    ~LoopbackWeb();
    LoopbackWeb(const LoopbackWeb&) = delete;
    LoopbackWeb& operator=(const LoopbackWeb&) = delete;

    // Wakes held and delayed answers and waits for the server's threads. Harmless twice.
    void Stop();

    // False when the server could not be made (a bad certificate) or bound.
    bool Listening() const { return thread_.joinable(); }
    int Port() const { return port_; }
    std::string Base() const;  // "http://127.0.0.1:<port>" (https with Tls)
    std::string Url(const std::string& path) const { return Base() + path; }

    void Set(const std::string& path, Answer answer) { script_.Set(path, std::move(answer)); }
    void Queue(const std::string& path, std::vector<Answer> answers) {
        script_.Queue(path, std::move(answers));
    }
    void Handle(const std::string& path, Handler handler) { script_.Handle(path, std::move(handler)); }
    // Answers every path nothing is scripted for.
    void HandleAll(Handler handler);

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;
    int Hits(const std::string& path) const;
    int Hits() const;
    // Requests to `path` whose answer has been made (after its delay), so any reply it carries is on its way.
    int Answered(const std::string& path) const;
    // Real time, for the network threads to catch up: false when the requests so far did not meet the
    // condition in time. The condition runs under the server's lock: it only reads.
    bool WaitUntil(const std::function<bool(const std::vector<Request>&)>& condition,
                   int timeoutMs = 15000) const;

private:
    void Listen();
    Answer AnswerFor(const Request& request);
    // False when the server stopped during the wait.
    bool Hold(int milliseconds);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;
    ReplyScript<Answer, Request> script_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    Handler fallback_;
    std::vector<Request> requests_;
    std::map<std::string, int> answered_;
};

}  // namespace testing_support
