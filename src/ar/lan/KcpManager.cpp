/*
 * Starts, feeds and stops the session layer. Incoming datagrams arrive from the reader through
 * onDataRead, are cut into packets and go to the runner chosen by peer id; Send puts outgoing data
 * on that same runner. The mutex guards only the lists, the handler pointer and the name, so
 * methods copy what they need under it and call out after releasing it.
 */
#include "src/ar/lan/KcpManager.h"

#include <stdexcept>

#include "engine/core/Settings.h"
#include "src/ar/lan/KcpHeader.h"
#include "src/ar/lan/Logger.h"

namespace game {

KcpManager& KcpManager::getInstance() {
    static KcpManager instance;
    return instance;
}

void KcpManager::init(std::any object) {
    IOHandler* handler = nullptr;
    // The cast matches only an exact IOHandler*; anything else leaves the handler null, which the
    // init below logs but accepts.
    if (auto* const* given = std::any_cast<IOHandler*>(&object)) handler = *given;
    init(handler, KcpLanConfig::FromSettings(engine::Settings::Instance()));
}

void KcpManager::init(IOHandler* handler, KcpLanConfig config) {
    if (running()) throw std::logic_error("Object is already initialized. Destroy it first!");
    SessionManager::destroy();
    KcpDatagramWriter::destroy();
    // Read before config is moved away on the next line.
    const bool loopback = config.loopback();
    SessionManager::Configure(std::move(config));
    std::vector<std::shared_ptr<KcpRunner>> runners;
    for (int32_t id = 0; id < threadNumber; ++id) {
        auto runner = std::make_shared<KcpRunner>(id);
        runner->setName("KcpRunner-" + std::to_string(id));
        if (handler)
            runner->setIoHandler(handler);
        else
            Kcp::common::Logger::getInstance().Error("IoHandler is null.");
        runner->init();
        runners.push_back(std::move(runner));
    }
    auto reader = std::make_shared<KcpDatagramReader>();
    {
        // Published before the reader starts: a datagram can arrive while reader->init is still
        // returning, and onDataRead drops it when the list is empty. It also lets the destroy in
        // the catch block find the runners.
        std::lock_guard lock(mutex_);
        kcpRunners_ = runners;
        ioHandler_ = handler;
    }
    try {
        reader->init(static_cast<IKcpManager*>(this));
    } catch (...) {
        destroy();
        throw;
    }
    // In loopback the writer borrows the reader's socket, so destroy has to let go of the writer
    // before closing the reader.
    if (loopback) KcpDatagramWriter::UseSocket(&reader->socket());
    std::lock_guard lock(mutex_);
    kcpReader_ = std::move(reader);
}

void KcpManager::destroy(std::any) {
    std::vector<std::shared_ptr<KcpRunner>> runners;
    std::shared_ptr<KcpDatagramReader> reader;
    {
        // Once the lists are emptied, Send and onDataRead find no runner and return, and a second
        // destroy has no runner or reader left to stop.
        std::lock_guard lock(mutex_);
        runners.swap(kcpRunners_);
        reader = std::move(kcpReader_);
        ioHandler_ = nullptr;
    }
    for (const auto& runner : runners) runner->destroy();
    KcpDatagramWriter::destroy();
    if (reader) reader->destroy();
    SessionManager::destroy();
}

std::string KcpManager::getName() const {
    std::lock_guard lock(mutex_);
    return name_;
}

void KcpManager::setName(std::string name) {
    std::lock_guard lock(mutex_);
    name_ = std::move(name);
}

bool KcpManager::running() {
    std::lock_guard lock(mutex_);
    return !kcpRunners_.empty();
}

KcpRunner* KcpManager::runnerOf(int64_t id) { return RunnerOf(id).get(); }

std::shared_ptr<KcpRunner> KcpManager::RunnerOf(int64_t id) {
    std::lock_guard lock(mutex_);
    if (kcpRunners_.empty()) return nullptr;
    // The unsigned cast keeps the index in range for negative ids: -1 % 2 is -1 when signed, but
    // as uint64_t it gives 1. Id 6 gives 0.
    const auto index = static_cast<size_t>(static_cast<uint64_t>(id) % threadNumber);
    return kcpRunners_[index];
}

KcpDatagramReader* KcpManager::reader() {
    std::lock_guard lock(mutex_);
    return kcpReader_.get();
}

void KcpManager::onDataRead(uint32_t id, std::shared_ptr<std::vector<uint8_t>> datagram) {
    const std::shared_ptr<KcpRunner> runner = RunnerOf(id);
    if (!runner) return;
    // The packets of one datagram go to one runner in wire order, all sharing its buffer.
    for (KcpPacket& packet : Cut(id, datagram)) runner->onDataRead(std::move(packet));
}

void KcpManager::Send(uint32_t id, std::span<const uint8_t> data) {
    const std::shared_ptr<KcpRunner> runner = RunnerOf(id);
    if (!runner) return;
    KcpPacket packet{id, 0, static_cast<int64_t>(data.size()),
                     std::make_shared<std::vector<uint8_t>>(data.begin(), data.end())};
    runner->onDataWrite(std::move(packet));
}

void KcpManager::setIoHandler(IOHandler* handler) {
    std::vector<std::shared_ptr<KcpRunner>> runners;
    {
        std::lock_guard lock(mutex_);
        ioHandler_ = handler;
        runners = kcpRunners_;
    }
    for (const auto& runner : runners) runner->setIoHandler(handler);
}

void KcpManager::removeUserKcp(int64_t userId) {
    if (const std::shared_ptr<KcpRunner> runner = RunnerOf(userId)) runner->removeUserKcp(userId);
}

// Walks the segments by their length fields. Take 70 bytes holding segments with 10 and 12 data
// bytes, so 34 and 36 bytes long. With equal conversations the result is one packet at offset 0 of
// length 70; with different ones, two packets at 0 and 34. If the second claims 13 data bytes,
// only the first 34 bytes are returned.
std::vector<KcpPacket> KcpManager::Cut(uint32_t id, const std::shared_ptr<std::vector<uint8_t>>& datagram) {
    std::vector<KcpPacket> packets;
    std::vector<uint8_t>& bytes = *datagram;
    size_t offset = 0;
    bool truncated = false;
    while (!truncated && bytes.size() - offset >= KcpHeader::kSize) {
        const size_t packetStart = offset;
        bool haveConv = false;
        uint32_t conv = 0;
        while (bytes.size() - offset >= KcpHeader::kSize) {
            uint8_t* segment = bytes.data() + offset;
            const uint32_t segmentConv = KcpHeader::Get32(segment + KcpHeader::kConvOffset);
            // Compares the values as received, since conv is saved before the field is
            // overwritten. The outer loop then starts a new packet at this same segment.
            if (haveConv && segmentConv != conv) break;
            haveConv = true;
            conv = segmentConv;
            const uint32_t length = KcpHeader::Get32(segment + KcpHeader::kLenOffset);
            // The loop condition guarantees a whole head here, so the subtraction cannot wrap
            // below zero.
            if (length > bytes.size() - offset - KcpHeader::kSize) {
                truncated = true;  // this segment and the rest are dropped, untouched
                break;
            }
            KcpHeader::Put32(segment + KcpHeader::kConvOffset, id);
            offset += KcpHeader::kSize + length;
        }
        // Nothing was consumed because the first segment of this run was truncated, so no empty
        // packet is added.
        if (offset == packetStart) break;
        packets.push_back(KcpPacket{id, static_cast<int32_t>(packetStart),
                                    static_cast<int64_t>(offset - packetStart), datagram});
    }
    return packets;
}

}  // namespace game
