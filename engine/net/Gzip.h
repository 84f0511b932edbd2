#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// gzip streams (RFC 1952) over zlib. Bytes travel in std::string. Safe from any thread: each thread keeps
// one compressor, reset for every member.
class Gzip {
public:
    // One complete gzip member of `bytes` (default level, zero time stamp). nullopt only when zlib itself
    // fails (out of memory); `error` then holds why.
    static std::optional<std::string> Compress(std::string_view bytes, std::string* error = nullptr);

    // The data of one gzip stream (several members back to back are joined). Fails on anything that is not
    // a whole, intact stream (bad header, bad checksum, truncated, trailing garbage) and as soon as the
    // output would grow past `maxOutputBytes`. The result is sized once from the length the stream states,
    // believed only up to the bound and to what its input could expand to, and grown only when the stream
    // holds more; memory never goes past the bound (plus one byte) however large the stream claims to be.
    // `error` receives the reason.
    static std::optional<std::string> Decompress(std::string_view bytes, size_t maxOutputBytes,
                                                 std::string* error = nullptr);
};

}  // namespace engine
