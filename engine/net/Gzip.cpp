#include "engine/net/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>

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

// One compressor a thread, made at its first use and reset between uses: setting up deflate's window and
// tables costs more than compressing a small body.
class Deflater {
public:
    ~Deflater() {
        if (ready_) deflateEnd(&zs_);
    }
    // The stream, ready for a new member; null with `rc` set when zlib could not start one.
    z_stream* Begin(int& rc) {
        if (ready_) {
            rc = deflateReset(&zs_);
            if (rc == Z_OK) return &zs_;
            deflateEnd(&zs_);
            ready_ = false;
        }
        zs_ = z_stream{};
        rc = deflateInit2(&zs_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
        if (rc != Z_OK) return nullptr;
        ready_ = true;
        return &zs_;
    }

private:
    z_stream zs_{};
    bool ready_ = false;
};

}  // namespace

std::optional<std::string> Gzip::Compress(std::string_view bytes, std::string* error) {
    thread_local Deflater deflater;
    int rc = Z_OK;
    z_stream* stream = deflater.Begin(rc);
    if (!stream) {
        SetError(error, "gzip: cannot start compression (" + std::to_string(rc) + ")");
        return std::nullopt;
    }
    z_stream& zs = *stream;
    // deflateBound is what the whole stream can take at most, so zlib writes straight into the result.
    std::string out(deflateBound(&zs, static_cast<uLong>(bytes.size())), '\0');
    size_t fed = 0;
    size_t written = 0;
    do {
        if (zs.avail_in == 0) {
            const size_t feed = std::min(kMaxFeed, bytes.size() - fed);
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
            zs.avail_in = static_cast<uInt>(feed);
            fed += feed;
        }
        if (written == out.size()) out.resize(out.size() + kPiece);  // never, while the bound holds
        const size_t room = std::min(kMaxFeed, out.size() - written);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + written);
        zs.avail_out = static_cast<uInt>(room);
        rc = deflate(&zs, fed == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
        written += room - zs.avail_out;
        if (rc == Z_STREAM_ERROR) {
            SetError(error, "gzip: " + ZlibMessage(zs, rc));
            return std::nullopt;  // the next Begin resets the stream, or makes a new one
        }
    } while (rc != Z_STREAM_END);
    out.resize(written);
    return out;
}

namespace {

// What to make room for before inflating: the size the last member's trailer states, but never more than
// the bound allows nor more than the input could expand to (deflate's best is about 1:1032), so a lying
// trailer cannot make a small reply reserve much. Several members only make it an underestimate.
size_t ExpectedOutput(std::string_view bytes, size_t maxOutputBytes) {
    constexpr size_t kMinMember = 18;  // header 10, empty block 0..2, trailer 8
    constexpr size_t kBestRatio = 1032;
    if (bytes.size() < kMinMember) return 0;
    const auto* tail = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - 4);
    const size_t stated =
        size_t{tail[0]} | size_t{tail[1]} << 8 | size_t{tail[2]} << 16 | size_t{tail[3]} << 24;
    const size_t possible = bytes.size() > SIZE_MAX / kBestRatio ? SIZE_MAX : bytes.size() * kBestRatio;
    return std::min({stated, maxOutputBytes, possible});
}

}  // namespace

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

    // Inflate straight into the result. It may hold one byte past the bound: that byte shows an overrun.
    const size_t limit = maxOutputBytes == SIZE_MAX ? SIZE_MAX : maxOutputBytes + 1;
    std::string out(std::min(limit, ExpectedOutput(bytes, maxOutputBytes)), '\0');
    size_t produced = 0;
    size_t fed = 0;
    for (;;) {
        if (zs.avail_in == 0 && fed < bytes.size()) {
            const size_t feed = std::min(kMaxFeed, bytes.size() - fed);
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
            zs.avail_in = static_cast<uInt>(feed);
            fed += feed;
        }
        if (produced == out.size()) out.resize(std::min(limit, std::max(out.size() * 2, kPiece)));
        const size_t room = std::min(kMaxFeed, out.size() - produced);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = static_cast<uInt>(room);
        // With all input given, Z_FINISH lets zlib skip its 32 KiB window when the stream ends in this call.
        const int rc = inflate(&zs, fed == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
        const size_t made = room - zs.avail_out;
        produced += made;
        if (produced > maxOutputBytes) {
            return fail("gzip: decompressed data exceeds the limit of " + std::to_string(maxOutputBytes) +
                        " bytes");
        }

        const bool inputLeft = zs.avail_in > 0 || fed < bytes.size();
        if (rc == Z_STREAM_END) {
            if (!inputLeft) break;
            // Another member follows; anything that is not one fails on its header.
            if (inflateReset(&zs) != Z_OK) return fail("gzip: cannot restart for the next member");
            continue;
        }
        if (rc == Z_OK) continue;
        if (rc == Z_BUF_ERROR && zs.avail_out == 0) continue;  // the result needs more room
        if (rc == Z_BUF_ERROR && !inputLeft) return fail("gzip: stream is truncated");
        if (rc == Z_BUF_ERROR && made > 0) continue;
        if (rc == Z_BUF_ERROR) return fail("gzip: stream makes no progress");
        return fail("gzip: " + ZlibMessage(zs, rc));
    }
    inflateEnd(&zs);
    out.resize(produced);
    return out;
}

}  // namespace engine
