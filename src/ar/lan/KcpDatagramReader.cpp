/*
 * Turns raw UDP datagrams into calls on a manager. init binds the socket and starts the receive
 * thread, whose callback runs Handle for each datagram. Handle maps the source address to a peer
 * id, makes sure a session exists for it and hands a copy of the bytes on. Closing the socket ends
 * the flow, and the destructor does so too, because the callback captures this.
 */
#include "src/ar/lan/KcpDatagramReader.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "src/ar/lan/KcpSession.h"
#include "src/ar/lan/Logger.h"

namespace game {

KcpDatagramReader::~KcpDatagramReader() { destroy(); }

void KcpDatagramReader::init(std::any object) {
    if (isActive_.load()) throw std::logic_error("Object is already initialized. Destroy it first!");
    // An object of another type leaves the manager given earlier through setKcpManager in place.
    if (auto* const* manager = std::any_cast<IKcpManager*>(&object)) setKcpManager(*manager);
    const std::shared_ptr<SessionManager> sessions = SessionManager::Instance();
    const KcpLanConfig& config = sessions->config();
    const std::string bindAddress = config.loopback() ? "127.0.0.1" : "0.0.0.0";
    if (!socket_.Open(config.sessionPort, bindAddress))
        throw std::runtime_error("cannot bind the session port " + std::to_string(config.sessionPort));
    socket_.SetBufferSizes(kReceiveBuffer, kReceiveBuffer);
    // Reset before the receive thread starts, since refusedOnce_ is a plain bool that Handle uses
    // on that thread.
    unknownSources_ = 0;
    refusedOnce_ = false;
    isActive_ = true;
    socket_.StartReceiveRaw(
        [this](std::span<const uint8_t> bytes, uint32_t from, uint16_t port) { Handle(bytes, from, port); },
        "KcpReader");
}

void KcpDatagramReader::destroy(std::any) {
    isActive_ = false;
    socket_.Close();
}

void KcpDatagramReader::Handle(std::span<const uint8_t> bytes, uint32_t fromAddress, uint16_t fromPort) {
    if (bytes.size() < minMsgLen) return;
    try {
        const std::shared_ptr<SessionManager> sessions = SessionManager::Instance();
        const KcpLanConfig& config = sessions->config();
        const std::string address = DottedOf(fromAddress);
        const std::optional<uint32_t> source =
            config.IdOfSource(address, fromPort, KcpLanConfig::Socket::session);
        bool known = source.has_value();
        const uint32_t id = source.value_or(0);
        if (known && !sessions->getSession(id)) {
            // With a limit of 2, counts 0 and 1 each admit a source; at 2 the configured peer is
            // refused like a stranger.
            known = unknownSources_.load() < static_cast<size_t>(config.maxUnknownSources);
            if (known) {
                ++unknownSources_;
                sessions->setSession(id, sessions->MakeSession(DatagramChannel{id, address, fromPort}));
            }
        }
        if (!known) {
            const auto now = std::chrono::steady_clock::now();
            // refusedOnce_ lets the first refusal be logged whatever the clock reads, as
            // lastRefusalLog_ starts at the clock's epoch.
            if (!refusedOnce_ || now - lastRefusalLog_ >= std::chrono::seconds(1)) {
                refusedOnce_ = true;
                lastRefusalLog_ = now;
                Kcp::common::Logger::getInstance().Warn("datagram of an unknown source dropped: " + address +
                                                        ":" + std::to_string(fromPort));
            }
            return;
        }
        // Loaded once, so the null check and the call use the same pointer.
        IKcpManager* manager = manager_.load();
        if (manager)
            manager->onDataRead(id, std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end()));
    } catch (const std::exception& e) {
        Kcp::common::Logger::getInstance().Error(std::string("recv error:") + e.what());
    }
}

}  // namespace game
