// libFuzzer target: gzip decompression with a bound, and strict Base64 decoding, over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/Base64.h"
#include "engine/net/Gzip.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr size_t kBound = 1 << 20;

using fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Text(data, size);

    // Never past the bound; whatever comes out compresses and comes back the same.
    if (auto out = engine::Gzip::Decompress(input, kBound)) {
        Check(out->size() <= kBound, "decompression stays in its bound");
        auto again = engine::Gzip::Compress(*out);
        Check(again.has_value(), "what decompressed compresses");
        auto back = engine::Gzip::Decompress(*again, kBound);
        Check(back.has_value() && *back == *out, "compressed output decompresses to the same bytes");
    }

    // Strict decoding is canonical: what decodes encodes back to the very same text.
    if (auto bytes = engine::Base64::Decode(input)) {
        Check(engine::Base64::Encode(*bytes) == input, "strict Base64 is canonical");
        Check(bytes->size() == input.size() / 4 * 3 - (input.size() - input.find_last_not_of('=') - 1),
              "decoded Base64 has three bytes per four letters less the padding");
    }
    auto round = engine::Base64::Decode(engine::Base64::Encode(input));
    Check(round.has_value() && *round == input, "encoded Base64 decodes to what went in");
    return 0;
}
