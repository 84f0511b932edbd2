/*
 * Serves HTTP/1.x requests, one per connection, from a single I/O thread and a growing pool of
 * handler threads. The I/O thread accepts, reads and parses, then queues a whole request; a
 * handler thread runs its route, sends what the socket takes and hands the connection back through
 * handled_ and the wake pipe. A connection has one owning thread at a time and changes hands under
 * queueMutex_. Slots are counted under countsMutex_; routes and preferred peers have their own
 * locks, so they can change while the listener runs. Stop joins the threads before it frees what
 * they share.
 */
#include "engine/net/HttpListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Clients go by the number. A status not listed still gets a phrase, so 302 goes out as "302
// Status".
const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

// Makes the keys of the header map, so "Content-Length" and "content-length" find the same entry.
// The cast is needed because tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Tests method and header names. The range check turns away blanks, control bytes and anything
// from 0x7F up; the list holds the separators HTTP keeps out of names.
bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || std::strchr("()<>@,;:\\\"/[]?={}", c)) return false;
    }
    return true;
}

// Bytes from 0x80 up pass, so raw UTF-8 in a request target is let through.
bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// Not negative, because epoll_wait takes a negative timeout as no limit. Fractions are cut: 2.9 ms
// left gives 2.
int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// Builds the whole reply as one string, so that a partial write needs no more than an offset to go
// on. The length is taken from the body itself, and Connection: close tells the client that no
// second request will be read.
std::string FormatReply(const HttpReply& reply) {
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto& [name, value] : reply.headers) {
        // A header that would split the reply is dropped.
        if (!IsToken(name) || value.find_first_of("\r\n") != std::string::npos) continue;
        out += name + ": " + value + "\r\n";
    }
    out += "\r\n";
    out += reply.body;
    return out;
}

HttpReply Plain(int status, std::string body) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// Does no name lookup. On failure the text is empty and *port keeps its old value, so the caller
// sets it beforehand.
std::string NumericAddress(const sockaddr_storage& address, socklen_t length, int* port) {
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return {};
    *port = std::atoi(service);
    // The mapped prefix is seven characters long; the test for a dot leaves addresses written
    // wholly in hex as they are.
    std::string text = host;
    if (text.rfind("::ffff:", 0) == 0 && text.find('.') != std::string::npos) text = text.substr(7);
    return text;
}

}  // namespace

// One connection's state. The I/O thread owns it but while it is Handling, when one handler thread does.
struct HttpListener::Connection {
    // Reading leads to Handling once the request is whole, or to Writing for a refusal found
    // early. Handling leads to Writing, Holding or the end, and those two end in Close.
    enum class State { Reading, Handling, Writing, Holding };

    uint64_t id = 0;
    int fd = -1;
    std::string peer;
    bool preferred = false;  // admitted past the cap; counted apart
    bool released = false;   // its slot given back (under countsMutex_)
    State state = State::Reading;
    State after = State::Handling;  // what the handler thread leaves for the I/O thread; Handling: closed
    uint32_t watching = 0;          // the events the poll set waits for; 0: not in it
    Clock::time_point accepted;
    Clock::time_point deadline;  // of the present state
    std::string data;            // what has arrived: the head, then the body
    // While this is npos, ReadSome is still looking for the end of the head; afterwards it counts
    // body bytes.
    size_t headEnd = std::string::npos;
    size_t contentLength = 0;
    HttpRequest request;
    std::string out;  // the reply still to write
    // Offset in `out` of the first byte not yet sent; both SendSome callers go on from it.
    size_t sent = 0;
};

namespace {

// The poll set reports one number per descriptor. These two are taken, so connection ids have to
// start above 1.
constexpr uint64_t kListenId = 0;
constexpr uint64_t kWakeId = 1;
constexpr auto kWriteTime = std::chrono::seconds(10);  // for a reply that does not go out at once
constexpr int kAcceptsPerWake = 64;                    // then the connections read have their turn

// The peer's numeric address: an IPv4 peer as dotted text even on a dual-stack socket.
std::string PeerAddress(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        // In a mapped address the last four of the sixteen bytes are the IPv4 address.
        if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr))
            inet_ntop(AF_INET, &v6->sin6_addr.s6_addr[12], text, sizeof text);
        else
            inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    }
    return text;
}

int PeerPort(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    return 0;
}

// The busy refusal. Closing with the request still unread would reset the connection, and the client could
// lose the reply before reading it: read what has arrived (a request's worth, so that a peer that keeps
// sending cannot hold the loop), and say the reply is whole first.
void RefuseBusy(int fd) {
    const std::string busy = FormatReply(Plain(503, "busy"));
    [[maybe_unused]] ssize_t ignored = send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    char unread[4096];
    // Four reads of 4096 bytes bound this to 16384 bytes, and MSG_DONTWAIT ends it earlier when
    // nothing more has arrived.
    for (int i = 0; i < 4 && recv(fd, unread, sizeof unread, MSG_DONTWAIT) > 0; ++i) {
    }
    shutdown(fd, SHUT_WR);
    close(fd);
}

// Sends what the socket takes now; true once the whole of `out` is gone, false on an error.
bool SendSome(int fd, const std::string& out, size_t& sent, bool& failed) {
    // False with `failed` unset means the socket is full: call again with the same `sent` once it
    // is writable. MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE for the
    // process.
    failed = false;
    while (sent < out.size()) {
        const ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Only a full socket buffer is worth another try; a send that returns 0 counts as a
        // failure too.
        failed = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
        return false;
    }
    return true;
}

}  // namespace

HttpListener::HttpListener() = default;

HttpListener::~HttpListener() { Stop(); }

bool HttpListener::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(routesMutex_);
    // The first registration wins: emplace leaves an existing handler in place and the new one is
    // dropped.
    auto [it, added] = exact_.emplace(RouteKey{method, path}, std::make_shared<Handler>(std::move(handler)));
    if (!added) Log::Error("HttpListener: " + method + " " + path + " already has a handler");
    return added;
}

bool HttpListener::RoutePrefix(const std::string& method, const std::string& prefix, Handler handler) {
    std::lock_guard lock(routesMutex_);
    auto [it, added] =
        prefixes_.emplace(RouteKey{method, prefix}, std::make_shared<Handler>(std::move(handler)));
    if (!added) Log::Error("HttpListener: " + method + " " + prefix + "* already has a handler");
    return added;
}

// A handler already looked up still runs to its end, because the thread calling it holds a share
// of it.
void HttpListener::ClearRoutes() {
    std::lock_guard lock(routesMutex_);
    exact_.clear();
    prefixes_.clear();
}

// Returns a share of the handler, so that it can be called with routesMutex_ released. An exact
// route beats a prefix and a longer prefix beats a shorter one: with "/a/" and "/a/b/" registered,
// "/a/b/c" goes to the second.
std::shared_ptr<HttpListener::Handler> HttpListener::FindHandler(const std::string& method,
                                                                 const std::string& path) const {
    std::lock_guard lock(routesMutex_);
    if (auto it = exact_.find(RouteKey{method, path}); it != exact_.end()) return it->second;
    std::shared_ptr<Handler> best;
    size_t bestLength = 0;
    for (const auto& [key, handler] : prefixes_) {
        // Testing `best` for null lets an empty prefix match at all, since its length 0 is not
        // greater than the starting bestLength of 0.
        if (key.method == method && path.rfind(key.path, 0) == 0 && (!best || key.path.size() > bestLength)) {
            best = handler;
            bestLength = key.path.size();
        }
    }
    return best;
}

// Replaces the whole set. It takes effect from the next accept; connections already admitted keep
// the class they came in with. The addresses are compared as text, so they must be written the way
// PeerAddress writes them.
void HttpListener::SetPreferredPeers(std::vector<std::string> addresses) {
    std::lock_guard lock(preferredMutex_);
    preferred_ = std::set<std::string>(addresses.begin(), addresses.end());
}

// The descriptors stay in locals until the socket, the pipe and the poll set all exist. A failure
// before that closes what was opened and leaves listenFd_ negative, so Start can be tried again.
bool HttpListener::Start(const std::string& bindAddress, int port) {
    if (listenFd_ >= 0) {
        Log::Error("HttpListener: already running on port " + std::to_string(port_));
        return false;
    }
    if (port < 0 || port > 65535) {
        Log::Error("HttpListener: port " + std::to_string(port) + " out of range");
        return false;
    }
    const std::string address = bindAddress.empty() ? "0.0.0.0" : bindAddress;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The numeric flags keep getaddrinfo from asking a name server: a host name is refused as a
    // bad address instead of stalling the caller.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &list) != 0 || !list) {
        Log::Error("HttpListener: bad bind address '" + address + "'");
        return false;
    }
    const int fd = socket(list->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        freeaddrinfo(list);
        Log::Error(std::string("HttpListener: cannot make a socket: ") + std::strerror(errno));
        return false;
    }
    const int on = 1;
    const int off = 0;
    // Lets the port be bound again right after a stop, while old connections still linger in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // With V6ONLY off, one socket on the IPv6 wildcard address takes IPv4 peers as well; they show
    // up as mapped addresses.
    if (list->ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    // A deep backlog: a burst of connections waits there for the I/O thread instead of being dropped.
    const bool bound = bind(fd, list->ai_addr, list->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0;
    freeaddrinfo(list);
    if (!bound) {
        Log::Error("HttpListener: cannot listen on " + address + ":" + std::to_string(port) + ": " +
                   std::strerror(errno));
        close(fd);
        return false;
    }
    // The port is read back from the socket, because port 0 lets the system choose one.
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    int pipeFds[2];
    // Non-blocking at both ends: Wake must not stall on a full pipe, and IoLoop's drain loop ends
    // when a read finds the pipe empty.
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        Log::Error("HttpListener: cannot make a wake pipe");
        close(fd);
        return false;
    }
    const int pollFd = epoll_create1(EPOLL_CLOEXEC);
    if (pollFd < 0) {
        Log::Error(std::string("HttpListener: cannot make a poll set: ") + std::strerror(errno));
        close(pipeFds[0]);
        close(pipeFds[1]);
        close(fd);
        return false;
    }
    epoll_event listenEvent{};
    listenEvent.events = EPOLLIN;
    listenEvent.data.u64 = kListenId;
    epoll_ctl(pollFd, EPOLL_CTL_ADD, fd, &listenEvent);
    epoll_event wakeEvent{};
    wakeEvent.events = EPOLLIN;
    wakeEvent.data.u64 = kWakeId;
    epoll_ctl(pollFd, EPOLL_CTL_ADD, pipeFds[0], &wakeEvent);
    int boundPort = 0;
    NumericAddress(local, length, &boundPort);
    // Stored before ioThread_ starts, because the I/O thread reads these without a lock.
    listenFd_ = fd;
    port_ = boundPort;
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    pollFd_ = pollFd;
    ioThread_ = std::thread([this] { IoLoop(); });
    Log::Info("HttpListener: listening on " + address + ":" + std::to_string(port_));
    return true;
}

// Does nothing when the listener is not running, so the destructor can follow an explicit Stop. It
// must not be called from a handler, as it joins the handler threads.
void HttpListener::Stop() {
    if (listenFd_ < 0) return;
    {
        std::lock_guard lock(queueMutex_);
        // Set under the lock, so that a handler thread cannot test it, find it false and then go
        // to sleep past the notification.
        stopping_ = true;
    }
    queueReady_.notify_all();
    Wake();
    // The I/O thread goes first: it is the one that adds to handlers_, so the vector holds still
    // only after this join. A handler in the middle of a route is then waited for.
    ioThread_.join();
    for (auto& thread : handlers_) thread.join();
    handlers_.clear();
    for (auto& [id, connection] : connections_) {
        // A negative descriptor marks a connection its handler thread has already closed; the
        // number may be in use elsewhere by now.
        if (connection->fd < 0) continue;
        shutdown(connection->fd, SHUT_RDWR);
        close(connection->fd);
    }
    // Both kinds of thread are gone, so the shared state is reset without locks. It all returns to
    // its starting values for a later Start.
    connections_.clear();
    perPeer_.clear();
    shared_ = 0;
    active_ = 0;
    preferredQueue_.clear();
    queue_.clear();
    handled_.clear();
    idleHandlers_ = 0;
    acceptPaused_ = false;
    refusedUnlogged_ = 0;
    nextRefusalLog_ = {};
    stopping_ = false;
    close(pollFd_);
    close(listenFd_);
    close(wakeRead_);
    close(wakeWrite_);
    listenFd_ = pollFd_ = wakeRead_ = wakeWrite_ = -1;
    Log::Info("HttpListener: stopped on port " + std::to_string(port_));
    port_ = 0;
}

size_t HttpListener::ActiveConnections() const { return active_; }

void HttpListener::Wake() {
    const char wake = 1;
    [[maybe_unused]] ssize_t ignored = write(wakeWrite_, &wake, 1);  // a full pipe wakes already
}

// A round waits for events or the nearest deadline, serves the events, takes back what the handler
// threads have finished and closes what is overdue. Connections are created and erased on this
// thread alone until Stop has joined it.
void HttpListener::IoLoop() {
    epoll_event events[64];
    for (;;) {
        Clock::time_point next = Clock::time_point::max();
        // A connection being handled has no deadline here: a route may take as long as it needs.
        for (const auto& [id, connection] : connections_)
            if (connection->state != Connection::State::Handling) next = std::min(next, connection->deadline);
        // The extra millisecond makes up for the fraction RemainingMs cuts. With 0.4 ms left, a
        // wait of 0 would return before the deadline and spin; a wait of 1 ends after it.
        const int timeout = next == Clock::time_point::max() ? -1 : RemainingMs(next) + 1;
        const int count = epoll_wait(pollFd_, events, 64, timeout);
        if (count < 0 && errno != EINTR) {
            Log::Error(std::string("HttpListener: the I/O loop ends: ") + std::strerror(errno));
            return;
        }
        // After EINTR the count is -1, so no event is read and the round goes on to the deadlines.
        for (int i = 0; i < count; ++i) {
            const uint64_t id = events[i].data.u64;
            if (id == kListenId) {
                AcceptAll();
                continue;
            }
            if (id == kWakeId) {
                char drain[64];
                while (read(wakeRead_, drain, sizeof drain) > 0) {
                }
                continue;
            }
            // Found by number, because an earlier event of this batch may have closed the
            // connection. A descriptor could already belong to a new peer, while ids count
            // upwards.
            auto it = connections_.find(id);
            if (it == connections_.end()) continue;
            Connection& connection = *it->second;
            switch (connection.state) {
                case Connection::State::Reading:
                    ReadSome(connection);
                    break;
                case Connection::State::Writing:
                    WriteSome(connection);
                    break;
                case Connection::State::Holding: {
                    // Anything that arrives is dropped; the peer's hang-up ends the hold.
                    char buffer[4096];
                    const ssize_t n = recv(connection.fd, buffer, sizeof buffer, 0);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) Close(connection);
                    break;
                }
                case Connection::State::Handling:
                    break;
            }
        }
        {
            // Tested after the wake has been drained and before anything is taken back; Stop
            // closes whatever is left.
            std::lock_guard lock(queueMutex_);
            if (stopping_) return;
        }
        TakeBackHandled();
        Expire();
    }
}

// A crowd that is refused again and again is logged once a second, not once a connection.
void HttpListener::LogRefusal(const std::string& where) {
    // Counts the present refusal too. If one is logged now and 40 follow within the second, they
    // stay silent, and the next one after it logs 41.
    ++refusedUnlogged_;
    const auto now = Clock::now();
    if (now < nextRefusalLog_) return;
    Log::Warning("HttpListener: too many connections " + where + "; " + std::to_string(refusedUnlogged_) +
                 " refused with 503 since the last line");
    refusedUnlogged_ = 0;
    nextRefusalLog_ = now + std::chrono::seconds(1);
}

void HttpListener::AcceptAll() {
    // The listening socket is watched level-triggered, so connections left in the backlog are
    // reported again in the next round.
    for (int i = 0; i < kAcceptsPerWake; ++i) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int fd =
            accept4(listenFd_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            // A peer that gave up while waiting in the backlog says nothing about the next one, so
            // the loop goes on.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE) {
                // Out of descriptors: the listening socket would wake the loop at once again and again;
                // accepting waits until a connection has closed.
                Log::Warning("HttpListener: out of file descriptors; accepting again once one closes");
                epoll_ctl(pollFd_, EPOLL_CTL_DEL, listenFd_, nullptr);
                acceptPaused_ = true;
            }
            return;
        }
        const std::string peer = PeerAddress(address);
        bool preferred = false;
        {
            std::lock_guard lock(preferredMutex_);
            preferred = preferred_.count(peer) > 0;
        }
        bool perPeerFull = false;
        bool admitted = false;
        {
            std::lock_guard lock(countsMutex_);
            const auto held = perPeer_.find(peer);
            // The limit per peer binds preferred peers as well; being preferred lifts only the
            // shared cap. A maxPerPeer_ of 0 switches the per-peer limit off. Looking up with find
            // leaves no map entry behind for a peer that is refused.
            perPeerFull = maxPerPeer_ > 0 && held != perPeer_.end() && held->second >= maxPerPeer_;
            admitted = !perPeerFull && (preferred || shared_ < maxConnections_);
            if (admitted) {
                // The slot is taken under the same lock as the test and given back by Release,
                // which relies on `preferred` being stored unchanged in the connection.
                ++perPeer_[peer];
                if (!preferred) ++shared_;
                ++active_;
            }
        }
        if (!admitted) {
            RefuseBusy(fd);
            LogRefusal(perPeerFull ? "from " + peer : "in all");
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->id = nextId_++;
        connection->fd = fd;
        connection->peer = peer;
        connection->preferred = preferred;
        connection->accepted = Clock::now();
        // The head gets the shorter of the two times. With 2000 ms for the head and 10000 ms for
        // reading, it must be complete 2 s after the accept; a head time longer than the read time
        // has no effect.
        const int headMs = headTimeoutMs_ > 0 ? std::min(headTimeoutMs_, readTimeoutMs_) : readTimeoutMs_;
        connection->deadline = connection->accepted + std::chrono::milliseconds(headMs);
        connection->request.remoteAddress = peer;
        connection->request.remotePort = PeerPort(address);
        // The map holds the connection by pointer, so its address stays put while others come and
        // go; the handler queues store raw pointers to it.
        Connection& added = *connections_.emplace(connection->id, std::move(connection)).first->second;
        // Watched before the first read, so that ReadSome can simply return when the socket is
        // empty. ReadSome may also close and erase the connection, so `added` is not used after
        // it.
        Watch(added, EPOLLIN);
        ReadSome(added);  // the request often came with the handshake
    }
}

// Keeps `watching` equal to what the poll set holds, from which the operation follows: to 0
// removes, from 0 adds, anything else modifies. Asking for the present events costs no system
// call.
void HttpListener::Watch(Connection& connection, uint32_t events) {
    if (connection.watching == events) return;
    epoll_event event{};
    event.events = events;
    event.data.u64 = connection.id;
    const int op = events == 0 ? EPOLL_CTL_DEL : connection.watching == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD;
    epoll_ctl(pollFd_, op, connection.fd, &event);
    connection.watching = events;
}

// For the I/O thread. It destroys the connection, so callers return, or move on, without touching
// the reference again.
void HttpListener::Close(Connection& connection) {
    if (connection.fd >= 0) {
        // Taken out of the poll set while the descriptor is still open, since epoll_ctl needs a
        // valid one.
        Watch(connection, 0);
        shutdown(connection.fd, SHUT_RDWR);
        close(connection.fd);
    }
    Release(connection);
    connections_.erase(connection.id);
    // A closed connection has freed a descriptor, so accepting can start again. Connections closed
    // by a handler thread pass through here as well, once they are taken back.
    if (acceptPaused_) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = kListenId;
        epoll_ctl(pollFd_, EPOLL_CTL_ADD, listenFd_, &event);
        acceptPaused_ = false;
    }
}

// Gives the connection's slot back, once: from the handler thread that closed it, so that its peer may come
// again at once, or from the I/O thread.
void HttpListener::Release(Connection& connection) {
    std::lock_guard lock(countsMutex_);
    // Both the closing handler thread and the later Close call this; the flag keeps the slot from
    // being counted down twice.
    if (connection.released) return;
    connection.released = true;
    // The entry goes when its count reaches 0, so the map holds just the peers that have a
    // connection now.
    if (auto it = perPeer_.find(connection.peer); it != perPeer_.end() && --it->second == 0)
        perPeer_.erase(it);
    if (!connection.preferred) --shared_;
    --active_;
}

// Used by ReadSome for refusals, without a handler thread. A short reply usually goes out whole,
// which closes the connection before this returns.
void HttpListener::Answer(Connection& connection, HttpReply reply) {
    connection.out = FormatReply(reply);
    connection.sent = 0;
    connection.state = Connection::State::Writing;
    connection.deadline = Clock::now() + kWriteTime;
    WriteSome(connection);
}

void HttpListener::WriteSome(Connection& connection) {
    bool failed = false;
    // Finished and failed writes end alike. Otherwise the socket is full, and EPOLLOUT brings the
    // connection back here until kWriteTime has run out.
    if (SendSome(connection.fd, connection.out, connection.sent, failed) || failed) return Close(connection);
    Watch(connection, EPOLLOUT);
}

// Reads until the socket is empty or the request is whole. headEnd divides the work: before it is
// known, bytes are searched for the blank line; after that they are only counted. After each
// Close, Answer or QueueForHandler it returns at once, because the connection may be gone or owned
// by another thread.
void HttpListener::ReadSome(Connection& connection) {
    char buffer[8192];
    for (;;) {
        size_t want = sizeof buffer;
        // Once the head is known, no more than the rest of the body is read. With the head ending
        // at 100, a body of 50 and 120 bytes held, that is 100 + 4 + 50 - 120 = 34. It stays above
        // 0, because a complete request has already left the loop.
        if (connection.headEnd != std::string::npos)
            want = std::min(want, connection.headEnd + 4 + connection.contentLength - connection.data.size());
        const ssize_t n = recv(connection.fd, buffer, want, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) return Close(connection);  // gone before the request was whole
        const size_t before = connection.data.size();
        connection.data.append(buffer, static_cast<size_t>(n));

        if (connection.headEnd == std::string::npos) {
            // Head: up to the blank line, within the header bound.
            connection.headEnd = connection.data.find("\r\n\r\n", before < 3 ? 0 : before - 3);
            if (connection.headEnd == std::string::npos) {
                // Bounds a head that has not ended yet. The second test below is for one whose end
                // arrived in the same read that took it past the bound.
                if (connection.data.size() > kMaxHeaderBytes)
                    return Answer(connection, Plain(431, "headers too large"));
                continue;
            }
            if (connection.headEnd > kMaxHeaderBytes)
                return Answer(connection, Plain(431, "headers too large"));
            HttpRequest& request = connection.request;
            if (const int refusal = ParseHead(std::string_view(connection.data.data(), connection.headEnd),
                                              request, connection.contentLength)) {
                return Answer(connection,
                              Plain(refusal, refusal == 411 ? "a body needs Content-Length" : "bad request"));
            }
            // Judged by the stated length, so an oversized body is not collected first. Passing
            // this also keeps the sum in `want` small.
            if (connection.contentLength > maxBodyBytes_) {
                Log::Warning("HttpListener: body of " + std::to_string(connection.contentLength) +
                             " bytes refused on " + request.path);
                return Answer(connection, Plain(413, "body too large"));
            }
            if (auto it = request.headers.find("expect");
                it != request.headers.end() && Lower(it->second) == "100-continue") {
                // A client that sent this header waits for the interim line before it sends its
                // body. It comes after the size check, so a body that is refused is not asked for
                // first.
                static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                [[maybe_unused]] ssize_t ignored =
                    send(connection.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            // A peer with its head in may take the rest of the read time for its body.
            connection.deadline = connection.accepted + std::chrono::milliseconds(readTimeoutMs_);
        }
        const size_t bodyStart = connection.headEnd + 4;
        if (connection.data.size() - bodyStart >= connection.contentLength) {
            // The read that brought the head may have brought bytes past the body too; they are
            // dropped, as one request is served per connection.
            connection.request.body = connection.data.substr(bodyStart, connection.contentLength);
            // Frees the raw bytes before the handler runs, so that the body is not kept in memory
            // twice.
            connection.data.clear();
            connection.data.shrink_to_fit();
            return QueueForHandler(connection);
        }
    }
}

void HttpListener::QueueForHandler(Connection& connection) {
    // From here a handler thread may write to the descriptor and even close it, so it must be out
    // of the poll set before the connection is queued.
    Watch(connection, 0);
    connection.state = Connection::State::Handling;
    bool grow = false;
    {
        std::lock_guard lock(queueMutex_);
        (connection.preferred ? preferredQueue_ : queue_).push_back(&connection);
        const size_t waiting = preferredQueue_.size() + queue_.size();
        // idleHandlers_ includes threads that are starting. With none idle, a first request starts
        // a thread and makes it 1; a second one queued before that thread has taken the first
        // finds 2 waiting against 1 and starts another. At the cap, requests wait in the queue.
        grow = waiting > idleHandlers_ && handlers_.size() < maxHandlerThreads_;
        if (grow) ++idleHandlers_;  // counted at once, so that a burst does not start a thread per request
    }
    // While the listener runs, only the I/O thread changes handlers_, so this needs no lock.
    if (grow) handlers_.emplace_back([this] { HandlerLoop(); });
    queueReady_.notify_one();
}

void HttpListener::TakeBackHandled() {
    std::vector<uint64_t> ids;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping empties handled_ under the lock; the next handler thread to finish then finds
        // it empty and sends a new wake.
        ids.swap(handled_);
    }
    for (const uint64_t id : ids) {
        auto it = connections_.find(id);
        if (it == connections_.end()) continue;
        Connection& connection = *it->second;
        // The state changes here, on the I/O thread, and not in the handler thread, because the
        // loop reads it without a lock.
        connection.state = connection.after;
        switch (connection.state) {
            case Connection::State::Writing:
                // The old deadline was for reading and may have passed while the handler ran.
                // Without a new one, Expire would close the connection later in this same round.
                connection.deadline = Clock::now() + kWriteTime;
                Watch(connection, EPOLLOUT);
                break;
            case Connection::State::Holding:
                connection.deadline = Clock::now() + std::chrono::milliseconds(noReplyHoldMs_);
                // EPOLLRDHUP reports the peer's hang-up, which ends the hold early.
                Watch(connection, EPOLLIN | EPOLLRDHUP);
                break;
            default:
                Close(connection);  // written whole and closed by its handler thread, or to be closed
                break;
        }
    }
}

void HttpListener::Expire() {
    const auto now = Clock::now();
    // Collected first and closed afterwards, because Close erases from connections_ and would
    // invalidate the iterator of the loop.
    std::vector<Connection*> due;
    for (auto& [id, connection] : connections_)
        if (connection->state != Connection::State::Handling && connection->deadline <= now)
            due.push_back(connection.get());
    for (Connection* connection : due) Close(*connection);
}

void HttpListener::HandlerLoop() {
    for (;;) {
        Connection* connection = nullptr;
        {
            std::unique_lock lock(queueMutex_);
            queueReady_.wait(lock,
                             [this] { return stopping_ || !preferredQueue_.empty() || !queue_.empty(); });
            // Requests still queued at a stop are not run; Stop closes their connections.
            if (stopping_) return;
            // Preferred requests go first whenever there are some; within a queue the order is
            // that of arrival.
            std::deque<Connection*>& from = preferredQueue_.empty() ? queue_ : preferredQueue_;
            connection = from.front();
            from.pop_front();
            // Balances the count made when this thread was started or when it last finished a
            // request.
            --idleHandlers_;
        }
        Handle(*connection);
        bool first = false;
        {
            std::lock_guard lock(queueMutex_);
            first = handled_.empty();
            // The id is read before the lock is released: once it is in the list, the I/O thread
            // may destroy the connection.
            handled_.push_back(connection->id);
            ++idleHandlers_;
        }
        // One wake takes back all that are handed back until the I/O thread has looked: under load it
        // wakes once a round, not once a request.
        if (first) Wake();
    }
}

// Handler thread: runs the route and writes what the socket takes at once. The connection goes back to the
// I/O thread Writing (the rest of the reply), Holding (no answer, held), or Handling (done: closed here, to
// be forgotten).
void HttpListener::Handle(Connection& connection) {
    const HttpRequest& request = connection.request;
    HttpReply reply;
    // `handler` lives through both branches, which keeps the route's function alive during the
    // call even if ClearRoutes runs meanwhile.
    if (const auto handler = FindHandler(request.method, request.path); !handler) {
        Log::Warning("HttpListener: no route for " + request.method + " " + request.path);
        reply = Plain(404, "no route");
    } else {
        try {
            // An exception leaving the thread function would end the process, so both kinds become
            // a 500 for this one client.
            reply = (*handler)(request);
        } catch (const std::exception& e) {
            Log::Error("HttpListener: handler of " + request.path + " failed: " + e.what());
            reply = Plain(500, "handler failed");
        } catch (...) {
            Log::Error("HttpListener: handler of " + request.path + " failed");
            reply = Plain(500, "handler failed");
        }
    }
    if (reply.noReply) {
        // Held without an answer until the peer hangs up, the hold runs out, or Stop.
        if (noReplyHoldMs_ > 0) {
            // Written to `after` and not to `state`, which the I/O thread may be reading at this
            // moment. handled_ passes it on under queueMutex_.
            connection.after = Connection::State::Holding;
            return;
        }
    } else {
        connection.out = FormatReply(reply);
        connection.sent = 0;
        bool failed = false;
        // Only a full socket sends the connection back for more writing. A whole reply and a
        // failed send both fall through to the close below, as does a reply withheld with no hold
        // time set.
        if (!SendSome(connection.fd, connection.out, connection.sent, failed) && !failed) {
            connection.after = Connection::State::Writing;
            return;
        }
    }
    shutdown(connection.fd, SHUT_RDWR);
    close(connection.fd);
    // Tells Close and Stop that the descriptor is gone. `after` still says Handling, so the I/O
    // thread merely forgets the connection.
    connection.fd = -1;
    Release(connection);
}

// Returns 0 or the status to refuse with, and fills `request` as it goes, so after a refusal its
// fields may be partly set. The head comes without its closing blank line. "GET /a?x=1 HTTP/1.1"
// has its spaces at 3 and 10, which gives method "GET", path "/a" and query "x=1".
int HttpListener::ParseHead(std::string_view head, HttpRequest& request, size_t& contentLength) {
    constexpr int kBadRequest = 400;
    contentLength = 0;
    const size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const size_t sp1 = requestLine.find(' ');
    const size_t sp2 = sp1 == std::string_view::npos ? sp1 : requestLine.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos) return kBadRequest;
    const std::string_view method = requestLine.substr(0, sp1);
    const std::string_view target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    // A third space ends up in the version, which then fails the length test of 8.
    const std::string_view version = requestLine.substr(sp2 + 1);
    // A control byte in the target (a bare line feed among them) would reach routes and log lines.
    if (!IsToken(method) || target.empty() || target[0] != '/' || HasControl(target) || version.size() != 8 ||
        version.rfind("HTTP/1.", 0) != 0 || !std::isdigit(static_cast<unsigned char>(version[7])))
        return kBadRequest;
    request.method = std::string(method);
    // The path stays as sent, percent signs included, and routes are matched against that text.
    // Without a question mark the query is empty.
    const size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    request.query =
        question == std::string_view::npos ? std::string() : std::string(target.substr(question + 1));
    request.headers.clear();

    // A request line with no headers after it leaves nothing to parse here and is accepted.
    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
        const size_t colon = line.find(':');
        // A blank before the colon is refused, and so is a continuation line that starts with one,
        // since neither gives a valid name.
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return kBadRequest;
        const std::string_view value = Trim(line.substr(colon + 1));
        // A bare CR or LF would end the field for some readers and not for others; NUL ends C strings.
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return kBadRequest;
        // Repeated fields join as one list; an empty one adds no element.
        std::string& slot = request.headers[Lower(line.substr(0, colon))];
        if (slot.empty()) {
            slot = std::string(value);
        } else if (!value.empty()) {
            slot += ", ";
            slot += value;
        }
    }

    // Bodies are measured by Content-Length alone. With a transfer encoding the end of the body
    // could not be found, so it is refused even when a length is given too.
    if (request.headers.count("transfer-encoding")) return 411;
    if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
        const std::string& text = it->second;
        // Two lengths of 5 were joined to "5, 5" above and fail the digit test. Eighteen digits
        // stay below 2^64, so stoull cannot overflow and throw.
        if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
            return kBadRequest;
        contentLength = std::stoull(text);
    }
    return 0;
}

}  // namespace engine
