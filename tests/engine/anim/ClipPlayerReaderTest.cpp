/*
 * Builds a ClipPlayer from prefab text and checks the clips, speed and default clip it ends up
 * with, including a default name that matches no clip.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ClipPlayerReaderTest : public testing_support::EngineTest {
protected:
    // The fields are pasted right after the type, so they have to begin with a comma and leave the
    // component's closing brace to this method. Text that fails to parse is reported with its
    // error and gives nullptr, which the tests assert against before using the object.
    GameObject* Build(const std::string& fields) {
        std::string error;
        auto templ =
            Prefab::Parse(R"({"name": "deer", "components": [{"type": "ClipPlayer")" + fields + "}]}", error);
        EXPECT_NE(templ, nullptr) << error;
        return templ ? templ->Instantiate() : nullptr;
    }
};

TEST_F(ClipPlayerReaderTest, ReadsTheClipsAndStartsTheDefaultOneOnTheFirstFrame) {
    GameObject* deer = Build(R"(, "speed": 2, "defaultClip": "idle", "clips": [)"
                             R"({"name": "idle", "length": 2, "loop": true},)"
                             R"({"name": "death", "length": 1.5, "loop": false}])");
    ASSERT_NE(deer, nullptr);
    auto* clips = deer->GetComponent<ClipPlayer>();
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(clips->ClipCount(), 2u);
    EXPECT_FLOAT_EQ(clips->Speed(), 2);
    ASSERT_TRUE(clips->HasClip("death"));
    EXPECT_FALSE(clips->GetClip("death")->loop);
    EXPECT_FLOAT_EQ(clips->GetClip("death")->length, 1.5f);
    Step();
    EXPECT_TRUE(clips->IsPlaying("idle"));
}

TEST_F(ClipPlayerReaderTest, ADefaultClipThatIsNotAmongTheClipsIsRefusedWithItsName) {
    GameObject* deer =
        Build(R"(, "defaultClip": "run", "clips": [{"name": "idle", "length": 2, "loop": true}])");
    ASSERT_NE(deer, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "default clip \"run\" is not among the clips"));
    Step();
    auto* clips = deer->GetComponent<ClipPlayer>();
    // A missing component and one that plays nothing are both accepted; what is required is the
    // logged error.
    EXPECT_TRUE(clips == nullptr || !clips->IsPlaying());
}

}  // namespace
