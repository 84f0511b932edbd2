#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace game::ar_json {

// The readers and writer shared by the AR records carried as JSON in frames. A reader takes the keys in any
// order, ignores keys it does not know and leaves a missing field as it is; a known key of the wrong type
// or out of its field's range makes the whole text unreadable.

// Compact text (no white space), non-ASCII and control characters as JSON escapes; bytes that are not
// UTF-8 become U+FFFD rather than failing.
inline std::string Write(const nlohmann::ordered_json& record) {
    return record.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace);
}

// The object of `text`, or a discarded value when it is no JSON object.
inline nlohmann::json ParseObject(std::string_view text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!value.is_object()) return nlohmann::json(nlohmann::json::value_t::discarded);
    return value;
}

inline bool Read(const nlohmann::json& object, const char* key, uint32_t& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (it->is_number_unsigned()) {
        const uint64_t value = it->get<uint64_t>();
        if (value > std::numeric_limits<uint32_t>::max()) return false;
        out = static_cast<uint32_t>(value);
        return true;
    }
    return false;  // negative, fractional or not a number
}

inline bool Read(const nlohmann::json& object, const char* key, int32_t& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        const uint64_t value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(value);
        return true;
    }
    const int64_t value = it->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

inline bool Read(const nlohmann::json& object, const char* key, bool& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

inline bool Read(const nlohmann::json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace game::ar_json
