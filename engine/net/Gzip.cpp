#include "engine/net/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine {
namespace {

constexpr int kGzipWindowBits = 15 + 16;  // 32 KiB window, gzip framing
constexpr size_t kPiece = 16 * 1024;
constexpr size_t kMaxFeed = 1u << 30;  // zlib counts input in 32-bit units

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string ZlibMessage(const z_stream& zs, int rc) {
    std::string text = zs.msg ? zs.msg : "zlib error";
    return text + " (" + std::to_string(rc) + ")";
}

}  // namespace

std::optional<std::string> Gzip::Compress(std::string_view bytes, std::string* error) {
    z_stream zs{};
    int rc = deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK) {
        SetError(error, "gzip: cannot start compression (" + std::to_string(rc) + ")");
        return std::nullopt;
    }
    std::string out;
    unsigned char piece[kPiece];
    size_t fed = 0;
    do {
        const size_t feed = std::min(kMaxFeed, bytes.size() - fed);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
        zs.avail_in = static_cast<uInt>(feed);
        fed += feed;
        const int flush = fed == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            zs.next_out = piece;
            zs.avail_out = kPiece;
            rc = deflate(&zs, flush);
            if (rc == Z_STREAM_ERROR) {
                SetError(error, "gzip: " + ZlibMessage(zs, rc));
                deflateEnd(&zs);
                return std::nullopt;
            }
            out.append(reinterpret_cast<char*>(piece), kPiece - zs.avail_out);
        } while (zs.avail_out == 0);
    } while (fed < bytes.size());
    deflateEnd(&zs);
    return out;
}

std::optional<std::string> Gzip::Decompress(std::string_view bytes, size_t maxOutputBytes,
                                            std::string* error) {
    if (bytes.empty()) {
        SetError(error, "gzip: empty input");
        return std::nullopt;
    }
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) {
        SetError(error, "gzip: cannot start decompression");
        return std::nullopt;
    }
    auto fail = [&](std::string text) -> std::optional<std::string> {
        inflateEnd(&zs);
        SetError(error, std::move(text));
        return std::nullopt;
    };

    std::string out;
    unsigned char piece[kPiece];
    size_t fed = 0;
    for (;;) {
        if (zs.avail_in == 0 && fed < bytes.size()) {
            const size_t feed = std::min(kMaxFeed, bytes.size() - fed);
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
            zs.avail_in = static_cast<uInt>(feed);
            fed += feed;
        }
        zs.next_out = piece;
        zs.avail_out = kPiece;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const size_t produced = kPiece - zs.avail_out;
        if (produced > maxOutputBytes - out.size()) {
            return fail("gzip: decompressed data exceeds the limit of " + std::to_string(maxOutputBytes) +
                        " bytes");
        }
        out.append(reinterpret_cast<char*>(piece), produced);

        const bool inputLeft = zs.avail_in > 0 || fed < bytes.size();
        if (rc == Z_STREAM_END) {
            if (!inputLeft) break;
            // Another member follows; anything that is not one fails on its header.
            if (inflateReset(&zs) != Z_OK) return fail("gzip: cannot restart for the next member");
            continue;
        }
        if (rc == Z_OK) continue;
        if (rc == Z_BUF_ERROR && !inputLeft) return fail("gzip: stream is truncated");
        if (rc == Z_BUF_ERROR && produced > 0) continue;
        if (rc == Z_BUF_ERROR) return fail("gzip: stream makes no progress");
        return fail("gzip: " + ZlibMessage(zs, rc));
    }
    inflateEnd(&zs);
    return out;
}

}  // namespace engine
