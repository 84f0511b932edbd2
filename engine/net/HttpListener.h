#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method;                          // as sent, e.g. "POST"
    std::string path;                            // raw path, no query, not percent-decoded
    std::string query;                           // raw text after "?", empty when none
    std::string body;                            // raw bytes
    std::map<std::string, std::string> headers;  // names in lower case
    std::string remoteAddress;  // numeric; an IPv4 peer as dotted text even on a dual-stack socket
    int remotePort = 0;
};

struct HttpReply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // extra headers, in order
    // Write nothing: the connection is held open without an answer until the peer gives up, the hold time
    // runs out or the listener stops, then closed; the peer sees its own time-out or a dropped connection.
    bool noReply = false;

    static HttpReply NoReply() {
        HttpReply reply;
        reply.noReply = true;
        return reply;
    }
};

// A small HTTP/1.1 server on POSIX sockets for the in-app host. One thread accepts; every connection is
// served on a thread of its own (one request per connection, "Connection: close"), so a slow handler never
// holds up another request. Handlers run on those threads: they must guard shared state themselves and
// must not touch the engine (hop over with MainThreadQueue). At most kMaxConnections (or the cap set) are
// served at once; further ones get 503 at once.
//
// Routes: one handler per method and exact path; prefix routes catch the rest (longest prefix first).
// A request with no route gets 404. A body past the bound gets 413, headers past kMaxHeaderBytes 431, a
// request that does not arrive whole within the read time is dropped. An exception from a handler is
// logged and answered with 500.
//
// Start, Stop and the settings belong to the owner's thread; routes may be changed at any time.
class HttpListener {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    static constexpr size_t kDefaultMaxBodyBytes = 1024 * 1024;
    static constexpr size_t kMaxHeaderBytes = 16 * 1024;
    static constexpr size_t kMaxConnections = 256;

    HttpListener() = default;
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // False (logged) when that method and path already have a handler.
    bool Route(const std::string& method, const std::string& path, Handler handler);
    bool RoutePrefix(const std::string& method, const std::string& prefix, Handler handler);
    void ClearRoutes();

    void SetMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
    void SetReadTimeoutMs(int ms) { readTimeoutMs_ = ms; }
    // 0: a request without an answer is closed as soon as its handler returns.
    void SetNoReplyHoldMs(int ms) { noReplyHoldMs_ = ms; }
    // At least 1; larger than kMaxConnections is taken as kMaxConnections.
    void SetMaxConnections(size_t count) {
        maxConnections_ = count < 1 ? 1 : std::min(count, kMaxConnections);
    }

    // Listens on a numeric address ("0.0.0.0", "127.0.0.1", "::") and port; port 0 picks a free one, which
    // Port() then reports. False, logged, when already running or the address cannot be bound.
    bool Start(const std::string& bindAddress, int port);
    // Stops accepting, wakes every connection thread (held no-reply connections close) and joins them all,
    // waiting for handlers that are running. Harmless when not running.
    void Stop();
    bool Running() const { return listenFd_ >= 0; }
    int Port() const { return port_; }
    size_t ActiveConnections() const;

    // Reads the request line and header fields (the bytes before the blank line) into `request`'s method,
    // path, query and headers, and the body length they announce into `contentLength`. Answers 0, or the
    // status that refuses the request: 400 when malformed, 411 for a body sent without Content-Length.
    // No I/O: the connection threads and the fuzz target share it.
    static int ParseHead(std::string_view head, HttpRequest& request, size_t& contentLength);

private:
    struct Connection {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    struct RouteKey {
        std::string method;
        std::string path;
        bool operator<(const RouteKey& other) const {
            return method != other.method ? method < other.method : path < other.path;
        }
    };

    void AcceptLoop();
    void Serve(int fd, Connection* connection);
    std::shared_ptr<Handler> FindHandler(const std::string& method, const std::string& path) const;
    void ReapFinished();

    mutable std::mutex routesMutex_;
    std::map<RouteKey, std::shared_ptr<Handler>> exact_;
    std::map<RouteKey, std::shared_ptr<Handler>> prefixes_;

    size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    int readTimeoutMs_ = 10000;
    int noReplyHoldMs_ = 60000;
    size_t maxConnections_ = kMaxConnections;

    int listenFd_ = -1;
    int port_ = 0;
    int wakeRead_ = -1;  // written once by Stop and never drained, so every poll on it wakes
    int wakeWrite_ = -1;
    std::thread acceptThread_;
    mutable std::mutex connectionsMutex_;
    std::list<Connection> connections_;
};

}  // namespace engine
