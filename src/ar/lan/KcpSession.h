#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/EngineFwd.h"

namespace game {

// Where the session layer listens and sends. Read once per `init` from the settings (main thread); the
// loopback mode lets two game processes on 127.0.0.1 tell each other apart by port instead of by address.
struct KcpLanConfig {
    struct Ports {
        int session = 0;
        int discovery = 0;
    };

    std::string ownAddress;  // empty: chosen from the interface list
    int sessionPort = 16776;
    int discoveryPort = 12223;
    std::vector<std::string> broadcast{"255.255.255.255"};
    int maxUnknownSources = 8;                // sessions the reader creates for sources nobody announced
    uint32_t loopbackId = 0;                  // 0: loopback mode off; else this process's own session id
    std::map<uint32_t, Ports> loopbackPeers;  // loopback mode: peer id -> its 127.0.0.1 ports

    bool loopback() const { return loopbackId != 0; }
    enum class Socket { session, discovery };
    // The peer whose session (or discovery) socket has `port` in loopback mode, or none.
    std::optional<uint32_t> LoopbackIdOfPort(int port, Socket socket = Socket::session) const;
    // The session id of a datagram's sender: by the address rule, or in loopback mode the peer whose
    // `socket` has the source port (none when no peer has it).
    std::optional<uint32_t> IdOfSource(const std::string& address, int port, Socket socket) const;

    // Keys: "lan.address", "lan.sessionPort", "lan.discoveryPort", "lan.broadcast" (comma-separated),
    // "lan.maxUnknownSources", "lan.loopbackId" and "lan.loopbackPeers"
    // ("id=sessionPort/discoveryPort" entries separated by ","; a bad entry is skipped with a warning).
    static KcpLanConfig FromSettings(const engine::Settings& settings);
};

// The session id of a dotted IPv4 address: a.b.c.d -> a + b*256 + c*65536 + d*16777216; 0 for bad text.
uint32_t SessionIdOf(std::string_view dottedAddress);
// The dotted text of an IPv4 address in host byte order.
std::string DottedOf(uint32_t hostOrderAddress);
// The own address: the setting when given, else the first address of `interfaces` starting with "192",
// else "0.0.0.0".
std::string ChooseOwnAddress(const std::string& setting, const std::vector<std::string>& interfaces);

struct DatagramChannel {
    uint32_t KcpId = 0;
    std::string address;  // dotted IPv4
    int port = 0;
};

class ISession {
public:
    virtual ~ISession() = default;
    virtual uint32_t getKcpId() const = 0;
    virtual DatagramChannel getKcpChannel() const = 0;
    virtual void setKcpChannel(DatagramChannel channel) = 0;
    // Bytes sent; -1 when the socket refused the datagram.
    virtual int32_t Send(std::span<const uint8_t> bytes) = 0;
    virtual std::string describe() const = 0;
};

// One peer (or this phone, for its own id): its channel and the end points derived from it. Any thread.
class KcpSession : public ISession {
public:
    // `destinationPort`: where the peer's session socket listens; `broadcast`: the destinations of a
    // message to the own id, each on the channel's port.
    KcpSession(DatagramChannel channel, int destinationPort, std::vector<std::string> broadcast);

    uint32_t getKcpId() const override { return channel_.KcpId; }
    DatagramChannel getKcpChannel() const override { return channel_; }
    void setKcpChannel(DatagramChannel channel) override;
    int32_t Send(std::span<const uint8_t> bytes) override;
    std::string describe() const override;

private:
    mutable std::mutex mutex_;  // the channel; never held while sending
    DatagramChannel channel_;
    int destinationPort_;
    std::vector<std::string> broadcastAddresses_;
};

class ISessionManager {
public:
    virtual ~ISessionManager() = default;
    virtual std::shared_ptr<ISession> getSession(uint32_t id) = 0;
    virtual void setSession(uint32_t id, std::shared_ptr<ISession> session) = 0;
};

// The session table. One instance, made on first use from the configuration given to Configure (this
// phone's address and id are found then, and in loopback mode the table's peers get their sessions) and
// forgotten by destroy. Any thread; one lock, never held while
// another is taken.
class SessionManager : public ISessionManager {
public:
    static void Configure(KcpLanConfig config);
    static std::shared_ptr<SessionManager> Instance();
    static uint32_t MyKcpId() { return Instance()->myKcpId(); }
    // Empties the table and forgets the instance.
    static void destroy();

    uint32_t myKcpId() const { return myKcpId_; }
    const std::string& myAddress() const { return myAddress_; }
    const KcpLanConfig& config() const { return config_; }
    std::shared_ptr<ISession> getSession(uint32_t id) override;
    std::shared_ptr<ISession> getMySession();
    void setSession(uint32_t id, std::shared_ptr<ISession> session) override;
    // A session for a peer with `channel`, its destination port by the configuration.
    std::shared_ptr<ISession> MakeSession(const DatagramChannel& channel) const;
    size_t size();

private:
    explicit SessionManager(KcpLanConfig config);

    const KcpLanConfig config_;
    std::string myAddress_;
    uint32_t myKcpId_ = 0;
    std::mutex mutex_;
    std::unordered_map<uint32_t, std::shared_ptr<ISession>> sessions_;
};

// Every outgoing datagram of the layer: one socket with 2 MiB buffers, its own unbound one or (loopback
// mode) the layer's bound session socket, so that the source port names the sender. Any thread.
class KcpDatagramWriter {
public:
    static constexpr int kBufferBytes = 2 * 1024 * 1024;
    using Sender =
        std::function<int32_t(std::span<const uint8_t> bytes, const std::string& address, int port)>;

    static std::shared_ptr<KcpDatagramWriter> Instance();
    // Makes the instance send through `socket`, which the caller keeps open until destroy.
    static void UseSocket(engine::UdpSocket* socket);
    // Replaces the socket by `sender` (tests); an empty one restores it.
    static void SetSenderForTests(Sender sender);
    static void destroy();

    ~KcpDatagramWriter();
    // Bytes sent; -1 on a failure (logged by the socket).
    int32_t Send(std::span<const uint8_t> bytes, const std::string& address, int port);

private:
    KcpDatagramWriter() = default;

    std::unique_ptr<engine::UdpSocket> own_;
    engine::UdpSocket* socket_ = nullptr;
};

}  // namespace game
