/*
 * Converts a segment head between the struct and its 24 wire bytes, with Write and Read using the
 * same offsets, so a change to one needs the other.
 */
#include "src/ar/lan/KcpHeader.h"

namespace game {

void KcpHeader::Put16(uint8_t* out, uint16_t value) {
    // High byte first: 0x1234 is stored as 0x12, 0x34.
    out[0] = static_cast<uint8_t>(value >> 8);
    out[1] = static_cast<uint8_t>(value);
}

void KcpHeader::Put32(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

uint16_t KcpHeader::Get16(const uint8_t* in) { return static_cast<uint16_t>(in[0] << 8 | in[1]); }

uint32_t KcpHeader::Get32(const uint8_t* in) {
    // Each byte is widened before its shift; as a promoted int, 0x80 << 24 would not fit in 31
    // value bits.
    return uint32_t{in[0]} << 24 | uint32_t{in[1]} << 16 | uint32_t{in[2]} << 8 | uint32_t{in[3]};
}

void KcpHeader::Write(uint8_t* out) const {
    Put32(out + kConvOffset, conv);
    out[4] = cmd;
    out[5] = frg;
    Put16(out + 6, wnd);
    Put32(out + 8, ts);
    Put32(out + 12, sn);
    Put32(out + 16, una);
    Put32(out + kLenOffset, len);
}

KcpHeader KcpHeader::Read(const uint8_t* in) {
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

}  // namespace game
