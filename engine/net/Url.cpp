/*
 * Splits http and https addresses into scheme, host, port and request target, and converts form
 * fields to and from their percent-encoded text. Parse works through ParseInto, which stops at the
 * first rule broken and reports the reason through Refuse. EncodeForm and DecodeForm build on the
 * component functions, which treat '+' as a space, so text encoded by one side is restored by the
 * other. Nothing here keeps state between calls.
 */
#include "engine/net/Url.h"

#include <cctype>

namespace engine {
namespace {

// Returns false so that a check can report and leave in one statement; a null `error` drops the
// text.
bool Refuse(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Fills `url` as it goes, so after a false result it may be half set; Parse discards it in that
// case.
bool ParseInto(std::string_view text, Url& url, std::string* error) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Keeps line breaks out of the target and host alike. Bytes from 0x80 up pass this test.
        if (u <= 0x20 || u == 0x7F) return Refuse(error, "address holds white space or a control character");
    }
    const size_t colon = text.find("://");
    if (colon == std::string_view::npos) return Refuse(error, "address has no scheme");
    std::string scheme(text.substr(0, colon));
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return Refuse(error, "scheme '" + scheme + "' is not http(s)");
    url.scheme = scheme;

    std::string_view rest = text.substr(colon + 3);
    const size_t hash = rest.find('#');
    if (hash != std::string_view::npos) rest = rest.substr(0, hash);
    const size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    url.target = authorityEnd == std::string_view::npos ? "/" : std::string(rest.substr(authorityEnd));
    if (url.target[0] == '?') url.target.insert(url.target.begin(), '/');

    if (authority.find('@') != std::string_view::npos) return Refuse(error, "user info is not allowed");
    std::string_view portText;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return Refuse(error, "unclosed IPv6 literal");
        // The host is kept without brackets: "[::1]:8080" gives "::1" and port text "8080". The
        // loop below checks the characters, not whether they form a valid address.
        url.host = std::string(authority.substr(1, close - 1));
        for (char c : url.host) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
                return Refuse(error, "bad IPv6 literal");
        }
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return Refuse(error, "junk after IPv6 literal");
            portText = after.substr(1);
            if (portText.empty()) return Refuse(error, "empty port");
        }
    } else {
        // Splits at the first colon, so any further colon lands in the port text and fails the
        // digit check.
        const size_t portColon = authority.find(':');
        url.host = std::string(authority.substr(0, portColon));
        if (portColon != std::string_view::npos) {
            portText = authority.substr(portColon + 1);
            if (portText.empty()) return Refuse(error, "empty port");
        }
        for (char c : url.host) {
            if (!IsHostChar(c)) return Refuse(error, std::string("bad character '") + c + "' in host");
        }
    }
    if (url.host.empty()) return Refuse(error, "address has no host");

    url.port = url.Secure() ? 443 : 80;
    if (!portText.empty()) {
        // Five digits reach at most 99999, so the sum below cannot overflow. Leading zeros count
        // too: "00080" is 80, but "000080" is refused.
        if (portText.size() > 5) return Refuse(error, "port out of range");
        int port = 0;
        for (char c : portText) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return Refuse(error, "port is not a number");
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return Refuse(error, "port out of range");
        url.port = port;
    }
    return true;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text, std::string* error) {
    Url url;
    if (!ParseInto(text, url, error)) return std::nullopt;
    return url;
}

std::string Url::EncodeComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The unsigned value keeps the table index within 0..15 for bytes above 0x7F: 0xE9 splits
        // into 14 and 9 and becomes "%E9".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '!' || c == '~' || c == '*' ||
            c == '\'' || c == '(' || c == ')') {
            out += c;
        } else if (c == ' ') {
            // A literal plus sign takes the escape branch and becomes "%2B", so decoding can tell
            // it from a space.
            out += '+';
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

std::string Url::EncodeForm(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // The '=' is written even for an empty name and value, so after the first field `out` is
        // never empty and no separator gets lost.
        if (!out.empty()) out += '&';
        out += EncodeComponent(name);
        out += '=';
        out += EncodeComponent(value);
    }
    return out;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> Url::DecodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else {
            // Two characters must follow the percent sign: "%4" is refused, while "%41" yields 4 *
            // 16 + 1 = 65, the letter A.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return out;
}

std::optional<Url::Fields> Url::DecodeForm(std::string_view text) {
    Fields fields;
    while (!text.empty()) {
        const size_t end = text.find('&');
        const std::string_view pair = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Empty pieces from doubled or trailing separators are skipped: "a=1&&b" gives a with "1"
        // and b with an empty value.
        if (pair.empty()) continue;
        // Only the first '=' separates, so "a=b=c" is the name "a" with the value "b=c". Splitting
        // comes before decoding, which keeps an escaped '&' or '=' inside its field.
        const size_t equals = pair.find('=');
        auto name = DecodeComponent(pair.substr(0, equals));
        auto value = DecodeComponent(equals == std::string_view::npos ? std::string_view()
                                                                      : pair.substr(equals + 1));
        // One bad escape rejects the whole form, including fields already decoded.
        if (!name || !value) return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

}  // namespace engine
