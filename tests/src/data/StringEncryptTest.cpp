/*
 * Checks that StringEncrypt turns a text into printable Base64 and back, and that it refuses input
 * it cannot undo. Encryption packs the text with gzip, XORs the bytes with the key and encodes the
 * result; decryption runs the same steps backwards, so each kind of bad input fails at its own
 * step with its own log text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/Base64.h"
#include "src/data/store/StringEncrypt.h"
#include "tests/support/GameTest.h"

namespace {

using game::StringEncrypt;

class StringEncryptTest : public testing_support::GameTest {};

TEST_F(StringEncryptTest, RoundTripsEveryText) {
    // Sixty characters satisfy the minimum of 50.
    const std::string givenKey(60, 'k');
    struct Case {
        const char* name;
        std::string text;
        std::string key;
    } cases[] = {
        {"empty", "", ""},
        {"progress", "12!1,3;2,2", ""},
        {"utf-8",
         "Fl\xC3\xA8"
         "che \xE5\xBC\x93",
         ""},
        {"long, past the 50 key characters", std::string(5000, 'a') + "z", ""},
        {"caller's key", "7!1,3;2,2;3,1", givenKey},
    };
    for (const Case& c : cases) {
        std::optional<std::string> scrambled = StringEncrypt::GetEncryptString(c.text, c.key);
        ASSERT_TRUE(scrambled) << c.name;
        EXPECT_FALSE(scrambled->empty()) << c.name << ": the gzip header and trailer are always there";
        EXPECT_TRUE(engine::Base64::Decode(*scrambled)) << c.name << ": printable Base64";
        // Searching for an empty text succeeds at position 0, so this check only makes sense for a
        // text with content.
        if (!c.text.empty()) {
            EXPECT_EQ(scrambled->find(c.text), std::string::npos) << c.name;
        }
        EXPECT_EQ(StringEncrypt::GetDecryptString(*scrambled, c.key), c.text) << c.name;
    }
}

TEST_F(StringEncryptTest, TheKeyMatters) {
    // Exactly 50 characters, the shortest length accepted, so the refusal below comes from the
    // wrong key and not from its length.
    const std::string other(50, '#');
    std::optional<std::string> builtIn = StringEncrypt::GetEncryptString("1!1,0", "");
    ASSERT_TRUE(builtIn);
    EXPECT_NE(StringEncrypt::GetEncryptString("1!1,0", other), builtIn);
    EXPECT_FALSE(StringEncrypt::GetDecryptString(*builtIn, other)) << "the XOR breaks the gzip stream";
}

TEST_F(StringEncryptTest, RefusesBadInputWithAReason) {
    struct Case {
        const char* name;
        std::string text;
        std::string key;
        // Part of the message expected in the log; it tells which step refused the input.
        const char* logged;
    } cases[] = {
        {"not Base64", "***", "", "not Base64"},
        {"Base64 but no gzip stream", engine::Base64::Encode("plain text here"), "", "not a gzip stream"},
        {"key too short", "", std::string(49, 'k'), "at least 50"},
    };
    for (const Case& c : cases) {
        // A message left by the previous case could otherwise pass for this one's.
        log.Clear();
        EXPECT_FALSE(StringEncrypt::GetDecryptString(c.text, c.key)) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
    // Encryption applies the key length rule too: 10 characters are too few.
    EXPECT_FALSE(StringEncrypt::GetEncryptString("x", std::string(10, 'k')));
}

}  // namespace
