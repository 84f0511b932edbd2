#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

// A loopback game server for tests: cpp-httplib on 127.0.0.1 and a free port, on its own threads. It speaks
// the real body codec (decodes the form field "data", encodes its replies), answers each path as the test
// scripted it, and records every request in arrival order. Paths are the game's relative ones ("chest/info").
// Scripting and reading happen on the test's thread; replies are made on the server's threads.
class FakeGameServer {
public:
    struct Reply {
        enum class Kind { Json, Raw, NoAnswer };
        Kind kind = Kind::Json;
        std::string body = R"({"code":"200","success":"true"})";
        int status = 200;
        int delayMs = 0;

        static Reply Json(std::string json, int status = 200);  // encoded with the codec
        static Reply Ok(nlohmann::json data);  // {"code":"200","success":"true","data":data}, encoded
        static Reply Raw(std::string text, int status = 200);   // sent as it is
        static Reply Status(int status);                        // an empty body with that status
        static Reply NoAnswer();                                // holds the request until the server stops
        Reply& After(int milliseconds) {
            delayMs = milliseconds;
            return *this;
        }
    };

    struct Request {
        std::string path;
        std::string data;      // the form field as received
        bool decoded = false;  // the field went through the codec
        std::string body;      // the decoded JSON text
        nlohmann::json json;   // the parsed body; discarded when it was not JSON
        std::chrono::steady_clock::time_point arrival;

        // A member's text, or empty when it is missing or not text.
        std::string Field(const std::string& key) const;
        // The member names in their order in the body.
        std::vector<std::string> Keys() const;
    };

    using Handler = std::function<Reply(const Request&)>;

    FakeGameServer();
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // Listens from now on (main thread: the codec key is read first). Answers the port.
    int Start();
    // Wakes held and delayed replies and waits for the server's threads.
    void Stop();

    std::string BaseAddress() const;  // "http://127.0.0.1:<port>/"
    std::string Url(const std::string& path) const;

    // Every request to `path` gets this reply. Unscripted paths answer 404.
    void SetReply(const std::string& path, Reply reply);
    // The next requests to `path` get these, one each, before the fixed reply.
    void QueueReplies(const std::string& path, std::vector<Reply> replies);
    // Takes `path` over.
    void SetHandler(const std::string& path, Handler handler);

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;
    size_t RequestCount() const;
    // Real time, for the network threads to catch up.
    bool WaitForRequests(size_t count, int timeoutMs = 5000) const;

    // The codec's encoding with the configured key.
    static std::string Encode(std::string_view json);

private:
    Reply ReplyFor(const Request& request);
    // False when the server stopped during the wait.
    bool Hold(int milliseconds);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<Request> requests_;
    std::map<std::string, Reply> fixed_;
    std::map<std::string, std::deque<Reply>> queued_;
    std::map<std::string, Handler> handlers_;
};

}  // namespace testing_support
