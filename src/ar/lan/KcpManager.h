#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "src/ar/lan/KcpDatagramReader.h"
#include "src/ar/lan/KcpRunner.h"
#include "src/ar/lan/KcpService.h"
#include "src/ar/lan/KcpSession.h"

namespace game {

// The session layer: reliable, ordered messages to every peer over UDP, one KCP engine per peer on two
// runner threads (even ids on runner 0, odd on runner 1), one reader thread and the shared writer. One
// instance, never discarded. init and destroy belong to the main thread; Send and removeUserKcp to any.
class KcpManager : public IService, public IKcpManager {
public:
    static constexpr int32_t threadNumber = 2;

    static KcpManager& getInstance();

    // `object`: the IOHandler*. Reads the configuration from the settings, then starts the runners and the
    // reader. Raises on a running layer, and when the session port cannot be bound (nothing stays running).
    void init(std::any object) override;
    // The same with a configuration of the caller's.
    void init(IOHandler* handler, KcpLanConfig config);
    // Returns once every thread it started has ended and the sockets are closed. Idempotent.
    void destroy(std::any object = {}) override;
    std::string getName() const override;
    void setName(std::string name) override;

    void onDataRead(uint32_t id, std::shared_ptr<std::vector<uint8_t>> datagram) override;
    // Copies `data`: the caller may reuse it at once.
    void Send(uint32_t id, std::span<const uint8_t> data) override;
    void setIoHandler(IOHandler* handler) override;
    void removeUserKcp(int64_t userId) override;

    bool running();
    // The runner serving `id` (even ids runner 0, odd runner 1); valid while the layer runs.
    KcpRunner* runnerOf(int64_t id);
    KcpDatagramReader* reader();

    // The packets of one datagram from the peer `id`, conversation fields rewritten to `id` in place: runs
    // of whole segments of one conversation each, a truncated last segment and what follows dropped.
    static std::vector<KcpPacket> Cut(uint32_t id, const std::shared_ptr<std::vector<uint8_t>>& datagram);

private:
    KcpManager() = default;
    // Kept alive by the caller: a destroy on another thread cannot free it under a call.
    std::shared_ptr<KcpRunner> RunnerOf(int64_t id);

    mutable std::mutex
        mutex_;  // the lists and the name; never held while calling into a runner or the reader
    std::vector<std::shared_ptr<KcpRunner>> kcpRunners_;
    std::shared_ptr<KcpDatagramReader> kcpReader_;
    IOHandler* ioHandler_ = nullptr;
    std::string name_;
};

}  // namespace game
