// libFuzzer target: the settings file's text. A text is decoded into values (bad entries skipped) or
// refused as damaged with a reason; decoded values hold only what the store's setters accept (finite
// floats); and their encoding decodes to the very same values and encodes to the very same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Settings.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::Settings;
using fuzz::Check;

// Floats bitwise, as the store compares them.
bool Same(const Settings::Values& a, const Settings::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
        if (x->first != y->first || x->second.index() != y->second.index()) return false;
        if (const float* f = std::get_if<float>(&x->second)) {
            if (!fuzz::SameNumber(*f, std::get<float>(y->second))) return false;
        } else if (x->second != y->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    std::string error;
    const std::optional<Settings::Values> values = Settings::Decode(input, error);
    if (!values) {
        Check(!error.empty(), "a damaged settings text is refused with a reason");
        return 0;
    }
    for (const auto& [key, value] : *values) {
        if (const float* f = std::get_if<float>(&value))
            Check(std::isfinite(*f), "a float setting is finite");
    }

    const std::string text = Settings::Encode(*values);
    const std::optional<Settings::Values> back = Settings::Decode(text, error);
    Check(back.has_value() && Same(*values, *back), "encoded settings decode to the same values");
    Check(Settings::Encode(*back) == text, "the encoding of the same values is the same text");
    return 0;
}
