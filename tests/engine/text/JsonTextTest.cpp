/*
 * Checks how text that is not valid UTF-8 is repaired before it goes into JSON. One table of
 * inputs runs through the plain repair, the repair that also warns, and the dump of a whole
 * document, and the three must agree on the replaced text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/JsonText.h"
#include "engine/text/TextEncoding.h"

namespace engine {
namespace {

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(JsonTextTest, BadBytesAreReplacedAsTheJsonWriterWouldAndGoodTextIsUntouched) {
    struct Case {
        const char* name;
        std::string text;
        // A sequence that starts well but is cut short becomes one mark, as with E5 BC. Bytes that
        // cannot begin or continue a sequence get one each: A0 may not follow ED, so ED A0 80
        // gives three. Some literals below are split because a letter such as b after \x80 would
        // be read as another hex digit.
        std::string repaired;
    } cases[] = {
        {"valid, several widths", "a\xC3\xA9\xE5\xBC\x93\xF0\x9F\x8E\xAF",
         "a\xC3\xA9\xE5\xBC\x93\xF0\x9F\x8E\xAF"},
        {"stray bytes", "cash_\xff\xfe", "cash_" + kBad + kBad},
        {"lone continuation",
         "a\x80"
         "b",
         "a" + kBad + "b"},
        {"cut at the end", "ok\xE5\xBC", "ok" + kBad},
        {"cut before more text",
         "\xF0\x9F\x8E"
         "a",
         kBad + "a"},
        {"overlong slash", "\xC0\xAF", kBad + kBad},
        {"surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
        {"above U+10FFFF", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextEncoding::ReplaceInvalidUtf8(c.text), c.repaired);
        EXPECT_EQ(TextEncoding::FindInvalidUtf8(TextEncoding::ReplaceInvalidUtf8(c.text)), std::string::npos);
        // A fresh capture per case keeps an earlier case's warning from being found here.
        LogCapture log;
        EXPECT_EQ(JsonText::ValidUtf8(c.text, "the probe"), c.repaired);
        const bool bad = c.text != c.repaired;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "the probe holds text that is not valid UTF-8"), bad);

        // The strict writer would throw on the bad ones; the dump keeps every member.
        const nlohmann::json doc = {{"id", c.text}, {"n", 7}};
        EXPECT_EQ(nlohmann::json::parse(JsonText::Dump(doc, "the probe")),
                  (nlohmann::json{{"id", c.repaired}, {"n", 7}}));
        // ordered_json keeps insertion order while the plain json type sorts its keys, so putting
        // "z" in before "a" would expose a copy through the plain type.
        nlohmann::ordered_json ordered;
        ordered["z"] = c.text;
        ordered["a"] = 1;
        const std::string text = JsonText::Dump(ordered, "the probe", 2);
        EXPECT_LT(text.find("\"z\""), text.find("\"a\"")) << "member order kept";
        EXPECT_TRUE(nlohmann::json::accept(text));
    }
}

}  // namespace
}  // namespace engine
