// libFuzzer target: the in-app HTTP listener's request head (request line and header fields). A head is
// refused with 400 or 411, or parsed into a request whose parts are well-formed: a token method, a path
// from "/" without control bytes, lower-case token header names, values without line breaks, NUL or
// surrounding blanks, and the body length of a digit-only Content-Length. The request written back as a
// head parses into the same request.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/HttpListener.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::HttpListener;
using engine::HttpRequest;
using fuzz::Check;

// Accepts one or more printable ASCII characters other than the listed separators:
// "content-length" passes, while "a b", "a:b" and the empty string fail.
bool Token(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F ||
            std::string_view("()<>@,;:\\\"/[]?={}").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

// The unsigned cast matters: where char is signed, a byte such as 0x80 would be negative and count
// as below 0x20. Blanks and bytes from 0x80 up are not controls here, so callers test for blanks
// themselves.
bool Controls(std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

// Expects a request that ParseHead accepted, with the length it reported.
void WellFormed(const HttpRequest& request, size_t contentLength) {
    Check(Token(request.method), "the method is a token");
    Check(!request.path.empty() && request.path[0] == '/', "the path starts with /");
    // A question mark left in the path would move the split between path and query when WriteHead
    // joins them again.
    Check(request.path.find_first_of(" ?") == std::string::npos && !Controls(request.path),
          "the path holds no blank, question mark or control byte");
    Check(request.query.find(' ') == std::string::npos && !Controls(request.query),
          "the query holds no blank or control byte");
    for (const auto& [name, value] : request.headers) {
        Check(Token(name), "a header name is a token");
        for (char c : name)
            Check(!std::isupper(static_cast<unsigned char>(c)), "header names are lower case");
        // The explicit length 3 keeps the NUL in the search set; built from the literal alone, the
        // view would end before it.
        Check(value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
              "a header value holds no CR, LF or NUL");
        // The empty test comes first because front and back are undefined on an empty string.
        Check(value.empty() || (value.front() != ' ' && value.front() != '\t' && value.back() != ' ' &&
                                value.back() != '\t'),
              "a header value has no surrounding blanks");
    }
    Check(!request.headers.count("transfer-encoding"), "a chunked body is refused");
    const auto length = request.headers.find("content-length");
    if (length == request.headers.end()) {
        Check(contentLength == 0, "no Content-Length, no body");
        return;
    }
    // Compared as text, so a number too large for size_t cannot match by wrapping. Leading zeros
    // are dropped first: "007" becomes "7" and matches 7, while "000" has no other digit and
    // becomes "0".
    const std::string& digits = length->second;
    const size_t first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    Check(std::to_string(contentLength) == significant, "the body length is the Content-Length's digits");
}

// Gives, for example, "GET /a?x=1 HTTP/1.1", then one line per header, with no line break at the
// end. An empty query writes no question mark, so "/a?" and "/a" come out alike.
std::string WriteHead(const HttpRequest& request) {
    std::string head = request.method + " " + request.path;
    if (!request.query.empty()) head += "?" + request.query;
    head += " HTTP/1.1";
    for (const auto& [name, value] : request.headers) head += "\r\n" + name + ": " + value;
    return head;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view head = fuzz::Text(data, size);
    HttpRequest request;
    size_t contentLength = 0;
    const int refusal = HttpListener::ParseHead(head, request, contentLength);
    Check(refusal == 0 || refusal == 400 || refusal == 411, "a head is taken or refused with 400 or 411");
    // After a refusal the request and length are not examined.
    if (refusal != 0) return 0;
    WellFormed(request, contentLength);

    // Fresh objects, so nothing from the first parse can hide a part that the second one fails to
    // fill in.
    HttpRequest again;
    size_t againLength = 0;
    // Only 0 will do here; the refusals allowed for raw input would mean that WriteHead and
    // ParseHead disagree.
    Check(HttpListener::ParseHead(WriteHead(request), again, againLength) == 0,
          "a parsed request written back parses");
    Check(again.method == request.method && again.path == request.path && again.query == request.query &&
              again.headers == request.headers && againLength == contentLength,
          "a parsed request written back parses into the same request");
    return 0;
}
