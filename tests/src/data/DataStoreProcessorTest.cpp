/*
 * Checks that records survive a trip through the store, both as plain JSON and as sealed Base64
 * text, and that bad input is turned down with a reason. The tests save a small record, inspect or
 * damage the file through FileStore, then load it again. An absent result with an empty error
 * means there was nothing to load, while an absent result with a text in the error means a
 * failure. The sealing key comes from a resource table, so the key tests switch to a resource copy
 * before changing it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "engine/net/Base64.h"
#include "src/data/store/DataStoreProcessor.h"
#include "src/data/store/GlobalDataHelper.h"
#include "src/data/store/JsonMapper.h"
#include "tests/src/data/DataFixture.h"

namespace {

using game::DataStoreProcessor;

struct Sample {
    std::string name;
    int level = 0;
    std::vector<std::string> tags;

    // The names given here must match those written by ToJson, or a saved record wouldn't come
    // back equal.
    void Map(game::JsonMapper::Reader& r) { r.Field("name", name).Field("level", level).Field("tags", tags); }
    std::string ToJson() const {
        nlohmann::ordered_json doc;
        doc["name"] = name;
        doc["level"] = level;
        doc["tags"] = tags;
        return doc.dump(2);  // indented on purpose: the store writes it compact
    }
    bool operator==(const Sample&) const = default;
};

// Holds multi-byte UTF-8, an empty tag and a tag with a quote mark, so a round trip covers
// escaping and non-ASCII text.
const Sample kSample{"Rob\xC3\xADn \xE5\xBC\x93", 42, {"gold", "", "a\"b"}};

class DataStoreProcessorTest : public data_test::DataTest {
protected:
    DataStoreProcessor& store = DataStoreProcessor::SharedInstance();
    std::string error;

    // The marker keeps a file that can't be read distinct from one that is empty.
    std::string FileText(const char* path) { return engine::FileStore::ReadText(path).value_or("<missing>"); }
};

// Checks the alphabet only, not the length or the place of the padding.
bool OnlyBase64Characters(const std::string& text) {
    return !text.empty() &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") ==
               std::string::npos;
}

TEST_F(DataStoreProcessorTest, RoundTripsPlainAndEncrypted) {
    ASSERT_TRUE(store.Save(kSample, "plain.txt", false, error)) << error;
    // The literal is split because hex escapes aren't interpreted inside raw strings.
    EXPECT_EQ(FileText("plain.txt"), R"({"name":"Rob)"
                                     "\xC3\xADn \xE5\xBC\x93"
                                     R"(","level":42,"tags":["gold","","a\"b"]})");
    EXPECT_EQ(store.Load<Sample>("plain.txt", false, error), kSample) << error;

    ASSERT_TRUE(store.Save(kSample, "sub/secret.txt", true, error)) << error;
    const std::string sealed = FileText("sub/secret.txt");
    EXPECT_TRUE(OnlyBase64Characters(sealed)) << sealed;
    EXPECT_EQ(sealed.find("gold"), std::string::npos);
    EXPECT_EQ(store.Load<Sample>("sub/secret.txt", true, error), kSample) << error;
    EXPECT_TRUE(error.empty());

    // The same record under the same key must still give a different text.
    ASSERT_TRUE(store.Save(kSample, "sub/secret.txt", true, error));
    EXPECT_NE(FileText("sub/secret.txt"), sealed) << "a fresh nonce for every write";
}

TEST_F(DataStoreProcessorTest, SealedTextHasNonceCipherAndTag) {
    std::optional<std::string> sealed = store.EncryptData("0123456789abcdef", error);
    ASSERT_TRUE(sealed) << error;
    // 12 + 16 + 16 = 44 bytes, which fill 15 groups of three when padded, and 15 * 4 = 60
    // characters.
    EXPECT_EQ(sealed->size(), 60u) << "12 nonce + 16 cipher + 16 tag bytes in Base64";
    EXPECT_EQ(store.DecryptData(*sealed, error), "0123456789abcdef");
    // An empty text still seals to a nonce and a tag, and opens as an empty string rather than as
    // an absent value.
    EXPECT_EQ(store.DecryptData(*store.EncryptData("", error), error), "");
}

TEST_F(DataStoreProcessorTest, RefusesTamperedOrForeignFiles) {
    ASSERT_TRUE(store.Save(kSample, "secret.txt", true, error)) << error;
    const std::string sealed = FileText("secret.txt");
    std::string raw = *engine::Base64::Decode(sealed);
    std::string flippedCipher = raw;
    // Byte 14 lies past the 12 nonce bytes, so this alters the third cipher byte.
    flippedCipher[14] ^= 0x01;
    std::string flippedTag = raw;
    // The tag is at the end, so the last byte belongs to it.
    flippedTag.back() ^= 0x80;
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    } cases[] = {
        {"one cipher bit", engine::Base64::Encode(flippedCipher), "does not open"},
        {"one tag bit", engine::Base64::Encode(flippedTag), "does not open"},
        {"cut short", engine::Base64::Encode(raw.substr(0, 20)), "not a sealed text"},
        {"not Base64", sealed.substr(1), "not Base64"},
        {"plain JSON", R"({"name":"x","level":1,"tags":[]})", "not Base64"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::FileStore::WriteText("secret.txt", c.file));
        // Cleared for each case, so the reason found below comes from this load.
        error.clear();
        EXPECT_FALSE(store.Load<Sample>("secret.txt", true, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }

    ASSERT_TRUE(store.Save(kSample, "secret.txt", true, error));
    UseResourceCopy();
    // The replacement is a well-formed key of 32 characters, so the load fails because the key
    // differs and not because it is unusable.
    WriteResource(game::GlobalDataHelper::kConfigPath, {{"key", std::string(32, 'Q')}});
    EXPECT_FALSE(store.Load<Sample>("secret.txt", true, error)) << "written under another key";
    EXPECT_NE(error.find("another key"), std::string::npos) << error;
}

TEST_F(DataStoreProcessorTest, MissingOrEmptyFilesAreAbsent) {
    // A leftover text shows that a load of an absent file clears the error itself.
    error = "stale";
    EXPECT_FALSE(store.Load<Sample>("none.txt", true, error));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(engine::FileStore::Exists("none.txt")) << "loading creates nothing";
    ASSERT_TRUE(engine::FileStore::WriteText("empty.txt", ""));
    EXPECT_FALSE(store.Load<Sample>("empty.txt", false, error));
    EXPECT_TRUE(error.empty());
}

TEST_F(DataStoreProcessorTest, BadRecordsAndPathsAreReported) {
    // A number where text is expected must be reported with the name of the field.
    ASSERT_TRUE(engine::FileStore::WriteText("record.txt", R"({"name":7})"));
    EXPECT_FALSE(store.Load<Sample>("record.txt", false, error));
    EXPECT_NE(error.find("name"), std::string::npos) << error;
    ASSERT_TRUE(engine::FileStore::WriteText("record.txt", "{\"name\":"));
    EXPECT_FALSE(store.Load<Sample>("record.txt", false, error));
    EXPECT_FALSE(error.empty());

    error.clear();
    // Paths that climb out of the data folder are refused for saving and loading alike.
    EXPECT_FALSE(store.Save(kSample, "../outside.txt", true, error));
    EXPECT_NE(error.find("not a path inside the data folder"), std::string::npos) << error;
    EXPECT_FALSE(store.Load<Sample>("../outside.txt", true, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(DataStoreProcessorTest, FailsCleanlyWithoutAUsableKey) {
    // Sealed while the key is still usable, so that the loads below have a real file to refuse.
    ASSERT_TRUE(store.Save(kSample, "secret.txt", true, error)) << error;
    const std::string before = FileText("secret.txt");
    UseResourceCopy();
    const nlohmann::json badKeys[] = {
        nullptr,                                // no file
        {{"other", "x"}},                       // no member
        {{"key", 12345}},                       // not text
        {{"key", std::string(31, 'a')}},        // too short
        {{"key", std::string(33, 'a')}},        // too long
        {{"key", std::string(31, 'a') + "!"}},  // not a letter or digit
    };
    for (const nlohmann::json& config : badKeys) {
        SCOPED_TRACE(config.dump());
        // A null entry stands for removing the table; the later entries write it again.
        if (config.is_null()) {
            RemoveResource(game::GlobalDataHelper::kConfigPath);
        } else {
            WriteResource(game::GlobalDataHelper::kConfigPath, config);
        }
        error.clear();
        EXPECT_FALSE(store.Save(kSample, "secret.txt", true, error));
        EXPECT_NE(error.find("resources/config/dataStore.json"), std::string::npos) << error;
        EXPECT_FALSE(store.Save(kSample, "fresh.txt", true, error));
        EXPECT_FALSE(engine::FileStore::Exists("fresh.txt")) << "nothing written without a key";
        error.clear();
        EXPECT_FALSE(store.Load<Sample>("secret.txt", true, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(store.EncryptData("x", error));
    }
    // Compares with the text from before the loop: every failed save must have left the existing
    // file as it was.
    EXPECT_EQ(FileText("secret.txt"), before) << "the stored file is kept";
    EXPECT_TRUE(store.Save(kSample, "plain.txt", false, error)) << "plain files need no key";
}

}  // namespace
