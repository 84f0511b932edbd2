/*
 * Sends hand-built HTTP/1.1 requests over plain sockets and keeps the raw reply text, so that
 * tests can check exact headers and how the connection ended. PostEncoded() goes through Post() to
 * Request(), which connects, sends, reads to the end and closes the socket. The Exchange methods
 * cut the status, headers and body out of the stored text on demand.
 */
#include "tests/src/wifi/HostWire.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "src/net/NetMsgHelper.h"
#include "tests/engine/net/NetTestSupport.h"

namespace game::host_wire {

// "HTTP/1.1 " takes nine characters, so the code sits at 9 to 11; a shorter reply gives 0, which
// Answered() reads as no reply.
int Exchange::Status() const { return response.size() > 12 ? std::stoi(response.substr(9, 3)) : 0; }

std::string Exchange::Header(const std::string& name) const {
    const size_t at = response.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    // The 4 covers the leading line break and ": ", so Content-Type is skipped by 12 + 4 = 16
    // characters.
    const size_t start = at + name.size() + 4;
    return response.substr(start, response.find("\r\n", start) - start);
}

std::string Exchange::Body() const {
    const size_t at = response.find("\r\n\r\n");
    return at == std::string::npos ? "" : response.substr(at + 4);
}

nlohmann::json Exchange::Json() const {
    if (!Answered()) return nlohmann::json();
    const std::optional<std::string> text = NetMsgHelper::DecodeBody(Body(), true);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

int Connect(const std::string& address, int port, const std::string& from) {
    const int fd = net_testing::ConnectFrom(from.empty() ? "0.0.0.0" : from, port, address);
    if (fd < 0) return -1;
    timeval limit{5, 0};
    // Without this limit a server that holds the connection silently would block recv(), and the
    // test, for good.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return fd;
}

Exchange Post(int port, const std::string& target, const std::string& body, const std::string& address,
              const std::string& from) {
    return Request("POST", port, target, body, address, from);
}

Exchange Request(const std::string& method, int port, const std::string& target, const std::string& body,
                 const std::string& address, const std::string& from) {
    Exchange exchange;
    const int fd = Connect(address, port, from);
    if (fd < 0) return exchange;
    exchange.connected = true;
    // As the phones' client sends it.
    const std::string request =
        method + " " + target + " HTTP/1.1\r\nHost: " + address +
        "\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[4096];
    for (;;) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            exchange.response.append(buffer, static_cast<size_t>(n));
            continue;
        }
        // A read timeout ends the loop too but leaves this false, while a reset counts as a close
        // by the server.
        exchange.closed = n == 0 || errno == ECONNRESET;
        break;
    }
    close(fd);
    return exchange;
}

Exchange PostEncoded(int port, const std::string& target, const std::string& json, const std::string& from) {
    return Post(port, target, "data=" + NetMsgHelper::EncodeBody(json, true), "127.0.0.1", from);
}

}  // namespace game::host_wire
