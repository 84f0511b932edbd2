// libFuzzer target: gzip decompression with a bound, and strict Base64 decoding, over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/Base64.h"
#include "engine/net/Gzip.h"

namespace {

constexpr size_t kBound = 1 << 20;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Never past the bound; whatever comes out compresses and comes back the same.
    if (auto out = engine::Gzip::Decompress(input, kBound)) {
        Check(out->size() <= kBound);
        auto again = engine::Gzip::Compress(*out);
        Check(again.has_value());
        auto back = engine::Gzip::Decompress(*again, kBound);
        Check(back.has_value() && *back == *out);
    }

    // Strict decoding is canonical: what decodes encodes back to the very same text.
    if (auto bytes = engine::Base64::Decode(input)) {
        Check(engine::Base64::Encode(*bytes) == input);
        Check(bytes->size() == input.size() / 4 * 3 - (input.size() - input.find_last_not_of('=') - 1));
    }
    auto round = engine::Base64::Decode(engine::Base64::Encode(input));
    Check(round.has_value() && *round == input);
    return 0;
}
