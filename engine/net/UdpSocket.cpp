/*
 * Sends and receives IPv4 datagrams through one socket, with an optional thread that waits for
 * incoming ones. Open prepares the socket and a wake pipe, and either start method stores its
 * callback and launches ReceiveLoop, which polls both descriptors. Close sets the stop flag,
 * writes to the pipe, joins the thread and then releases everything, after which Open may be used
 * again. closeMutex_ serialises opening, starting and closing, while the loop itself runs without
 * it and relies on the callbacks and descriptors staying unchanged until it is joined. The address
 * queries at the end are independent of any socket.
 */
#include "engine/net/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Errno() { return std::strerror(errno); }

// The socket whose receive loop runs on this thread, so Close can tell it is called from the callback.
thread_local const UdpSocket* receivingOnThisThread = nullptr;

std::mutex listerMutex;
UdpSocket::AddressLister unicastLister;  // under listerMutex; empty: the system's list

// Accepts port 0, which Open needs to let the system choose; SendTo rejects it separately. Host
// names fail, because inet_pton reads numeric addresses and does no lookup.
bool ParseV4(const std::string& address, int port, sockaddr_in& out) {
    if (port < 0 || port > 65535) return false;
    out = sockaddr_in{};
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<uint16_t>(port));
    return inet_pton(AF_INET, address.c_str(), &out.sin_addr) == 1;
}

}  // namespace

UdpSocket::~UdpSocket() { Close(); }

bool UdpSocket::Open(int port, const std::string& bindAddress) {
    std::lock_guard lock(closeMutex_);
    if (fd_ >= 0) {
        Log::Error("UdpSocket: already open");
        return false;
    }
    sockaddr_in local{};
    if (!ParseV4(bindAddress, port, local)) {
        Log::Error("UdpSocket: bad bind address " + bindAddress + ":" + std::to_string(port));
        return false;
    }
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Log::Error("UdpSocket: cannot make a socket: " + Errno());
        return false;
    }
    const int on = 1;
    // Has to precede bind, which is where address reuse is decided.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // A refusal is not fatal: the socket can still send to single hosts.
    if (setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        Log::Warning("UdpSocket: broadcast not allowed: " + Errno());
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        Log::Error("UdpSocket: cannot bind " + bindAddress + ":" + std::to_string(port) + ": " + Errno());
        close(fd);
        return false;
    }
    // With port 0 the real number is known only after bind, so it is read back from the socket.
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        Log::Error("UdpSocket: cannot make a wake pipe: " + Errno());
        close(fd);
        return false;
    }
    // Members are set once every step has succeeded, so a failed Open leaves the object closed and
    // free to be opened again.
    fd_ = fd;
    port_ = ntohs(bound.sin_port);
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    stop_ = false;
    return true;
}

bool UdpSocket::SendTo(const std::string& address, int port, std::string_view bytes) {
    if (fd_ < 0) {
        Log::Error("UdpSocket: send on a closed socket");
        return false;
    }
    sockaddr_in to{};
    if (port < 1 || !ParseV4(address, port, to)) {
        Log::Error("UdpSocket: bad destination " + address + ":" + std::to_string(port));
        return false;
    }
    if (bytes.size() > kMaxDatagram) {
        Log::Error("UdpSocket: datagram of " + std::to_string(bytes.size()) + " bytes is too large");
        return false;
    }
    const ssize_t sent =
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    // Covers both -1 and a count that differs from the size asked for.
    if (sent != static_cast<ssize_t>(bytes.size())) {
        Log::Warning("UdpSocket: send to " + address + ":" + std::to_string(port) + " failed: " + Errno());
        return false;
    }
    return true;
}

bool UdpSocket::StartReceive(Receiver receiver) {
    std::lock_guard lock(closeMutex_);
    // A thread whose loop has ended is still joinable until Close joins it, so a second start is
    // refused until then.
    if (fd_ < 0 || receiveThread_.joinable()) return false;
    // Stored before the thread exists, which lets the loop read it without a lock.
    receiver_ = std::move(receiver);
    StartLoop({});
    return true;
}

bool UdpSocket::StartReceiveRaw(RawReceiver receiver, const std::string& threadName) {
    std::lock_guard lock(closeMutex_);
    if (fd_ < 0 || receiveThread_.joinable()) return false;
    rawReceiver_ = std::move(receiver);
    // Linux limits a thread name to 16 bytes with the terminator and rejects a longer one
    // outright, so it is cut here.
    StartLoop(threadName.substr(0, 15));
    return true;
}

void UdpSocket::StartLoop(std::string threadName) {
    stop_ = false;
    // Set before the thread starts, so Receiving() is already true when the start method returns
    // and the thread's own reset to false cannot be overwritten.
    looping_ = true;
    receiveThread_ = std::thread([this, name = std::move(threadName)] {
        if (!name.empty()) pthread_setname_np(pthread_self(), name.c_str());
        ReceiveLoop();
        looping_ = false;
    });
}

bool UdpSocket::SetBufferSizes(int receiveBytes, int sendBytes) {
    if (fd_ < 0) return false;
    // The two sizes are set in turn: if the second is refused, the result is false although the
    // first has taken effect.
    if (setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes) != 0 ||
        setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &sendBytes, sizeof sendBytes) != 0) {
        Log::Warning("UdpSocket: buffer sizes refused: " + Errno());
        return false;
    }
    return true;
}

void UdpSocket::ReceiveLoop() {
    receivingOnThisThread = this;
    // One buffer serves every datagram, which is why raw bytes are valid only during the callback.
    std::string buffer(kMaxDatagram + 1, '\0');
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    while (!stop_) {
        // Returns on a datagram, on a wake byte, or after a second, when the loop looks at stop_
        // again.
        const int ready = poll(fds, 2, 1000);
        if (ready < 0) {
            if (errno == EINTR) continue;
            Log::Error("UdpSocket: receive loop ends: " + Errno());
            return;
        }
        // Checked ahead of the socket, so a datagram that is waiting when Close wakes the loop is
        // not delivered.
        if (stop_ || (fds[1].revents & POLLIN)) return;
        if (!(fds[0].revents & POLLIN)) continue;
        sockaddr_in from{};
        socklen_t length = sizeof from;
        // The socket itself is blocking, and poll can report data that is gone by the time it is
        // read. MSG_DONTWAIT keeps such a read from hanging where the wake pipe goes unnoticed. A
        // result of 0 is an empty datagram and is handed on.
        const ssize_t n = recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0) continue;  // e.g. an ICMP error reported on the socket; keep listening
        if (rawReceiver_) {
            rawReceiver_(std::span(reinterpret_cast<const uint8_t*>(buffer.data()), static_cast<size_t>(n)),
                         ntohl(from.sin_addr.s_addr), ntohs(from.sin_port));
            continue;
        }
        const Datagram datagram = MakeDatagram(std::string_view(buffer.data(), static_cast<size_t>(n)),
                                               ntohl(from.sin_addr.s_addr), ntohs(from.sin_port));
        if (receiver_) receiver_(datagram);
    }
}

Datagram UdpSocket::MakeDatagram(std::string_view bytes, uint32_t fromAddress, uint16_t fromPort) {
    Datagram datagram;
    datagram.bytes.assign(bytes);
    in_addr address{};
    address.s_addr = htonl(fromAddress);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    datagram.fromAddress = text;
    datagram.fromPort = fromPort;
    return datagram;
}

void UdpSocket::Close() {
    // From the callback the thread cannot join itself: it only asks the loop to end.
    if (receivingOnThisThread == this) {
        Log::Error("UdpSocket: Close called from the receive callback; the loop ends, the socket stays open");
        stop_ = true;
        return;
    }
    // Taken only after the callback check above: another thread may already be in Close, holding
    // this mutex while it joins the receive thread, and waiting for it from the callback would
    // lock up both.
    std::lock_guard lock(closeMutex_);
    if (receiveThread_.joinable()) {
        stop_ = true;
        const char wake = 1;
        // Without this byte the join could wait until poll's one-second limit runs out.
        [[maybe_unused]] ssize_t ignored = write(wakeWrite_, &wake, 1);
        receiveThread_.join();
    }
    // Callbacks and descriptors are released after the join, since the loop uses them without a
    // lock until its last pass.
    receiver_ = nullptr;
    rawReceiver_ = nullptr;
    if (fd_ >= 0) close(fd_);
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
    // The -1 values make a repeated Close do nothing and allow a new Open.
    fd_ = wakeRead_ = wakeWrite_ = -1;
    port_ = 0;
}

namespace {

// The dotted IPv4 text that `pick` takes from each IPv4 interface that is up, without repeats, in the
// system's order; `pick` answers null to skip one.
std::vector<std::string> InterfaceAddresses(const std::function<const sockaddr*(const ifaddrs&)>& pick) {
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning("UdpSocket: cannot list interfaces: " + Errno());
        return out;
    }
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || !(it->ifa_flags & IFF_UP)) continue;
        const sockaddr* address = pick(*it);
        if (!address) continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
        // An address can be listed for more than one interface; the first occurrence keeps its
        // place.
        if (std::find(out.begin(), out.end(), text) == out.end()) out.emplace_back(text);
    }
    freeifaddrs(list);
    return out;
}

}  // namespace

std::vector<std::string> UdpSocket::BroadcastAddresses() {
    return InterfaceAddresses([](const ifaddrs& it) -> const sockaddr* {
        // The broadcast flag is tested before ifa_broadaddr is read, because on a point-to-point
        // link the same storage holds the peer's address.
        if ((it.ifa_flags & IFF_LOOPBACK) || !(it.ifa_flags & IFF_BROADCAST)) return nullptr;
        return it.ifa_broadaddr;
    });
}

std::vector<std::string> UdpSocket::UnicastAddresses() {
    {
        std::lock_guard lock(listerMutex);
        // The lister runs with listerMutex held, so it must not call UnicastAddresses or
        // SetUnicastLister itself.
        if (unicastLister) return unicastLister();
    }
    return InterfaceAddresses([](const ifaddrs& it) { return it.ifa_addr; });
}

void UdpSocket::SetUnicastLister(AddressLister lister) {
    std::lock_guard lock(listerMutex);
    unicastLister = std::move(lister);
}

}  // namespace engine
