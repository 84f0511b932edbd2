#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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

// A small HTTP/1.1 server on POSIX sockets for the in-app host and the local game server, one request per
// connection ("Connection: close").
//
// Threads: one I/O thread accepts and reads every request and writes every reply that does not go out at
// once, without blocking on any one peer, so a connection that sends nothing costs a descriptor, never a
// thread. A request that has arrived whole runs its handler on a pool of handler threads, which grows on
// demand up to the bound set, so a slow handler holds up no other request while threads are left.
// Handlers must guard shared state themselves and must not touch the engine (hop over with
// MainThreadQueue).
//
// Slots: at most the cap of connections are held at once (reading, handled, writing or held without an
// answer), and at most the per-peer bound from one address; past either the connection gets 503 at once.
// Connections from a preferred peer (the caller names them) do not count against the cap, only against the
// per-peer bound, so a crowd of others never takes their room, and their requests go to a handler first.
// A connection that has not sent its whole request head within the head time is dropped, one whose request
// does not arrive whole within the read time too; both count from the accept.
//
// Routes: one handler per method and exact path; prefix routes catch the rest (longest prefix first).
// A request with no route gets 404. A body past the bound gets 413, headers past kMaxHeaderBytes 431. An
// exception from a handler is logged and answered with 500.
//
// Start, Stop and the settings belong to the owner's thread, but for the preferred peers and the routes,
// which may be changed at any time from any thread.
class HttpListener {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    static constexpr size_t kDefaultMaxBodyBytes = 1024 * 1024;
    static constexpr size_t kMaxHeaderBytes = 16 * 1024;
    static constexpr size_t kMaxConnections = 256;
    static constexpr size_t kDefaultHandlerThreads = 16;

    HttpListener();
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // False (logged) when that method and path already have a handler.
    bool Route(const std::string& method, const std::string& path, Handler handler);
    bool RoutePrefix(const std::string& method, const std::string& prefix, Handler handler);
    void ClearRoutes();

    void SetMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
    void SetReadTimeoutMs(int ms) { readTimeoutMs_ = ms; }
    // 0 (the default), or longer than the read time: the read time.
    void SetHeadTimeoutMs(int ms) { headTimeoutMs_ = ms; }
    // 0: a request without an answer is closed as soon as its handler returns.
    void SetNoReplyHoldMs(int ms) { noReplyHoldMs_ = ms; }
    // At least 1; larger than kMaxConnections is taken as kMaxConnections.
    void SetMaxConnections(size_t count) {
        maxConnections_ = count < 1 ? 1 : std::min(count, kMaxConnections);
    }
    // 0 (the default): one peer may hold every slot.
    void SetMaxConnectionsPerPeer(size_t count) { maxPerPeer_ = std::min(count, kMaxConnections); }
    // At least 1.
    void SetHandlerThreads(size_t count) { maxHandlerThreads_ = count < 1 ? 1 : count; }
    // Numeric addresses, as HttpRequest::remoteAddress reads them; replaces the set before. Connections
    // accepted after the call are judged by it. Only the per-peer bound holds a preferred peer back: set
    // one with them. Any thread.
    void SetPreferredPeers(std::vector<std::string> addresses);

    // Listens on a numeric address ("0.0.0.0", "127.0.0.1", "::") and port; port 0 picks a free one, which
    // Port() then reports. False, logged, when already running or the address cannot be bound.
    bool Start(const std::string& bindAddress, int port);
    // Stops accepting, waits for the handlers that are running, and closes every connection (held no-reply
    // ones included; a request not yet handled is dropped). Harmless when not running.
    void Stop();
    bool Running() const { return listenFd_ >= 0; }
    int Port() const { return port_; }
    size_t ActiveConnections() const;

    // Reads the request line and header fields (the bytes before the blank line) into `request`'s method,
    // path, query and headers, and the body length they announce into `contentLength`. Answers 0, or the
    // status that refuses the request: 400 when malformed, 411 for a body sent without Content-Length.
    // No I/O: the I/O thread and the fuzz target share it.
    static int ParseHead(std::string_view head, HttpRequest& request, size_t& contentLength);

private:
    struct Connection;
    struct RouteKey {
        std::string method;
        std::string path;
        bool operator<(const RouteKey& other) const {
            return method != other.method ? method < other.method : path < other.path;
        }
    };

    // I/O thread.
    void IoLoop();
    void AcceptAll();
    void LogRefusal(const std::string& where);
    void ReadSome(Connection& connection);
    void WriteSome(Connection& connection);
    void Answer(Connection& connection, HttpReply reply);
    void Watch(Connection& connection, uint32_t events);
    void Close(Connection& connection);
    void Release(Connection& connection);
    void TakeBackHandled();
    void Expire();
    void QueueForHandler(Connection& connection);
    // Handler threads.
    void HandlerLoop();
    void Handle(Connection& connection);
    void Wake();

    std::shared_ptr<Handler> FindHandler(const std::string& method, const std::string& path) const;

    mutable std::mutex routesMutex_;
    std::map<RouteKey, std::shared_ptr<Handler>> exact_;
    std::map<RouteKey, std::shared_ptr<Handler>> prefixes_;

    size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    int readTimeoutMs_ = 10000;
    int headTimeoutMs_ = 0;
    int noReplyHoldMs_ = 60000;
    size_t maxConnections_ = kMaxConnections;
    size_t maxPerPeer_ = 0;
    size_t maxHandlerThreads_ = kDefaultHandlerThreads;

    mutable std::mutex preferredMutex_;
    std::set<std::string> preferred_;

    int listenFd_ = -1;
    int port_ = 0;
    int pollFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread ioThread_;

    // Owned by the I/O thread; a connection being handled belongs to its handler thread until it is handed
    // back through handled_.
    std::map<uint64_t, std::unique_ptr<Connection>> connections_;
    // The slots held, under countsMutex_: taken by the I/O thread, given back by whoever closes.
    std::mutex countsMutex_;
    std::map<std::string, size_t> perPeer_;
    size_t shared_ = 0;  // connections that count against the cap
    bool acceptPaused_ = false;
    size_t refusedUnlogged_ = 0;
    std::chrono::steady_clock::time_point nextRefusalLog_;
    uint64_t nextId_ = 2;
    std::atomic<size_t> active_{0};

    std::mutex queueMutex_;
    std::condition_variable queueReady_;
    std::deque<Connection*> preferredQueue_;
    std::deque<Connection*> queue_;
    std::vector<uint64_t> handled_;
    size_t idleHandlers_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> handlers_;
};

}  // namespace engine
