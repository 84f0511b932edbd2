// libFuzzer target: a KCP engine fed arbitrary datagrams. The first four bytes are the engine's conversation
// number, the rest packets of a 2-byte big-endian length and that many bytes (cut short at the end). The
// engine has two segments in flight when the packets arrive and is updated after each: whatever comes in,
// Input answers with one of its codes, every datagram it writes is whole segments of its own conversation
// within the mtu, and what PeekSize announces is what Recv hands out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "src/ar/lan/KCP.h"
#include "src/ar/lan/KcpHeader.h"

namespace {

using fuzz::Check;
using game::KCP;
using game::KcpHeader;

void CheckDatagram(std::span<const uint8_t> datagram, uint32_t conv, uint32_t mtu) {
    Check(datagram.size() <= mtu, "a datagram fits into the mtu");
    size_t offset = 0;
    while (offset < datagram.size()) {
        Check(datagram.size() - offset >= KcpHeader::kSize, "a datagram holds whole segment heads");
        const KcpHeader header = KcpHeader::Read(datagram.data() + offset);
        Check(header.conv == conv, "a segment carries the engine's conversation");
        Check(header.cmd >= KCP::IKCP_CMD_PUSH && header.cmd <= KCP::IKCP_CMD_WINS,
              "a segment is data, an acknowledgement, a window probe or a window size");
        offset += KcpHeader::kSize;
        Check(header.len <= datagram.size() - offset, "a segment's data is inside its datagram");
        offset += header.len;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint32_t conv = KcpHeader::Get32(data);
    KCP kcp(conv, [conv](std::span<const uint8_t> d) { CheckDatagram(d, conv, KCP::IKCP_MTU_DEF); });
    kcp.NoDelay(1, 10, 2, 1);
    kcp.WndSize(2048, 4096);
    Check(kcp.Send(std::vector<uint8_t>(3000, 0x33)) == 0, "a message of two segments is queued");
    uint32_t now = 0;
    kcp.Update(now);

    const std::span<const uint8_t> input(data + 4, size - 4);
    size_t offset = 0;
    while (input.size() - offset >= 2) {
        const size_t length =
            std::min<size_t>(KcpHeader::Get16(input.data() + offset), input.size() - offset - 2);
        offset += 2;
        const int32_t result = kcp.Input(input, offset, length);
        Check(result == 0 || result == -1 || result == -2 || result == -3,
              "Input answers with one of its codes");
        offset += length;

        kcp.Update(now += 10);
        const uint32_t due = kcp.Check(now);
        Check(due - now <= kcp.interval(), "the next update is due within the interval");
        Check(static_cast<int32_t>(kcp.snd_nxt() - kcp.snd_una()) >= 0,
              "nothing is acknowledged that was not sent");
        Check(kcp.WaitSnd() > 0 || kcp.canDelete(), "with nothing waiting the engine can go");
        for (int32_t announced = kcp.PeekSize(); announced != -1; announced = kcp.PeekSize()) {
            const std::optional<KCP::Bytes> message = kcp.Recv();
            if (announced == -2) {
                Check(!message, "an incomplete message is not handed out");
                break;
            }
            Check(message && message->size() == static_cast<size_t>(announced),
                  "Recv hands out what PeekSize said");
        }
    }
    return 0;
}
