#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace game {

// The 24-byte head of every KCP segment on the wire: conv, cmd, frg, wnd, ts, sn, una, len, each multi-byte
// field big-endian (high byte first). The `len` bytes of data follow it.
struct KcpHeader {
    static constexpr size_t kSize = 24;
    static constexpr size_t kConvOffset = 0;
    static constexpr size_t kLenOffset = 20;

    uint32_t conv = 0;
    uint8_t cmd = 0;
    uint8_t frg = 0;
    uint16_t wnd = 0;
    uint32_t ts = 0;
    uint32_t sn = 0;
    uint32_t una = 0;
    uint32_t len = 0;

    // `out` and `in` point at kSize bytes. Inline, with the codecs: they run for every segment.
    void Write(uint8_t* out) const {
        Put32(out + kConvOffset, conv);
        out[4] = cmd;
        out[5] = frg;
        Put16(out + 6, wnd);
        Put32(out + 8, ts);
        Put32(out + 12, sn);
        Put32(out + 16, una);
        Put32(out + kLenOffset, len);
    }
    static KcpHeader Read(const uint8_t* in) {
        KcpHeader h;
        h.conv = Get32(in + kConvOffset);
        h.cmd = in[4];
        h.frg = in[5];
        h.wnd = Get16(in + 6);
        h.ts = Get32(in + 8);
        h.sn = Get32(in + 12);
        h.una = Get32(in + 16);
        h.len = Get32(in + kLenOffset);
        return h;
    }

    // The field codecs, also for reading or rewriting one field of a segment in place. A field is stored as
    // one byte-swapped word, as compilers do not merge byte stores into one; byte reads they do merge.
    static void Put16(uint8_t* out, uint16_t value) {
        const auto big =
            std::endian::native == std::endian::big ? value : static_cast<uint16_t>(value >> 8 | value << 8);
        std::memcpy(out, &big, sizeof big);
    }
    static void Put32(uint8_t* out, uint32_t value) {
        const uint32_t big =
            std::endian::native == std::endian::big
                ? value
                : value >> 24 | (value >> 8 & 0xFF00u) | (value << 8 & 0xFF0000u) | value << 24;
        std::memcpy(out, &big, sizeof big);
    }
    static uint16_t Get16(const uint8_t* in) { return static_cast<uint16_t>(in[0] << 8 | in[1]); }
    static uint32_t Get32(const uint8_t* in) {
        return uint32_t{in[0]} << 24 | uint32_t{in[1]} << 16 | uint32_t{in[2]} << 8 | uint32_t{in[3]};
    }

    bool operator==(const KcpHeader&) const = default;
};

}  // namespace game
