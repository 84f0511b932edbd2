#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/LoopbackWeb.h"
#include "tests/support/ReplyScript.h"

namespace testing_support {

// A loopback game server for tests, on a LoopbackWeb (127.0.0.1, a free port, its own threads). It speaks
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
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // Reads the codec key (main thread) and answers the port; the server listens from construction.
    int Start();
    // Wakes held and delayed replies and waits for the server's threads.
    void Stop() { web_.Stop(); }

    std::string BaseAddress() const;  // "http://127.0.0.1:<port>/"
    std::string Url(const std::string& path) const;

    // Every request to `path` gets this reply. Unscripted paths answer 404.
    void SetReply(const std::string& path, Reply reply) { script_.Set(path, std::move(reply)); }
    // The next requests to `path` get these, one each, before the fixed reply.
    void QueueReplies(const std::string& path, std::vector<Reply> replies) {
        script_.Queue(path, std::move(replies));
    }
    // Takes `path` over.
    void SetHandler(const std::string& path, Handler handler) { script_.Handle(path, std::move(handler)); }

    // The game's POSTs in arrival order (other methods are refused and left out).
    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;
    size_t RequestCount() const;
    // Real time, for the network threads to catch up; no frame runs meanwhile, so a request already under way
    // is seen to arrive whether or not its answer would have been heard by now.
    bool WaitForRequests(size_t count, int timeoutMs = 15000) const;
    bool WaitForRequestsTo(const std::string& path, size_t count, int timeoutMs = 15000) const;

    // The codec's encoding with the configured key.
    static std::string Encode(std::string_view json);

private:
    static Request Decode(const LoopbackWeb::Request& raw);
    LoopbackWeb::Answer AnswerFor(const LoopbackWeb::Request& raw);

    ReplyScript<Reply, Request> script_;
    LoopbackWeb web_;  // after the script: it stops, and its threads end, before the script goes
};

}  // namespace testing_support
