/*
 * Checks which of four background pictures a bus message makes active, and how far a picture is
 * scaled to cover the screen. The first test sends payloads to one open window and reads the
 * result as a string of four digits, so the state carries over from one case to the next. The
 * second builds a fresh picture for each screen size, runs one frame and compares the scale.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/screen/BgScaler.h"
#include "tests/src/shell/ShellUiFixture.h"

using namespace game;

namespace {

class BgWindowTest : public shell_test::ShellUiTest {
protected:
    static constexpr std::array<const char*, 4> kBackgrounds = {"normalBg", "matchBg", "wheelBg",
                                                                "superWheelBg"};
    // Which backgrounds are shown, as "1000" for the normal one alone.
    std::string Shown() {
        // Digits follow the order of kBackgrounds, so "0010" means wheelBg alone.
        std::string shown;
        for (const char* name : kBackgrounds)
            shown += Root(UIWindowName::Bg)->FindChild(name)->ActiveSelf() ? '1' : '0';
        return shown;
    }
    static void Send(const funmsg::Payload& payload) {
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EnableBg, payload);
    }
};

TEST_F(BgWindowTest, EnableBgShowsExactlyTheNamedBackground) {
    ui().Show(UIWindowName::Bg, false);
    RunFor(0.1f);
    ASSERT_EQ(Shown(), "1000");
    struct Case {
        funmsg::Payload payload;
        const char* shown;
    };
    // Order matters, because a payload that is not accepted leaves the previous picture. "Normal"
    // expects "0100" from the "match" before it, 42 keeps "0001", and the last row keeps the
    // "1000" set by "normal". Moving a row changes what its neighbours must expect.
    const Case cases[] = {
        {std::string("match"), "0100"},
        {std::string("Normal"), "0100"},  // the payloads are exact
        {std::string("wheel"), "0010"},
        {std::string(""), "0010"},
        {std::string("superwheel"), "0001"},
        {std::string("superWheel"), "0001"},
        {42, "0001"},
        {std::string("normal"), "1000"},
        {"match", "1000"},  // a character pointer is not the message's text type
    };
    for (const auto& c : cases) {
        // Listeners run inside this call, so the result is read without stepping a frame.
        Send(c.payload);
        EXPECT_EQ(Shown(), std::string(c.shown)) << "after case leading to " << c.shown;
    }
    EXPECT_TRUE(log.Contains("Msg_EnableBg needs a text payload"));
    EXPECT_EQ(log.Count("Bus: a listener of \"Msg_EnableBg\" reads a payload of type std::"), 2u)
        << "the int and the character pointer, each once";

    ui().Close(UIWindowName::Bg, false);
    // "1000" was already showing, so a listener that was still registered would give "0010" here.
    Send(std::string("wheel"));
    EXPECT_EQ(Shown(), "1000") << "a closed background listens no more";
    EXPECT_EQ(UnsafeMsgCenter::Instance().ListenerCount(MessageDefine::Msg_EnableBg), 0u);
}

TEST_F(BgWindowTest, ScalerCoversTheScreenOnItsTestScreens) {
    struct Case {
        int width, height;
        float designWidth, designHeight;
        float scale;
    };
    // Worked through: 2340 / 1920 = 1.21875. In the second row 1080 x 2048 / 1920 = 1152, and 1536
    // / 1152 is about 1.333. In the fourth, 2340 / 2400 = 0.975 is raised to 1. In the last, 1000
    // x 720 / 1080 is about 666.7, and 1280 / 666.7 = 1.92.
    const Case cases[] = {
        {1080, 2340, 1080, 1920, 2340.0f / 1920.0f},                  // taller than 16:9: by height
        {1536, 2048, 1080, 1920, 1536.0f / (1080.0f * 2048 / 1920)},  // wider: by width
        {1080, 1920, 1080, 1920, 1},                                  // the design screen: factor 1
        {1080, 2340, 1080, 2400, 1},                                  // a factor below 1 keeps scale 1
        {720, 1280, 1000, 1000, 1280.0f / (1000.0f * 720 / 1080)},
    };
    for (const auto& c : cases) {
        // The size is set before the scaler exists, and the frame stepped below gives the scaler
        // its chance to run on it.
        ASSERT_TRUE(engine::Screen::SetSize(c.width, c.height));
        engine::RectTransform* rect = engine::RectTransform::CreateUiObject("bg");
        rect->SetSizeDelta({c.designWidth, c.designHeight});
        auto* scaler = rect->GetGameObject()->AddComponent<BgScaler>();
        Step();
        const engine::Vector3 scale = rect->GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-4f) << c.width << "x" << c.height;
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        // The ratio stays 16:9 even for the 1000 x 1000 picture, so it is not taken from the
        // picture's own size.
        EXPECT_NEAR(scaler->imgDpi, 16.0f / 9.0f, 1e-6f);
        engine::Destroy(rect->GetGameObject());
        Step();
    }

    // The background window's own backgrounds scale the same way.
    ASSERT_TRUE(engine::Screen::SetSize(1080, 2340));
    ui().Show(UIWindowName::Bg, false);
    Step();
    EXPECT_NEAR(Root(UIWindowName::Bg)->FindChild("normalBg")->GetTransform().LocalScale().x,
                2340.0f / 1920.0f, 1e-4f);
}

}  // namespace
