#include "src/net/LogMask.h"

#include <algorithm>

namespace game {

namespace {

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

}  // namespace

std::string LogMask::Credentials(std::string_view text) {
    return Mask(text, {"connection_id", "signal_token", "oppo_token", "token"});
}

std::string LogMask::RequestBody(std::string_view text) {
    return Mask(text, {"connection_id", "signal_token", "oppo_token", "token", "code", "receipt", "email",
                       "transaction_id", "order_id", "partnerOrder"});
}

std::string LogMask::Mask(std::string_view text, std::initializer_list<std::string_view> keys) {
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            ++i;
            continue;
        }
        const size_t keyEnd = StringEnd(text, i);
        if (keyEnd == std::string_view::npos) break;
        const std::string_view key = text.substr(i + 1, keyEnd - i - 2);
        const size_t colon = SkipBlanks(text, keyEnd);
        if (colon >= text.size() || text[colon] != ':' ||
            std::find(keys.begin(), keys.end(), key) == keys.end()) {
            i = keyEnd;
            continue;
        }
        const size_t valueStart = SkipBlanks(text, colon + 1);
        if (valueStart >= text.size()) break;
        const size_t valueEnd = ValueEnd(text, valueStart);
        out.append(text.substr(copied, valueStart - copied));
        out.append(kMasked);
        copied = valueEnd;
        i = valueEnd;
    }
    out.append(text.substr(std::min(copied, text.size())));
    return out;
}

}  // namespace game
