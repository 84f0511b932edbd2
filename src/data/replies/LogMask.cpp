#include "src/data/replies/LogMask.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "src/shell/util/Util.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 11> kSecretKeys = {
    "connection_id",  "device_id", "email",      "receipt",    "order_id",  "partnerOrder",
    "transaction_id", "ip",        "ip_address", "reward_key", "cdk_answer"};

bool IsSecret(std::string_view key) {
    return key == "token" || key.ends_with("_token") || key.ends_with("Token") ||
           std::find(kSecretKeys.begin(), kSecretKeys.end(), key) != kSecretKeys.end();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipBlanks(std::string_view text, size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

// End (one past) of the JSON string starting at the quote `at`; npos when it never closes.
size_t StringEnd(std::string_view text, size_t at) {
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}

// End of the value starting at `at`: a string, a balanced object or array, or a bare token.
size_t ValueEnd(std::string_view text, size_t at) {
    const char first = text[at];
    if (first == '"') return std::min(StringEnd(text, at), text.size());
    if (first == '{' || first == '[') {
        int depth = 0;
        for (size_t i = at; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                const size_t end = StringEnd(text, i);
                if (end == std::string_view::npos) return text.size();
                i = end - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0) return i + 1;
            }
        }
        return text.size();
    }
    size_t i = at;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsBlank(text[i])) ++i;
    return i;
}

// The content of the JSON string token `quoted` when it holds an object or an array; nullopt otherwise.
std::optional<std::string> HeldJson(std::string_view quoted) {
    const size_t first = SkipBlanks(quoted, 1);
    if (first >= quoted.size() || (quoted[first] != '{' && quoted[first] != '[')) return std::nullopt;
    const nlohmann::json text = nlohmann::json::parse(quoted, nullptr, false);
    if (!text.is_string()) return std::nullopt;
    return text.get<std::string>();
}

// `depth` counts the objects and arrays around `text`; a "code" is masked at depth 2 or more, or anywhere
// when `codeAnywhere`.
std::string MaskText(std::string_view text, bool codeAnywhere, int depth) {
    std::string out;
    size_t copied = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (c != '"') {
            ++i;
            continue;
        }
        const size_t end = StringEnd(text, i);
        if (end == std::string_view::npos) break;
        const size_t colon = SkipBlanks(text, end);
        if (colon < text.size() && text[colon] == ':') {
            const std::string_view key = text.substr(i + 1, end - i - 2);
            i = end;
            if (!IsSecret(key) && !(key == "code" && (codeAnywhere || depth >= 2))) continue;
            const size_t valueStart = SkipBlanks(text, colon + 1);
            if (valueStart >= text.size()) break;
            out.append(text.substr(copied, valueStart - copied));
            out.append(LogMask::kMasked);
            copied = i = ValueEnd(text, valueStart);
            continue;
        }
        // A text value: JSON held in it is masked as if it stood one level deeper.
        if (std::optional<std::string> held = HeldJson(text.substr(i, end - i))) {
            const std::string masked = MaskText(*held, codeAnywhere, depth + 1);
            if (masked != *held) {
                out.append(text.substr(copied, i - copied));
                out.append(
                    nlohmann::json(masked).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
                copied = end;
            }
        }
        i = end;
    }
    out.append(text.substr(std::min(copied, text.size())));
    return out;
}

}  // namespace

std::string LogMask::RequestBody(std::string_view text) { return MaskText(text, true, 0); }

std::string LogMask::Reply(std::string_view text) { return MaskText(text, false, 0); }

std::string LogMask::Digest(std::string_view bytes) {
    std::string text = std::to_string(bytes.size()) + " bytes";
    if (std::optional<Util::Bytes> sha = Util::HashBytes(bytes, "sha1"))
        text += ", sha1 " + Util::BytesToHexString(std::span<const uint8_t>(sha->data(), 4));
    return text;
}

}  // namespace game
