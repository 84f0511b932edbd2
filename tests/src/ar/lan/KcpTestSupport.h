#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory_resource>
#include <span>
#include <vector>

#include "src/ar/lan/KCP.h"
#include "src/ar/lan/KcpHeader.h"

namespace kcp_testing {

using Bytes = std::vector<uint8_t>;

struct WireSegment {
    game::KcpHeader header;
    Bytes data;
};

// One segment's bytes; `len` is the data's length unless given.
inline Bytes SegmentBytes(game::KcpHeader header, std::span<const uint8_t> data = {}, bool keepLen = false) {
    if (!keepLen) header.len = static_cast<uint32_t>(data.size());
    Bytes bytes(game::KcpHeader::kSize + data.size());
    header.Write(bytes.data());
    std::copy(data.begin(), data.end(), bytes.begin() + game::KcpHeader::kSize);
    return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline game::KcpHeader Push(uint32_t conv, uint32_t sn, uint8_t frg = 0, uint32_t ts = 0, uint32_t una = 0) {
    game::KcpHeader h;
    h.conv = conv;
    h.cmd = game::KCP::IKCP_CMD_PUSH;
    h.frg = frg;
    h.wnd = 32;
    h.ts = ts;
    h.sn = sn;
    h.una = una;
    return h;
}

inline game::KcpHeader Ack(uint32_t conv, uint32_t sn, uint32_t ts, uint32_t una) {
    game::KcpHeader h;
    h.conv = conv;
    h.cmd = game::KCP::IKCP_CMD_ACK;
    h.wnd = 32;
    h.ts = ts;
    h.sn = sn;
    h.una = una;
    return h;
}

// The segments of one datagram, as a receiver would cut it; stops at a segment that runs past the end.
inline std::vector<WireSegment> Parse(std::span<const uint8_t> datagram) {
    std::vector<WireSegment> segments;
    size_t offset = 0;
    while (datagram.size() - offset >= game::KcpHeader::kSize) {
        WireSegment s{game::KcpHeader::Read(datagram.data() + offset), {}};
        const size_t start = offset + game::KcpHeader::kSize;
        if (s.header.len > datagram.size() - start) break;
        s.data.assign(datagram.begin() + static_cast<std::ptrdiff_t>(start),
                      datagram.begin() + static_cast<std::ptrdiff_t>(start + s.header.len));
        offset = start + s.header.len;
        segments.push_back(std::move(s));
    }
    return segments;
}

// Collects an engine's datagrams.
struct Wire {
    std::vector<Bytes> datagrams;

    game::KCP::Output Output() {
        return [this](std::span<const uint8_t> d) { datagrams.emplace_back(d.begin(), d.end()); };
    }
    std::vector<WireSegment> Segments() const {
        std::vector<WireSegment> all;
        for (const Bytes& d : datagrams)
            for (WireSegment& s : Parse(d)) all.push_back(std::move(s));
        return all;
    }
    std::vector<WireSegment> Take() {
        std::vector<WireSegment> all = Segments();
        datagrams.clear();
        return all;
    }
};

// Counts what is taken from the heap through it, and what of it is still held.
class CountingResource : public std::pmr::memory_resource {
public:
    size_t allocations = 0;
    size_t bytes = 0;
    size_t held = 0;

private:
    void* do_allocate(size_t size, size_t alignment) override {
        ++allocations;
        bytes += size;
        held += size;
        return std::pmr::new_delete_resource()->allocate(size, alignment);
    }
    void do_deallocate(void* p, size_t size, size_t alignment) override {
        held -= size;
        std::pmr::new_delete_resource()->deallocate(p, size, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

// A message of `size` bytes whose every byte depends on `index`, so a swapped or damaged message shows.
inline Bytes Message(uint32_t index, size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(index * 131 + i * 7 + (i >> 8));
    return bytes;
}

}  // namespace kcp_testing
