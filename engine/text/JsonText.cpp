/*
 * Turns JSON documents and plain text into valid UTF-8, trying the strict route first and
 * replacing bad bytes only when that fails. Both Dump overloads share one template, so the two
 * document types behave alike.
 */
#include "engine/text/JsonText.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/text/TextEncoding.h"

namespace engine {

namespace {

void WarnReplaced(std::string_view what) {
    Log::Warning("JSON: " + std::string(what) +
                 " holds text that is not valid UTF-8; each bad byte is written as U+FFFD");
}

// The strict pass costs nothing extra on good text; only a bad byte pays for the second, replacing pass.
template <class Json>
std::string DumpReplacing(const Json& doc, std::string_view what, int indent) {
    // Both document types throw the same type_error class, so one handler serves them. The failed
    // dump returns nothing, so the second starts afresh.
    try {
        return doc.dump(indent);
    } catch (const nlohmann::json::type_error&) {
        WarnReplaced(what);
        // The space and false are dump's own defaults; only the error handler differs from the
        // first call.
        return doc.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

}  // namespace

std::string JsonText::Dump(const nlohmann::json& doc, std::string_view what, int indent) {
    return DumpReplacing(doc, what, indent);
}

std::string JsonText::Dump(const nlohmann::ordered_json& doc, std::string_view what, int indent) {
    return DumpReplacing(doc, what, indent);
}

std::string JsonText::ValidUtf8(std::string_view text, std::string_view what) {
    if (TextEncoding::FindInvalidUtf8(text) == std::string_view::npos) return std::string(text);
    WarnReplaced(what);
    return TextEncoding::ReplaceInvalidUtf8(text);
}

}  // namespace engine
