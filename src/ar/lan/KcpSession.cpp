/*
 * Turns the LAN settings into a configuration, maps IPv4 addresses to session ids and carries
 * datagrams to peers. SessionManager builds its table from the configuration on first use; a
 * KcpSession found there picks the destination and passes the bytes to the shared
 * KcpDatagramWriter, which owns or borrows the socket. Both shared objects sit behind their own
 * mutex and are handed out as shared pointers, so a caller can finish with one that has just been
 * forgotten. Configure has to run before the first Instance call, or its values wait until destroy
 * has been called.
 */
#include "src/ar/lan/KcpSession.h"

#include <arpa/inet.h>

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/UdpSocket.h"

namespace game {
namespace {

// The parts are views into `text`, so the caller's string must outlive them. Spaces around a part
// are trimmed and empty parts vanish: "a, ,b " gives "a" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const size_t end = text.find(separator);
        std::string_view part = text.substr(0, end);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

// Succeeds only if the whole text is the number: "12x" fails although `out` already holds 12, and
// empty text fails too. Callers must ignore `out` after a failure.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool ValidPort(int port) { return port > 0 && port <= 65535; }

}  // namespace

std::optional<uint32_t> KcpLanConfig::LoopbackIdOfPort(int port, Socket socket) const {
    // The map is ordered by id, so if two peers list the same port the lowest id is returned.
    for (const auto& [id, ports] : loopbackPeers)
        if ((socket == Socket::session ? ports.session : ports.discovery) == port) return id;
    return std::nullopt;
}

// The modes report failure differently: loopback gives no value for an unknown port, while an
// address that can't be parsed gives the value 0.
std::optional<uint32_t> KcpLanConfig::IdOfSource(const std::string& address, int port, Socket socket) const {
    if (loopback()) return LoopbackIdOfPort(port, socket);
    return SessionIdOf(address);
}

KcpLanConfig KcpLanConfig::FromSettings(const engine::Settings& settings) {
    KcpLanConfig config;
    config.ownAddress = settings.GetString("lan.address");
    config.sessionPort = settings.GetInt("lan.sessionPort", config.sessionPort);
    config.discoveryPort = settings.GetInt("lan.discoveryPort", config.discoveryPort);
    if (settings.HasKey("lan.broadcast")) {
        // A key that is present replaces the default list, even with an empty one.
        config.broadcast.clear();
        // Kept in a named string because Split returns views into it; the same goes for `peers`
        // below.
        const std::string broadcast = settings.GetString("lan.broadcast");
        for (std::string_view address : Split(broadcast, ',')) config.broadcast.emplace_back(address);
    }
    config.maxUnknownSources =
        std::max(0, settings.GetInt("lan.maxUnknownSources", config.maxUnknownSources));
    config.loopbackId = static_cast<uint32_t>(settings.GetInt("lan.loopbackId", 0));
    const std::string peers = settings.GetString("lan.loopbackPeers");
    for (std::string_view entry : Split(peers, ',')) {
        const size_t equals = entry.find('=');
        const size_t slash = entry.find('/');
        uint32_t id = 0;
        Ports ports;
        // The position checks come first, so the substr lengths can't underflow. "2=5001/5002" has
        // equals at 1 and slash at 6, which cuts out "2", four characters "5001" and "5002". Id 0
        // is refused because it stands for loopback off.
        if (equals == std::string_view::npos || slash == std::string_view::npos || slash < equals ||
            !ParseNumber(entry.substr(0, equals), id) ||
            !ParseNumber(entry.substr(equals + 1, slash - equals - 1), ports.session) ||
            !ParseNumber(entry.substr(slash + 1), ports.discovery) || id == 0 || !ValidPort(ports.session) ||
            !ValidPort(ports.discovery)) {
            engine::Log::Warning("lan.loopbackPeers: entry skipped: " + std::string(entry));
            continue;
        }
        // A repeated id overwrites the earlier entry.
        config.loopbackPeers[id] = ports;
    }
    return config;
}

std::string DottedOf(uint32_t hostOrderAddress) {
    in_addr in{};
    in.s_addr = htonl(hostOrderAddress);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in, text, sizeof text);
    return text;
}

uint32_t SessionIdOf(std::string_view dottedAddress) {
    in_addr address{};
    // inet_pton needs terminated text, which a string_view doesn't promise, hence the copy.
    if (inet_pton(AF_INET, std::string(dottedAddress).c_str(), &address) != 1) return 0;
    // Network order keeps the first octet in the lowest byte in memory; the id's lowest byte is that octet.
    const uint32_t host = ntohl(address.s_addr);
    // Reverses the four bytes. Octets 1, 2, 3, 4 make host 0x01020304 and the id 0x04030201, which
    // is 67305985.
    return (host >> 24) | ((host >> 8) & 0xFF00u) | ((host << 8) & 0xFF0000u) | (host << 24);
}

std::string ChooseOwnAddress(const std::string& setting, const std::vector<std::string>& interfaces) {
    if (!setting.empty()) return setting;
    for (const std::string& address : interfaces)
        if (address.starts_with("192")) return address;
    // SessionIdOf turns this fallback into id 0.
    return "0.0.0.0";
}

KcpSession::KcpSession(DatagramChannel channel, int destinationPort, std::vector<std::string> broadcast)
    : channel_(std::move(channel)),
      destinationPort_(destinationPort),
      broadcastAddresses_(std::move(broadcast)) {}

// Only the channel changes; destinationPort_ stays as constructed, so a peer whose listening port
// differs needs a new session.
void KcpSession::setKcpChannel(DatagramChannel channel) {
    std::lock_guard lock(mutex_);
    channel_ = std::move(channel);
}

// Works on a copy of the channel so that mutex_ is free during the socket call and while
// SessionManager takes its own lock. A peer is reached at destinationPort_, the own id at every
// broadcast address on the channel's port. With no broadcast address nothing is sent and the
// result is -1.
int32_t KcpSession::Send(std::span<const uint8_t> bytes) {
    DatagramChannel channel;
    {
        std::lock_guard lock(mutex_);
        channel = channel_;
    }
    const std::shared_ptr<KcpDatagramWriter> writer = KcpDatagramWriter::Instance();
    if (channel.KcpId != SessionManager::MyKcpId())
        return writer->Send(bytes, channel.address, destinationPort_);
    int32_t sent = -1;
    for (const std::string& address : broadcastAddresses_) {
        const int32_t one = writer->Send(bytes, address, channel.port);
        if (sent < 0 || one < sent) sent = one;
    }
    return sent;
}

std::string KcpSession::describe() const {
    std::lock_guard lock(mutex_);
    // Shows destinationPort_, not the port stored in the channel.
    return std::to_string(channel_.KcpId) + "@" + channel_.address + ":" + std::to_string(destinationPort_);
}

namespace {
std::mutex instanceMutex;
KcpLanConfig configured;                   // under instanceMutex
std::shared_ptr<SessionManager> instance;  // under instanceMutex
}  // namespace

void SessionManager::Configure(KcpLanConfig config) {
    std::lock_guard lock(instanceMutex);
    configured = std::move(config);
}

std::shared_ptr<SessionManager> SessionManager::Instance() {
    std::optional<KcpLanConfig> config;  // empty on the hot path: a configuration allocates
    {
        std::lock_guard lock(instanceMutex);
        if (instance) return instance;
        config = configured;
    }
    // Made outside the lock: the interface query may take a while. Two first users race; one instance wins.
    std::shared_ptr<SessionManager> made(new SessionManager(std::move(*config)));
    std::lock_guard lock(instanceMutex);
    // Checked again because another thread may have stored its instance during construction; the
    // later one is discarded and both callers get the same object.
    if (!instance) instance = std::move(made);
    return instance;
}

// The instance is detached under instanceMutex and emptied under its own lock afterwards, so the
// two are never held together. Clearing matters because other holders may keep the object alive,
// and their lookups then find no session.
void SessionManager::destroy() {
    std::shared_ptr<SessionManager> forgotten;
    {
        std::lock_guard lock(instanceMutex);
        forgotten = std::move(instance);
    }
    if (!forgotten) return;
    std::lock_guard lock(forgotten->mutex_);
    forgotten->sessions_.clear();
}

// No lock is needed here, as no other thread can see the object yet. The own id must be settled
// first, since it keys the first session.
SessionManager::SessionManager(KcpLanConfig config) : config_(std::move(config)) {
    if (config_.loopback()) {
        myAddress_ = "127.0.0.1";
        myKcpId_ = config_.loopbackId;
    } else {
        myAddress_ = ChooseOwnAddress(config_.ownAddress, engine::UdpSocket::UnicastAddresses());
        myKcpId_ = SessionIdOf(myAddress_);
    }
    sessions_[myKcpId_] = std::make_shared<KcpSession>(
        DatagramChannel{myKcpId_, myAddress_, config_.sessionPort}, config_.sessionPort, config_.broadcast);
    // The loopback table names every peer in advance, as discovery would.
    for (const auto& [id, ports] : config_.loopbackPeers)
        if (id != myKcpId_) sessions_[id] = MakeSession(DatagramChannel{id, myAddress_, ports.session});
}

// An unknown id gives null, which KcpRunner takes as the signal to remove that peer's engine.
std::shared_ptr<ISession> SessionManager::getSession(uint32_t id) {
    std::lock_guard lock(mutex_);
    const auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : it->second;
}

std::shared_ptr<ISession> SessionManager::getMySession() { return getSession(myKcpId_); }

void SessionManager::setSession(uint32_t id, std::shared_ptr<ISession> session) {
    std::lock_guard lock(mutex_);
    sessions_[id] = std::move(session);
}

// Only builds the session; the caller has to store it with setSession. A loopback peer missing
// from the table falls back to the common session port.
std::shared_ptr<ISession> SessionManager::MakeSession(const DatagramChannel& channel) const {
    int port = config_.sessionPort;
    if (config_.loopback()) {
        const auto it = config_.loopbackPeers.find(channel.KcpId);
        if (it != config_.loopbackPeers.end()) port = it->second.session;
    }
    return std::make_shared<KcpSession>(channel, port, config_.broadcast);
}

size_t SessionManager::size() {
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

namespace {
std::mutex writerMutex;
std::shared_ptr<KcpDatagramWriter> writer;  // under writerMutex
KcpDatagramWriter::Sender testSender;       // under writerMutex
}  // namespace

std::shared_ptr<KcpDatagramWriter> KcpDatagramWriter::Instance() {
    std::lock_guard lock(writerMutex);
    if (!writer) {
        // The constructor is private, so make_shared can't be used.
        writer.reset(new KcpDatagramWriter());
        writer->own_ = std::make_unique<engine::UdpSocket>();
        if (writer->own_->Open(0)) writer->own_->SetBufferSizes(kBufferBytes, kBufferBytes);
        writer->socket_ = writer->own_.get();
    }
    return writer;
}

// own_ stays empty, so dropping this writer leaves the borrowed socket open. Threads still holding
// the previous writer go on using that one.
void KcpDatagramWriter::UseSocket(engine::UdpSocket* socket) {
    std::lock_guard lock(writerMutex);
    writer.reset(new KcpDatagramWriter());
    writer->socket_ = socket;
}

void KcpDatagramWriter::SetSenderForTests(Sender sender) {
    std::lock_guard lock(writerMutex);
    testSender = std::move(sender);
}

void KcpDatagramWriter::destroy() {
    // Declared before the lock so that it is destroyed after it: the writer, and its own socket if
    // this was the last reference, goes away with writerMutex released.
    std::shared_ptr<KcpDatagramWriter> forgotten;
    std::lock_guard lock(writerMutex);
    forgotten = std::move(writer);
}

// Defined here because destroying own_ needs the complete UdpSocket type.
KcpDatagramWriter::~KcpDatagramWriter() = default;

int32_t KcpDatagramWriter::Send(std::span<const uint8_t> bytes, const std::string& address, int port) {
    Sender sender;
    {
        std::lock_guard lock(writerMutex);
        // Copied so that the function runs without writerMutex and may itself call into this
        // class.
        sender = testSender;
    }
    if (sender) return sender(bytes, address, port);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The socket reports only success or failure, so the result is the full size or -1; a short
    // count can come only from a test sender.
    return socket_->SendTo(address, port, text) ? static_cast<int32_t>(bytes.size()) : -1;
}

}  // namespace game
