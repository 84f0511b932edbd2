#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// JSON text of values that may hold outside bytes (store ids, server texts, names typed by players). The
// strict writer throws on text that is not valid UTF-8; these never do: each bad byte is written as U+FFFD
// with one warning naming `what` ("the order journal"), and the entry keeps its other members whole. Any
// thread.
class JsonText {
public:
    static std::string Dump(const nlohmann::json& doc, std::string_view what, int indent = -1);
    static std::string Dump(const nlohmann::ordered_json& doc, std::string_view what, int indent = -1);
    // `text` as it is when it is valid UTF-8; otherwise with its bad bytes replaced, and the same warning.
    static std::string ValidUtf8(std::string_view text, std::string_view what);
};

}  // namespace engine
