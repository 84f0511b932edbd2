#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

struct Datagram {
    std::string bytes;
    std::string fromAddress;  // dotted IPv4 text
    int fromPort = 0;
};

// An IPv4 UDP socket: broadcast allowed, address reuse on (other sockets may bind the same port), and an
// optional receive loop on a thread of its own.
//
// The receive callback runs ON THE RECEIVE THREAD, never on the main thread: a caller that touches the game
// hops over with MainThreadQueue itself. Close() (and the destructor) ends that thread within a few
// milliseconds once the callback in progress returns; called from the callback it only ends the loop.
// Open, SendTo and Close belong to the owner's thread.
class UdpSocket {
public:
    using Receiver = std::function<void(const Datagram&)>;
    // The bytes live only during the call; nothing is allocated for a datagram before it. Address and port
    // in host byte order.
    using RawReceiver =
        std::function<void(std::span<const uint8_t> bytes, uint32_t fromAddress, uint16_t fromPort)>;
    using AddressLister = std::function<std::vector<std::string>()>;

    static constexpr size_t kMaxDatagram = 65507;

    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Opens and binds to `port` (0: the system picks) on `bindAddress` (dotted IPv4; "0.0.0.0" for every
    // interface). False, with a logged reason, when the socket cannot be made or bound, or is already open.
    bool Open(int port = 0, const std::string& bindAddress = "0.0.0.0");
    bool IsOpen() const { return fd_ >= 0; }
    // The bound port, 0 while closed.
    int Port() const { return port_; }

    // One datagram to a dotted IPv4 address (broadcast addresses included). False, logged, on a bad
    // address, an oversized datagram or a send error.
    bool SendTo(const std::string& address, int port, std::string_view bytes);

    // Starts the receive loop. False when closed or already started (a loop ended from its callback counts
    // until Close).
    bool StartReceive(Receiver receiver);
    // The same loop handing out the received bytes without a copy; the thread takes `threadName` (at most
    // 15 characters are kept) when given.
    bool StartReceiveRaw(RawReceiver receiver, const std::string& threadName = {});
    // The receive loop runs: false once it has ended, after Close or once a Close from the callback returned.
    bool Receiving() const { return looping_; }

    // Kernel buffer sizes in bytes (the system may round or cap them). False, logged, when closed or refused.
    bool SetBufferSizes(int receiveBytes, int sendBytes);

    // Stops the receive loop, joins its thread and closes the socket. Harmless when closed.
    void Close();

    // The datagram handed to the receiver for `bytes` from an IPv4 sender (address and port in host byte
    // order). No I/O: the receive loop and the fuzz target share it.
    static Datagram MakeDatagram(std::string_view bytes, uint32_t fromAddress, uint16_t fromPort);

    // IPv4 broadcast addresses of the interfaces that are up, not loopback, and broadcast-capable.
    static std::vector<std::string> BroadcastAddresses();
    // IPv4 unicast addresses of the interfaces that are up, loopback included, in the order the system lists
    // them; or what the lister set by SetUnicastLister answers.
    static std::vector<std::string> UnicastAddresses();
    // Replaces the interface query (tests); an empty lister restores it. Any thread.
    static void SetUnicastLister(AddressLister lister);

private:
    void StartLoop(std::string threadName);  // with closeMutex_ held
    void ReceiveLoop();

    int fd_ = -1;
    int port_ = 0;
    int wakeRead_ = -1;  // a pipe that wakes the receive thread's poll at Close
    int wakeWrite_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> looping_{false};
    Receiver receiver_;
    RawReceiver rawReceiver_;
    std::thread receiveThread_;
    std::mutex closeMutex_;
};

}  // namespace engine
