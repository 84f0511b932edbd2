#include <gtest/gtest.h>

#include "engine/net/Url.h"

namespace engine {
namespace {

TEST(UrlTest, SplitsAddresses) {
    const struct {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* target;
    } table[] = {
        {"http://example.com", "http", "example.com", 80, "/"},
        {"HTTPS://api.example.com/v1/chest/info", "https", "api.example.com", 443, "/v1/chest/info"},
        {"http://192.168.1.5:8088/room/join", "http", "192.168.1.5", 8088, "/room/join"},
        {"http://h:1/p?a=1&b=%20#frag", "http", "h", 1, "/p?a=1&b=%20"},
        {"http://h?x=1", "http", "h", 80, "/?x=1"},
        {"https://[::1]:8443/x", "https", "::1", 8443, "/x"},
        {"http://[fe80::1]/", "http", "fe80::1", 80, "/"},
    };
    for (const auto& row : table) {
        std::string error;
        auto url = Url::Parse(row.text, &error);
        ASSERT_TRUE(url.has_value()) << row.text << ": " << error;
        EXPECT_EQ(url->scheme, row.scheme) << row.text;
        EXPECT_EQ(url->host, row.host) << row.text;
        EXPECT_EQ(url->port, row.port) << row.text;
        EXPECT_EQ(url->target, row.target) << row.text;
    }
}

TEST(UrlTest, RefusesBadAddresses) {
    const char* refused[] = {
        "",
        "example.com/x",
        "ftp://example.com/",
        "http://",
        "http:///x",
        "http://a b/",
        "http://host/a b",
        "http://host:/",
        "http://host:0/",
        "http://host:65536/",
        "http://host:80a/",
        "http://user@host/",
        "http://[::1/",
        "http://[::1]x/",
        "http://ho\tst/",
        "http://h\x01/",
        "http://h%41/",
    };
    for (const char* text : refused) {
        std::string error;
        EXPECT_FALSE(Url::Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(UrlTest, EncodesFormsInOrder) {
    EXPECT_EQ(Url::EncodeForm({{"data", "Ab0.(x)"}, {"a b", "1&2=3+4"}, {"u", "\xc3\xa4/~*!'-_"}}),
              "data=Ab0.(x)&a+b=1%262%3D3%2B4&u=%C3%A4%2F~*!'-_");
    EXPECT_EQ(Url::EncodeForm({}), "");
    EXPECT_EQ(Url::EncodeForm({{"empty", ""}}), "empty=");
}

TEST(UrlTest, DecodesWhatAFormEncoderWrites) {
    const Url::Fields fields = {{"data", "Ab0.(x)"}, {"a b", "1&2=3+4"}, {"u", "\xc3\xa4/~*!'-_"}, {"e", ""}};
    EXPECT_EQ(Url::DecodeForm(Url::EncodeForm(fields)), fields);
    // Hex digits in either case, a name without "=", empty pairs skipped, a repeated name kept twice.
    EXPECT_EQ(Url::DecodeForm("a=%2f%2F&&flag&a=2"),
              (Url::Fields{{"a", "//"}, {"flag", ""}, {"a", "2"}}));
    EXPECT_EQ(Url::DecodeForm(""), Url::Fields{});
}

TEST(UrlTest, RefusesBrokenPercentEscapes) {
    for (const char* text : {"data=%", "data=%4", "data=%G1", "d%zz=1", "data=ab%2"}) {
        EXPECT_FALSE(Url::DecodeForm(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace engine
