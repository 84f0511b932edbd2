/*
 * Checks the digests, hex output and text conversion of Util and GameUtil against fixed values.
 * One table of inputs drives both the file and the in-memory digests, so the different routes must
 * agree. Failures are kept apart: Util answers a missing file with an empty string and a bad
 * algorithm name with nullopt plus an error in the log, while GameUtil turns a missing file into
 * nullopt and logs it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/util/Util.h"
#include "tests/support/GameTest.h"

using game::GameUtil;
using game::Util;

namespace {

class UtilTest : public testing_support::GameTest {};

// Keeps each char's bit pattern, so '\xC3' becomes the byte 195 whether or not char is signed.
std::vector<uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

struct Vector {
    std::string content;
    const char* md5;
    const char* sha1;
};

// The empty entry matters for files: one that exists but holds nothing has a digest, while a
// missing one gives an empty string.
std::vector<Vector> KnownVectors() {
    return {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        // Longer than one read buffer, so the file is digested in several pieces.
        {std::string(1'000'000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
         "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
}

TEST_F(UtilTest, FileDigestsMatchKnownVectors) {
    for (const Vector& v : KnownVectors()) {
        ASSERT_TRUE(engine::FileStore::WriteText("sub/f.bin", v.content));
        EXPECT_EQ(Util::Md5HashFile("sub/f.bin"), v.md5) << v.content.size();
        EXPECT_EQ(Util::Md5HashFile("/sub/f.bin"), v.md5) << "a leading slash is the data folder";
        EXPECT_EQ(Util::Sh1HashFile("sub/f.bin"), v.sha1) << v.content.size();
        // The algorithm argument overrides the MD5 default despite the method's name, and its
        // letter case does not matter.
        EXPECT_EQ(Util::Md5HashFile("sub/f.bin", "SHA1"), v.sha1);
        EXPECT_EQ(Util::Md5HashFile("sub/f.bin", "Md5"), v.md5);
        EXPECT_EQ(GameUtil::BuildFileMd5("sub/f.bin"), v.md5);
    }
}

TEST_F(UtilTest, TextAndByteDigests) {
    for (const Vector& v : KnownVectors()) {
        std::istringstream stream(v.content);
        const std::optional<Util::Bytes> sha1 = Util::Md5HashData(stream, "sha1");
        ASSERT_TRUE(sha1);
        EXPECT_EQ(Util::ByteArrayToHexString(*sha1), v.sha1);
        EXPECT_EQ(GameUtil::BuildBytesMd5(BytesOf(v.content)), v.md5);
    }
    // Md5Hash answers in upper case, unlike the other digests here, so its results cannot be
    // compared with the table.
    EXPECT_EQ(Util::Md5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Util::Md5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    // The logged numbers are byte lengths: 3 for "abc" and 16 for an MD5 digest.
    EXPECT_TRUE(log.Contains("DB_Buffer:3"));
    EXPECT_TRUE(log.Contains("DB_MD5_Buffer:16"));
}

TEST_F(UtilTest, MissingFilesAndBadAlgorithmNames) {
    EXPECT_EQ(Util::Md5HashFile("nothing.txt"), "");
    EXPECT_EQ(Util::Sh1HashFile("nothing.txt"), "");
    EXPECT_EQ(Util::Md5HashFile("nothing.txt", "md5"), "");
    // Has to stand before the bad algorithm names below, because those do log errors.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "a missing file is no failure for Util";
    EXPECT_EQ(Util::Md5HashFile("../outside.txt"), "") << "a refused path answers like a missing one";

    // An existing file, so the algorithm name is the only thing left that can fail.
    ASSERT_TRUE(engine::FileStore::WriteText("f.txt", "abc"));
    EXPECT_EQ(Util::Md5HashFile("f.txt", "sha256"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "algName 只能使用 sha1 或 md5"));
    EXPECT_EQ(Util::Md5HashFile("f.txt", std::nullopt), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "algName 不能为 null"));
    std::istringstream stream("abc");
    EXPECT_FALSE(Util::Md5HashData(stream, ""));

    // Drops the errors logged above, so they cannot satisfy the checks below.
    log.Clear();
    EXPECT_EQ(GameUtil::BuildFileMd5("nothing.txt"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nothing.txt cannot be opened"));
    EXPECT_TRUE(log.Contains("nothing.txt -> (none)"));
}

TEST_F(UtilTest, HexAndTextConversion) {
    // 0x00 and 0x0F show that leading zeros are kept: every byte gives two digits.
    const std::vector<uint8_t> bytes = {0x00, 0xAB, 0x0F, 0xF0, 0x7E};
    EXPECT_EQ(Util::BytesToHexString(bytes), "00AB0FF07E");
    EXPECT_EQ(Util::ByteArrayToHexString(bytes), "00ab0ff07e");
    EXPECT_EQ(GameUtil::FormatMD5(bytes), "00ab0ff07e");
    EXPECT_EQ(Util::BytesToHexString({}), "");

    // The last letter takes two bytes in UTF-8. Without an encoding, BytesToString replaces each
    // of them and gives two question marks, while StringToBytes replaces the one character and
    // gives one.
    const std::string accented = "caf\xC3\xA9";
    EXPECT_EQ(Util::BytesToString(BytesOf(accented)), "caf??");
    EXPECT_EQ(Util::BytesToString(BytesOf(accented), Util::Encoding::Utf8), accented);
    // 0xFF cannot occur in UTF-8, so it becomes the replacement character U+FFFD, the bytes EF BF
    // BD. The literals are split because a hex escape would otherwise take the following b as
    // another digit.
    EXPECT_EQ(Util::BytesToString(BytesOf("a\xFF"
                                          "b"),
                                  Util::Encoding::Utf8),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Util::StringToBytes(accented), BytesOf("caf?"));
    EXPECT_EQ(Util::StringToBytes(accented, Util::Encoding::Utf8), BytesOf(accented));
}

}  // namespace
