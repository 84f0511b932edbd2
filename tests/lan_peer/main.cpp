// One side of the two-process soak of the session layer: a game process's layer, configured from the
// settings in its data folder (loopback mode, its own id, the peer's ports), exchanging numbered messages
// with the one peer of its table. Sends up to 256 ahead of what it received, checks every message from the
// peer for order and content, prints "kcp_peer: received N in order" once all arrived (or the first
// fault), and keeps serving (acknowledgements, resends) until SIGTERM or the time limit.
//
// usage: kcp_peer --data-dir PATH --messages N --seconds S
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/AppLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "src/ar/lan/KcpManager.h"
#include "tests/src/ar/lan/KcpTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

// The sizes of the messages `sender` sends: 1 to 3 fragments' worth, seeded by its id.
size_t SizeOf(uint32_t sender, size_t index) {
    return 1 + (static_cast<size_t>(sender) * 2654435761u + index * 40503u) % (3 * 2076);
}

class Inbox : public game::IOHandler {
public:
    explicit Inbox(uint32_t peer) : peer_(peer) {}

    void onDataRead(uint32_t id, std::span<const uint8_t> data) override {
        std::lock_guard lock(mutex_);
        const kcp_testing::Bytes expected =
            kcp_testing::Message(static_cast<uint32_t>(received_), SizeOf(peer_, received_));
        if (faultAt_ < 0 && (id != peer_ || kcp_testing::Bytes(data.begin(), data.end()) != expected))
            faultAt_ = static_cast<long long>(received_);
        ++received_;
    }
    size_t received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    long long faultAt() {
        std::lock_guard lock(mutex_);
        return faultAt_;
    }

private:
    const uint32_t peer_;
    std::mutex mutex_;
    size_t received_ = 0;
    long long faultAt_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    size_t messages = 0;
    double seconds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        if (arg == "--data-dir")
            engine::Application::SetPersistentDataPath(argv[i + 1]);
        else if (arg == "--messages")
            messages = std::strtoull(argv[i + 1], nullptr, 10);
        else if (arg == "--seconds")
            seconds = std::strtod(argv[i + 1], nullptr);
    }
    const game::KcpLanConfig config = game::KcpLanConfig::FromSettings(engine::Settings::Instance());
    if (messages == 0 || seconds <= 0 || !config.loopback() || config.loopbackPeers.size() != 1) {
        std::fprintf(
            stderr,
            "usage: kcp_peer --data-dir PATH --messages N --seconds S (loopback settings, one peer)\n");
        return 2;
    }
    engine::AppLoop::InstallSignalHandlers();
    const uint32_t self = config.loopbackId;
    const uint32_t peer = config.loopbackPeers.begin()->first;
    Inbox inbox(peer);
    game::KcpManager& layer = game::KcpManager::getInstance();
    try {
        layer.init(static_cast<game::IOHandler*>(&inbox));
    } catch (const std::exception& e) {
        std::printf("kcp_peer: %s\n", e.what());
        return 1;
    }
    std::printf("kcp_peer: %u serving on port %d\n", self, config.sessionPort);
    std::fflush(stdout);

    size_t sent = 0;
    bool reported = false;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!engine::Application::QuitRequested() && Clock::now() < end) {
        const size_t received = inbox.received();
        for (; sent < messages && sent < received + 256; ++sent)
            layer.Send(peer, kcp_testing::Message(static_cast<uint32_t>(sent), SizeOf(self, sent)));
        if (!reported && inbox.faultAt() >= 0) {
            std::printf("kcp_peer: fault at message %lld\n", inbox.faultAt());
            reported = true;
        } else if (!reported && received >= messages) {
            std::printf("kcp_peer: received %zu in order\n", received);
            reported = true;
        }
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    layer.destroy();
    return reported && inbox.faultAt() < 0 ? 0 : 1;
}
