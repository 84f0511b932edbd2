#include "engine/net/HttpListener.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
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

bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || std::strchr("()<>@,;:\\\"/[]?={}", c)) return false;
    }
    return true;
}

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// Waits until `fd` is ready for `events`; false on time-out, stop, or error.
bool WaitFor(int fd, short events, int wakeFd, Clock::time_point deadline) {
    for (;;) {
        pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const int rc = poll(fds, 2, RemainingMs(deadline));
        if (rc < 0 && errno == EINTR) continue;
        if (rc <= 0 || (fds[1].revents & POLLIN)) return false;
        return (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

bool WriteAll(int fd, std::string_view bytes, int wakeFd, Clock::time_point deadline) {
    while (!bytes.empty()) {
        const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, wakeFd, deadline))
            continue;
        return false;
    }
    return true;
}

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

std::string NumericAddress(const sockaddr_storage& address, socklen_t length, int* port) {
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return {};
    *port = std::atoi(service);
    std::string text = host;
    if (text.rfind("::ffff:", 0) == 0 && text.find('.') != std::string::npos) text = text.substr(7);
    return text;
}

}  // namespace

HttpListener::~HttpListener() { Stop(); }

bool HttpListener::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(routesMutex_);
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

void HttpListener::ClearRoutes() {
    std::lock_guard lock(routesMutex_);
    exact_.clear();
    prefixes_.clear();
}

std::shared_ptr<HttpListener::Handler> HttpListener::FindHandler(const std::string& method,
                                                                 const std::string& path) const {
    std::lock_guard lock(routesMutex_);
    if (auto it = exact_.find(RouteKey{method, path}); it != exact_.end()) return it->second;
    std::shared_ptr<Handler> best;
    size_t bestLength = 0;
    for (const auto& [key, handler] : prefixes_) {
        if (key.method == method && path.rfind(key.path, 0) == 0 && (!best || key.path.size() > bestLength)) {
            best = handler;
            bestLength = key.path.size();
        }
    }
    return best;
}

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
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &list) != 0 || !list) {
        Log::Error("HttpListener: bad bind address '" + address + "'");
        return false;
    }
    const int fd = socket(list->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        freeaddrinfo(list);
        Log::Error(std::string("HttpListener: cannot make a socket: ") + std::strerror(errno));
        return false;
    }
    const int on = 1;
    const int off = 0;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (list->ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    const bool bound = bind(fd, list->ai_addr, list->ai_addrlen) == 0 && listen(fd, 128) == 0;
    freeaddrinfo(list);
    if (!bound) {
        Log::Error("HttpListener: cannot listen on " + address + ":" + std::to_string(port) + ": " +
                   std::strerror(errno));
        close(fd);
        return false;
    }
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        Log::Error("HttpListener: cannot make a wake pipe");
        close(fd);
        return false;
    }
    int boundPort = 0;
    NumericAddress(local, length, &boundPort);
    listenFd_ = fd;
    port_ = boundPort;
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    Log::Info("HttpListener: listening on " + address + ":" + std::to_string(port_));
    return true;
}

void HttpListener::Stop() {
    if (listenFd_ < 0) return;
    const char wake = 1;
    [[maybe_unused]] ssize_t ignored = write(wakeWrite_, &wake, 1);
    acceptThread_.join();
    std::list<Connection> all;
    {
        std::lock_guard lock(connectionsMutex_);
        all.swap(connections_);
    }
    for (auto& connection : all) connection.thread.join();
    close(listenFd_);
    close(wakeRead_);
    close(wakeWrite_);
    listenFd_ = wakeRead_ = wakeWrite_ = -1;
    Log::Info("HttpListener: stopped on port " + std::to_string(port_));
    port_ = 0;
}

size_t HttpListener::ActiveConnections() const {
    std::lock_guard lock(connectionsMutex_);
    size_t n = 0;
    for (const auto& connection : connections_) n += connection.done ? 0 : 1;
    return n;
}

void HttpListener::ReapFinished() {
    std::lock_guard lock(connectionsMutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (it->done) {
            it->thread.join();
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpListener::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        const int rc = poll(fds, 2, 200);  // the time-out only paces the reaping of finished threads
        if (rc < 0 && errno != EINTR) {
            Log::Error(std::string("HttpListener: accept loop ends: ") + std::strerror(errno));
            return;
        }
        if (fds[1].revents & POLLIN) return;
        ReapFinished();
        if (rc <= 0 || !(fds[0].revents & POLLIN)) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) continue;
        std::lock_guard lock(connectionsMutex_);
        if (connections_.size() >= maxConnections_) {
            const std::string busy = FormatReply(Plain(503, "busy"));
            [[maybe_unused]] ssize_t ignored =
                send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            // Closing with the request still unread would reset the connection, and the client could lose
            // the reply before reading it: read what has arrived (a request's worth, so that a peer that
            // keeps sending cannot hold the loop), and say the reply is whole first.
            char unread[4096];
            for (int i = 0; i < 4 && recv(fd, unread, sizeof unread, MSG_DONTWAIT) > 0; ++i) {
            }
            shutdown(fd, SHUT_WR);
            close(fd);
            Log::Warning("HttpListener: too many connections, one refused");
            continue;
        }
        Connection& connection = connections_.emplace_back();
        connection.thread = std::thread([this, fd, &connection] { Serve(fd, &connection); });
    }
}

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
    const std::string_view version = requestLine.substr(sp2 + 1);
    // A control byte in the target (a bare line feed among them) would reach routes and log lines.
    if (!IsToken(method) || target.empty() || target[0] != '/' || HasControl(target) || version.size() != 8 ||
        version.rfind("HTTP/1.", 0) != 0 || !std::isdigit(static_cast<unsigned char>(version[7])))
        return kBadRequest;
    request.method = std::string(method);
    const size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    request.query =
        question == std::string_view::npos ? std::string() : std::string(target.substr(question + 1));
    request.headers.clear();

    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
        const size_t colon = line.find(':');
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

    if (request.headers.count("transfer-encoding")) return 411;
    if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
        const std::string& text = it->second;
        if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
            return kBadRequest;
        contentLength = std::stoull(text);
    }
    return 0;
}

void HttpListener::Serve(int fd, Connection* connection) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(readTimeoutMs_);
    auto finish = [&](const HttpReply* reply) {
        if (reply) WriteAll(fd, FormatReply(*reply), wakeRead_, Clock::now() + std::chrono::seconds(10));
        shutdown(fd, SHUT_RDWR);
        close(fd);
        connection->done = true;
    };

    HttpRequest request;
    {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0)
            request.remoteAddress = NumericAddress(peer, length, &request.remotePort);
    }

    // Head: up to the blank line, within the header bound.
    std::string data;
    size_t headEnd = std::string::npos;
    char buffer[8192];
    while (headEnd == std::string::npos) {
        if (data.size() > kMaxHeaderBytes) {
            const HttpReply reply = Plain(431, "headers too large");
            return finish(&reply);
        }
        if (!WaitFor(fd, POLLIN, wakeRead_, deadline)) return finish(nullptr);
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return finish(nullptr);
        data.append(buffer, static_cast<size_t>(n));
        headEnd = data.find("\r\n\r\n");
    }
    if (headEnd > kMaxHeaderBytes) {
        const HttpReply reply = Plain(431, "headers too large");
        return finish(&reply);
    }

    size_t contentLength = 0;
    if (const int refusal = ParseHead(std::string_view(data.data(), headEnd), request, contentLength)) {
        const HttpReply reply =
            Plain(refusal, refusal == 411 ? "a body needs Content-Length" : "bad request");
        return finish(&reply);
    }
    if (contentLength > maxBodyBytes_) {
        Log::Warning("HttpListener: body of " + std::to_string(contentLength) + " bytes refused on " +
                     request.path);
        const HttpReply reply = Plain(413, "body too large");
        return finish(&reply);
    }
    if (auto it = request.headers.find("expect");
        it != request.headers.end() && Lower(it->second) == "100-continue")
        WriteAll(fd, "HTTP/1.1 100 Continue\r\n\r\n", wakeRead_, deadline);

    request.body = data.substr(headEnd + 4);
    if (request.body.size() > contentLength) request.body.resize(contentLength);  // nothing may follow
    while (request.body.size() < contentLength) {
        if (!WaitFor(fd, POLLIN, wakeRead_, deadline)) return finish(nullptr);
        const ssize_t n =
            recv(fd, buffer, std::min(sizeof buffer, contentLength - request.body.size()), MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return finish(nullptr);
        request.body.append(buffer, static_cast<size_t>(n));
    }

    const auto handler = FindHandler(request.method, request.path);
    if (!handler) {
        Log::Warning("HttpListener: no route for " + request.method + " " + request.path);
        const HttpReply reply = Plain(404, "no route");
        return finish(&reply);
    }
    HttpReply reply;
    try {
        reply = (*handler)(request);
    } catch (const std::exception& e) {
        Log::Error("HttpListener: handler of " + request.path + " failed: " + e.what());
        reply = Plain(500, "handler failed");
    } catch (...) {
        Log::Error("HttpListener: handler of " + request.path + " failed");
        reply = Plain(500, "handler failed");
    }
    if (!reply.noReply) return finish(&reply);

    // Held without an answer until the peer hangs up, the hold runs out, or Stop.
    const auto holdUntil = Clock::now() + std::chrono::milliseconds(noReplyHoldMs_);
    while (WaitFor(fd, POLLIN, wakeRead_, holdUntil)) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
    }
    finish(nullptr);
}

}  // namespace engine
