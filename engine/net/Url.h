#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An absolute http or https address split into its parts. Only what the HTTP client sends is accepted: no
// user info, no white space or control characters, a port of 1..65535. The fragment is dropped.
struct Url {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // name or IPv4 text; an IPv6 literal without its brackets
    int port = 0;        // the scheme's default when the address names none
    std::string target;  // path and query as written, "/" when empty

    bool Secure() const { return scheme == "https"; }

    // nullopt with `error` filled for anything else.
    static std::optional<Url> Parse(std::string_view text, std::string* error = nullptr);

    // application/x-www-form-urlencoded, fields in the given order. Letters, digits and - _ . ! ~ * ' ( )
    // pass unchanged, a space becomes "+", every other byte %XX.
    using Fields = std::vector<std::pair<std::string, std::string>>;
    static std::string EncodeForm(const Fields& fields);
    static std::string EncodeComponent(std::string_view text);
    // The reverse: "+" is a space, "%XX" the byte XX (either letter case). nullopt for a "%" not followed by
    // two hex digits. DecodeForm keeps the fields in their order (a name may repeat); an empty text has none.
    static std::optional<std::string> DecodeComponent(std::string_view text);
    static std::optional<Fields> DecodeForm(std::string_view text);
};

}  // namespace engine
