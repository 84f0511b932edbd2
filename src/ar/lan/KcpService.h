#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace game {

// The user of the session layer: whole messages from peers. Called on a runner thread.
class IOHandler {
public:
    virtual ~IOHandler() = default;
    virtual void onDataRead(uint32_t id, std::span<const uint8_t> data) = 0;
};

class IService {
public:
    virtual ~IService() = default;
    virtual void init(std::any object) = 0;
    virtual void destroy(std::any object) = 0;
    virtual void handleMessage(std::any /*object*/) {}
    virtual std::string getName() const = 0;
    virtual void setName(std::string name) = 0;
};

// A run of segments cut from a received datagram (sharing its array) or one message to send (its own
// copy): `len` bytes of `data` from `start`, for the engine of `conv`.
struct KcpPacket {
    uint32_t conv = 0;
    int32_t start = 0;
    int64_t len = 0;
    std::shared_ptr<std::vector<uint8_t>> data;

    std::span<const uint8_t> bytes() const {
        return std::span<const uint8_t>(*data).subspan(static_cast<size_t>(start), static_cast<size_t>(len));
    }
};

class IKcpManager {
public:
    virtual ~IKcpManager() = default;
    // A datagram of at least 10 bytes from the peer `id` (reader thread).
    virtual void onDataRead(uint32_t id, std::shared_ptr<std::vector<uint8_t>> datagram) = 0;
    virtual void Send(uint32_t id, std::span<const uint8_t> data) = 0;
    virtual void setIoHandler(IOHandler* handler) = 0;
    virtual void removeUserKcp(int64_t userId) = 0;
};

class IKcpReader {
public:
    virtual ~IKcpReader() = default;
    virtual void setKcpManager(IKcpManager* manager) = 0;
};

}  // namespace game
