// libFuzzer target: the session layer's cutting of a received datagram into packets, over arbitrary bytes.
// Whatever comes in, the packets are adjacent runs from the start of the datagram, each of whole segments
// that now name the sender and belonged to one conversation, and an engine of the sender's id takes each
// one without a conversation or length error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "src/ar/lan/KCP.h"
#include "src/ar/lan/KcpHeader.h"
#include "src/ar/lan/KcpManager.h"

namespace {

using fuzz::Check;
using game::KcpHeader;

constexpr uint32_t kSender = 0x0701A8C0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> original(data, data + size);
    auto datagram = std::make_shared<std::vector<uint8_t>>(original);
    const std::vector<game::KcpPacket> packets = game::KcpManager::Cut(kSender, datagram);
    Check(datagram->size() == size, "cutting keeps the datagram's length");
    game::KCP engine(kSender, [](std::span<const uint8_t>) {});
    size_t next = 0;
    for (const game::KcpPacket& packet : packets) {
        Check(packet.conv == kSender, "a packet belongs to the sender");
        Check(packet.data == datagram, "a packet shares the datagram");
        Check(packet.start >= 0 && static_cast<size_t>(packet.start) == next, "packets follow each other");
        Check(packet.len >= static_cast<int64_t>(KcpHeader::kSize), "a packet holds a segment");
        Check(static_cast<size_t>(packet.start + packet.len) <= size, "a packet lies inside the datagram");
        size_t offset = static_cast<size_t>(packet.start);
        const size_t end = offset + static_cast<size_t>(packet.len);
        const uint32_t conv = KcpHeader::Get32(original.data() + offset);
        while (offset < end) {
            Check(end - offset >= KcpHeader::kSize, "a packet holds whole heads");
            Check(KcpHeader::Get32(original.data() + offset) == conv, "a packet is of one conversation");
            Check(KcpHeader::Get32(datagram->data() + offset) == kSender, "a segment now names the sender");
            const uint32_t length = KcpHeader::Get32(datagram->data() + offset + KcpHeader::kLenOffset);
            Check(length <= end - offset - KcpHeader::kSize, "a segment's data is inside its packet");
            offset += KcpHeader::kSize + length;
        }
        const int32_t result =
            engine.Input(*datagram, static_cast<size_t>(packet.start), static_cast<size_t>(packet.len));
        Check(result == 0 || result == -3, "the sender's engine takes a packet without a conversation error");
        next = end;
    }
    // Past the last packet, no whole segment of a new conversation or of the last one remains uncut.
    if (next + KcpHeader::kSize <= size) {
        const uint32_t length = KcpHeader::Get32(original.data() + next + KcpHeader::kLenOffset);
        Check(length > size - next - KcpHeader::kSize, "cutting stops only at a truncated segment");
    }
    Check(std::equal(original.begin() + static_cast<std::ptrdiff_t>(next), original.end(),
                     datagram->begin() + static_cast<std::ptrdiff_t>(next)),
          "bytes past the last packet are left alone");
    return 0;
}
