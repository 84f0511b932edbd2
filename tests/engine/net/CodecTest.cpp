/*
 * Round-trips byte strings through the gzip and Base64 codecs and checks that damaged or loosely
 * written input is refused. The gzip cases feed the output of Compress, whole, joined or damaged,
 * back to Decompress, whose second argument bounds the output size. The Base64 cases pair fixed
 * vectors with generated bytes, first in the standard alphabet and then in alphabets with other
 * signs. Refusal is an empty optional, not an exception, so the tests check for a value before
 * reading it or compare the optional as a whole.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Base64.h"
#include "engine/net/Gzip.h"

namespace engine {
namespace {

// The generator's sequence is fixed for a given seed, so a failing case fails again with the same
// bytes. Keeping the low 8 bits of each draw lets NUL and bytes above 0x7F occur, and the result
// hardly compresses.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(rng() & 0xFF);
    return out;
}

TEST(GzipTest, RoundTripsAndWritesGzipFraming) {
    const std::vector<std::string> inputs = {"",
                                             "a",
                                             std::string(1, '\0'),
                                             "{\"code\":\"200\",\"data\":{}}",
                                             std::string(200000, 'x'),
                                             RandomBytes(100000, 7)};
    for (const auto& input : inputs) {
        auto packed = Gzip::Compress(input);
        ASSERT_TRUE(packed.has_value());
        // A gzip member has a 10-byte header and an 8-byte trailer, so 18 is the floor even for
        // empty input. Stopping here also guards the two index reads below.
        ASSERT_GE(packed->size(), 18u);  // header + trailer
        EXPECT_EQ(static_cast<unsigned char>((*packed)[0]), 0x1F);
        // Where char is signed, 0x8B reads as -117 and would never equal 139, hence the cast.
        EXPECT_EQ(static_cast<unsigned char>((*packed)[1]), 0x8B);
        // The bound is exactly the expected size, so the empty input also shows that a bound of 0
        // is accepted when nothing comes out.
        auto unpacked = Gzip::Decompress(*packed, input.size());
        ASSERT_TRUE(unpacked.has_value()) << "size " << input.size();
        EXPECT_EQ(*unpacked, input);
    }
}

TEST(GzipTest, EachThreadsReusedCompressorGivesTheSameMembersAsTheFirstUse) {
    // The first compression on a thread starts its compressor; later ones reset it. Interleaved sizes and
    // threads must give exactly the first use's bytes.
    const std::vector<std::string> inputs = {RandomBytes(70000, 3), "{\"code\":\"200\"}", std::string(5000, 'y'), ""};
    // Filled before the threads start and only read by them, so it needs no lock; the counter they
    // write is atomic.
    std::vector<std::string> expected;
    for (const auto& input : inputs) expected.push_back(*Gzip::Compress(input));
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                // The offset by t puts the workers on different inputs at the same time. Worker 0
                // takes inputs 0, 1, 2, 3 and then 0 again, so its 70000 random bytes come right
                // after the empty string.
                const size_t i = static_cast<size_t>(round + t) % inputs.size();
                auto packed = Gzip::Compress(inputs[i]);
                if (!packed || *packed != expected[i]) ++wrong;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    for (size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(*Gzip::Decompress(expected[i], inputs[i].size()), inputs[i]);
}

TEST(GzipTest, JoinsMembersBackToBack) {
    // A gzip stream may hold several members, and its content is their outputs joined in order.
    const std::string both = *Gzip::Compress("first,") + *Gzip::Compress("second");
    auto unpacked = Gzip::Decompress(both, 1024);
    ASSERT_TRUE(unpacked.has_value());
    EXPECT_EQ(*unpacked, "first,second");
}

TEST(GzipTest, BombIsRefusedByTheBound) {
    const std::string zeros(10u * 1024 * 1024, '\0');
    const std::string bomb = *Gzip::Compress(zeros);
    ASSERT_LT(bomb.size(), 64u * 1024);  // small input ...

    std::string error;
    EXPECT_FALSE(Gzip::Decompress(bomb, 1024 * 1024, &error).has_value());  // ... refused at 1 MiB
    EXPECT_NE(error.find("exceeds the limit"), std::string::npos) << error;

    // The bound is exact: the whole output fits at its size and not one byte below.
    const std::string text = RandomBytes(5000, 3);
    const std::string packed = *Gzip::Compress(text);
    // With 5000 bytes of text, a bound of 5000 passes, while 4999 and 0 are refused.
    EXPECT_TRUE(Gzip::Decompress(packed, text.size()).has_value());
    EXPECT_FALSE(Gzip::Decompress(packed, text.size() - 1).has_value());
    EXPECT_FALSE(Gzip::Decompress(packed, 0).has_value());
}

TEST(GzipTest, RefusesBrokenStreams) {
    // The run of one letter packs to very little and the random tail hardly shrinks, so the middle
    // of the result lies inside the compressed data, away from header and trailer.
    const std::string good = *Gzip::Compress(std::string(3000, 'q') + RandomBytes(3000, 11));
    std::string flippedBody = good;
    flippedBody[good.size() / 2] ^= 0x55;
    std::string flippedCrc = good;
    // The trailer is four checksum bytes followed by four length bytes, so size - 6 is the third
    // checksum byte. The data itself stays intact, and only comparing the checksum can reveal the
    // change.
    flippedCrc[good.size() - 6] ^= 0x01;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not gzip", "{\"plain\":\"json\"}"},
        {"zlib framing", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)},
        {"header only", good.substr(0, 10)},
        {"truncated", good.substr(0, good.size() - 4)},
        {"corrupt body", flippedBody},
        {"bad checksum", flippedCrc},
        {"trailing garbage", good + "xyz"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The bound of 1 MiB is far above the 6000 bytes packed here, so a refusal can't come from
        // the size limit.
        EXPECT_FALSE(Gzip::Decompress(c.bytes, 1 << 20, &error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    // The bytes fb ff bf split into the 6-bit values 62, 63, 62, 63, which gives both signs
    // outside letters and digits. The NUL row needs its explicit length, or the string would end
    // at the first NUL.
    const std::pair<std::string, std::string> table[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
        {std::string("\0\0\0", 3), "AAAA"},
    };
    for (const auto& [plain, encoded] : table) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(*decoded, plain);
    }
    // Lengths 0 to 69 pass through each remainder of 3, and so through no, one and two padding
    // signs.
    for (size_t n = 0; n < 70; ++n) {
        const std::string bytes = RandomBytes(n, static_cast<unsigned>(n));
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
    }
}

TEST(Base64Test, RefusesWhatIsNotStrictBase64) {
    // "Zg==" is the strict form of "f": g is 32, binary 100000, and its low four bits are unused.
    // In "Zh==" h is 33, which sets one of those bits, so two texts would otherwise decode to the
    // same byte.
    const char* refused[] = {
        "Zg",        // length not a multiple of 4
        "Zg=",       // same
        "Zm9vY",     // same
        "Zm9v\n",    // line break
        "Zm 9",      // blank
        "Zm9.",      // the body codec's substitute, not Base64
        "Zm9(",      // same
        "Z===",      // too much padding
        "====",      // padding only
        "Zg==Zm8=",  // padding inside
        "Z=g=",      // padding before data
        "Zh==",      // bits under the padding not zero
        "Zm9=",      // same
        "Zm9v\xc3\xa4",
    };
    for (const char* text : refused) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

TEST(Base64Test, AnotherAlphabetWritesItsOwnSignsAndReadsOnlyTheAliasesItIsGiven) {
    constexpr Base64::Alphabet kDashes("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_",
                                       '~');
    // Reading returns a further alphabet and leaves kDashes as it was, so the strict and the
    // lenient reader can be compared on the same text.
    constexpr Base64::Alphabet kLenient = kDashes.Reading('+', '-').Reading('/', '_').Reading('=', '~');
    struct Case {
        const char* text;
        std::optional<std::string> strict;   // read with kDashes
        std::optional<std::string> lenient;  // read with kLenient
    };
    const std::string signs("\xfb\xff\xbf", 3);
    const Case cases[] = {
        {"-_-_", signs, signs},
        {"+/+/", std::nullopt, signs},
        {"-/+_", std::nullopt, signs},
        {"Zg~~", "f", "f"},
        {"Zg==", std::nullopt, "f"},
        {"Zg~=", std::nullopt, "f"},
        {"Zm8~", "fo", "fo"},
        {"Zg~", std::nullopt, std::nullopt},       // length
        {"Z~g~", std::nullopt, std::nullopt},      // padding inside
        {"Zh~~", std::nullopt, std::nullopt},      // bits under the padding
        {"Zm9.", std::nullopt, std::nullopt},      // not a sign of either
        {"Zg~~Zm8~", std::nullopt, std::nullopt},  // padding before the end
    };
    for (const Case& c : cases) {
        // Comparing whole optionals lets nullopt in the table stand for a refusal.
        EXPECT_EQ(Base64::Decode(c.text, kDashes), c.strict) << c.text;
        EXPECT_EQ(Base64::Decode(c.text, kLenient), c.lenient) << c.text;
    }
    EXPECT_EQ(Base64::Encode(signs, kLenient), "-_-_") << "aliases are read, never written";
    EXPECT_EQ(Base64::Encode("f", kDashes), "Zg~~");
    for (size_t n = 0; n < 70; ++n) {
        const std::string bytes = RandomBytes(n, static_cast<unsigned>(n) + 100);
        const std::string text = Base64::Encode(bytes, kDashes);
        EXPECT_EQ(text.find_first_of("+/="), std::string::npos);
        EXPECT_EQ(Base64::Decode(text, kDashes), bytes);
    }
}

}  // namespace
}  // namespace engine
