/*
 * Extracts the two header texts from a reply, leaving the defaults in place for absent or null
 * members.
 */
#include "src/data/replies/NetBaseData.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

bool ReadText(const nlohmann::json& doc, const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return true;
    if (it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    if (it->is_number_integer()) {
        out = it->dump();
        return true;
    }
    return false;
}

}  // namespace

std::optional<NetBaseData> NetBaseData::Parse(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // The non-throwing parse returns a discarded value for malformed text, which is not an object,
    // so bad JSON also ends as nullopt here.
    if (!doc.is_object()) return std::nullopt;
    NetBaseData header;
    if (!ReadText(doc, "code", header.code) || !ReadText(doc, "success", header.success)) return std::nullopt;
    return header;
}

}  // namespace game
