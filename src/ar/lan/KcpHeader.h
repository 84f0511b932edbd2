#pragma once

#include <cstddef>
#include <cstdint>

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

    // `out` and `in` point at kSize bytes.
    void Write(uint8_t* out) const;
    static KcpHeader Read(const uint8_t* in);

    // The field codecs, also for reading or rewriting one field of a segment in place.
    static void Put16(uint8_t* out, uint16_t value);
    static void Put32(uint8_t* out, uint32_t value);
    static uint16_t Get16(const uint8_t* in);
    static uint32_t Get32(const uint8_t* in);

    bool operator==(const KcpHeader&) const = default;
};

}  // namespace game
