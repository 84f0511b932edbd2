/*
 * Builds objects from prefab JSON and checks how the clip and loop fields of an AudioSource are
 * read. Parse() wraps the component text in a one-object prefab, and Instantiate() then makes the
 * component from it. Unknown clips and fields of the wrong type therefore appear as log lines
 * while building, not as parse errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class AudioSourceReaderTest : public testing_support::EngineTest {
protected:
    // Takes the inside of the components array and splices it in as it is, so it must be valid
    // JSON. A failed parse records the parser's message and returns null, which callers check
    // before going on.
    std::shared_ptr<Template> Parse(const std::string& components) {
        std::string error;
        auto templ = Prefab::Parse(R"({"name": "arrow_1", "components": [)" + components + "]}", error);
        EXPECT_NE(templ, nullptr) << error;
        return templ;
    }
};

TEST_F(AudioSourceReaderTest, ReadsTheClipByNameAndTheLoopFlag) {
    auto hit = AudioClips::Register("music/arrow_hit", 0.4);
    auto templ = Parse(R"({"type": "AudioSource", "clip": "music/arrow_hit", "loop": true})");
    ASSERT_NE(templ, nullptr);
    auto* source = templ->Instantiate()->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), hit);
    EXPECT_TRUE(source->Loop());
    source->Play();
    EXPECT_EQ(Audio::CountCalls("play", "music/arrow_hit"), 1u);

    // Both fields are optional: without them the source has no clip and does not loop.
    auto plain = Parse(R"({"type": "AudioSource"})");
    ASSERT_NE(plain, nullptr);
    auto* bare = plain->Instantiate()->GetComponent<AudioSource>();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Clip(), nullptr);
    EXPECT_FALSE(bare->Loop());
}

// The clip is looked up per built tree: a clip table loaded after parsing is still seen.
TEST_F(AudioSourceReaderTest, AnUnknownClipLeavesTheSourceSilentUntilItsTableIsLoaded) {
    // Needs a clip table without this name; an entry left over from another test would make the
    // first lookup succeed.
    auto templ = Parse(R"({"type": "AudioSource", "clip": "music/arrow_hit"})");
    ASSERT_NE(templ, nullptr);
    auto* early = templ->Instantiate()->GetComponent<AudioSource>();
    ASSERT_NE(early, nullptr) << "scripts still find the source";
    EXPECT_EQ(early->Clip(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip \"music/arrow_hit\" is registered"));

    // An empty result means the table was loaded; otherwise the text is the error.
    ASSERT_EQ(AudioClips::LoadTableText(R"({"music/arrow_hit": 0.4})"), "");
    auto* late = templ->Instantiate()->GetComponent<AudioSource>();
    ASSERT_NE(late->Clip(), nullptr);
    EXPECT_EQ(late->Clip()->Name(), "music/arrow_hit");
}

TEST_F(AudioSourceReaderTest, BadFieldsAreRefusedWithAReason) {
    const char* cases[] = {R"("clip": 3)", R"("loop": "yes")"};
    for (const char* fields : cases) {
        SCOPED_TRACE(fields);
        // Cleared for each row, so that the first row's refusal cannot satisfy the check of the
        // second.
        log.Clear();
        auto templ = Parse(std::string(R"({"type": "AudioSource", )") + fields + "}");
        ASSERT_NE(templ, nullptr);
        ASSERT_NE(templ->Instantiate(), nullptr) << "the rest of the tree still builds";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "component AudioSource refused: \""));
    }
}

}  // namespace
