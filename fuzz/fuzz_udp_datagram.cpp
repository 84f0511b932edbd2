// libFuzzer target: the UDP receive path's hand-over of one datagram. The first six bytes are the
// sender's IPv4 address and port, the rest the datagram: the receiver gets every byte as sent (NUL and
// high bytes included), the sender as dotted text that reads back as the same address, and its port.
#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/UdpSocket.h"
#include "fuzz/FuzzSupport.h"

namespace {

using fuzz::Check;

constexpr size_t kSenderBytes = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kSenderBytes || size - kSenderBytes > engine::UdpSocket::kMaxDatagram) return 0;
    const uint32_t address =
        uint32_t{data[0]} << 24 | uint32_t{data[1]} << 16 | uint32_t{data[2]} << 8 | data[3];
    const auto port = static_cast<uint16_t>(data[4] << 8 | data[5]);
    const std::string_view bytes = fuzz::Text(data + kSenderBytes, size - kSenderBytes);

    const engine::Datagram datagram = engine::UdpSocket::MakeDatagram(bytes, address, port);
    Check(datagram.bytes == bytes, "the receiver gets the datagram's bytes as sent");
    Check(datagram.fromPort == port, "the receiver gets the sender's port");
    in_addr back{};
    Check(inet_pton(AF_INET, datagram.fromAddress.c_str(), &back) == 1 && ntohl(back.s_addr) == address,
          "the sender's dotted address reads back as the same address");
    Check(datagram.fromAddress == std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 0xFF) +
                                      "." + std::to_string(address >> 8 & 0xFF) + "." +
                                      std::to_string(address & 0xFF),
          "the sender's address is in plain dotted form");
    return 0;
}
