/*
 * Checks how the game fits its 1080 x 1920 design to other screens: the start-up resolution
 * change, the CanvasScreenAutoFix component, the ResolutionAdjuster and the UI root. The first two
 * change the screen resolution itself, while the adjuster and the UI root set how the canvas
 * scales. CanvasScreenAutoFix does both: it lowers the resolution when it is created and then sets
 * the scale factor each frame. Most tests walk a table, setting the screen size anew for each row
 * because the row before may have changed it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "src/shell/screen/CanvasScreenAutoFix.h"
#include "src/shell/screen/ResolutionAdjuster.h"
#include "src/shell/screen/ScreenFitting.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/support/GameTest.h"

using engine::Screen;
using game::CanvasScreenAutoFix;
using game::ScreenFitting;

namespace {

struct Size {
    int width;
    int height;
};

class ScreenFittingTest : public testing_support::GameTest {
protected:
    // A canvas object built from data, as scenes carry it.
    CanvasScreenAutoFix* MakeAutoFix(const std::string& fields = "") {
        // The extra fields are pasted into the component's JSON object right after its type, so a
        // non-empty text must begin with a comma. The component does its work during Instantiate,
        // so callers can read the new screen size without a step.
        std::string error;
        auto templ = engine::Prefab::Parse(R"({"name": "canvas", "components": [{"type": "CanvasScaler"},
            {"type": "CanvasScreenAutoFix")" + fields +
                                               "}]}",
                                           error);
        EXPECT_TRUE(templ) << error;
        // An ASSERT cannot be used in a function that returns a value, so a failed parse is
        // reported above and answered with null, which callers have to test.
        if (!templ) return nullptr;
        return templ->Instantiate()->GetComponent<CanvasScreenAutoFix>();
    }
    static std::string ScreenText() {
        return std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height());
    }
};

TEST_F(ScreenFittingTest, StartUpFittingOnAndroid) {
    struct Case {
        Size screen;
        Size applied;  // equal to the screen when nothing changes
    };
    // Screens wider than 1080 are scaled down in proportion, with one pixel added to the width:
    // 1440 x 3120 brought to 1080 wide is 2340 high, and 1081 x 2340 is expected. Squarer screens
    // are brought to 1920 high instead: 2048 to 1920 takes 1536 to 1440, so 1441. Widths of 1080
    // and below stay as they are.
    const std::vector<Case> cases = {
        {{1440, 3120}, {1081, 2340}}, {{1440, 2560}, {1081, 1920}}, {{1440, 2960}, {1081, 2220}},
        {{1536, 2048}, {1441, 1920}}, {{1600, 2560}, {1201, 1920}}, {{1080, 2340}, {1080, 2340}},
        {{1080, 1920}, {1080, 1920}}, {{720, 1280}, {720, 1280}},
    };
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    for (const Case& c : cases) {
        Screen::SetSize(c.screen.width, c.screen.height);
        const bool changed = c.applied.width != c.screen.width || c.applied.height != c.screen.height;
        // The return value tells whether a new resolution was set, so it must be false for the
        // last three rows.
        EXPECT_EQ(ScreenFitting::SetDesignContentScale(), changed)
            << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(ScreenText(), std::to_string(c.applied.width) + "x" + std::to_string(c.applied.height));
        EXPECT_TRUE(Screen::FullScreen());
    }
}

TEST_F(ScreenFittingTest, StartUpFittingLeavesOtherPlatformsAlone) {
    for (auto platform : {engine::RuntimePlatform::IPhone, engine::RuntimePlatform::Other}) {
        engine::Application::SetPlatform(platform);
        // Windowed mode is set on purpose, so a call that set the resolution to full screen would
        // show even if the size came out the same.
        Screen::SetResolution(1440, 2560, false);
        EXPECT_FALSE(ScreenFitting::SetDesignContentScale());
        EXPECT_EQ(ScreenText(), "1440x2560");
        EXPECT_FALSE(Screen::FullScreen());
    }
    // The calculation itself does not look at the platform; that test sits in
    // SetDesignContentScale. A width of zero has no ratio and gives no result.
    EXPECT_EQ(ScreenFitting::DesignContentScaleFor(1440, 2560), (ScreenFitting::Resolution{1081, 1920}));
    EXPECT_EQ(ScreenFitting::DesignContentScaleFor(0, 2560), std::nullopt);
}

TEST_F(ScreenFittingTest, CanvasComponentLowersTheResolutionTowards640x960) {
    struct Case {
        Size screen;
        Size applied;
        Size stored;  // scaleWidth x scaleHeight afterwards
    };
    // A shape narrower than 640:960 is held at 640 wide and its height is cut to a whole number:
    // 640 x 1920 / 1080 = 1137.8 gives 1137. A wider shape is held at 960 high: 960 x 1536 / 2048
    // = 720.
    const std::vector<Case> cases = {
        {{1440, 3120}, {640, 1386}, {640, 1386}},
        {{1536, 2048}, {720, 960}, {720, 960}},
        {{1080, 1920}, {640, 1137}, {640, 1137}},
        {{1081, 1920}, {640, 1136}, {640, 1136}},  // floor(640 / r) may be odd only in height
        {{1125, 2436}, {640, 1385}, {640, 1385}},
        {{640, 960}, {640, 960}, {0, 0}},  // not wider than the target: nothing stored or set
        {{600, 900}, {600, 900}, {0, 0}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.screen.width, c.screen.height);
        CanvasScreenAutoFix* fix = MakeAutoFix();
        ASSERT_NE(fix, nullptr);
        const std::string label = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
        EXPECT_EQ(ScreenText(), std::to_string(c.applied.width) + "x" + std::to_string(c.applied.height))
            << label;
        EXPECT_EQ(fix->scaleWidth, c.stored.width) << label;
        EXPECT_EQ(fix->scaleHeight, c.stored.height) << label;
    }
    EXPECT_TRUE(log.Contains("CanvasScreenAutoFix: screen 1080 x 1920, scaleWidth 640, scaleHeight 1137"));
}

TEST_F(ScreenFittingTest, SceneSetSizeHasAnOddWidthRaised) {
    struct Case {
        const char* fields;
        Size applied;
    };
    // A usable pair is applied with an odd width raised by one: 721 becomes 722 and 1 becomes 2,
    // while the height may stay odd. A pair with a zero or negative side leaves the screen at 1080
    // x 1920. It does not count as unset, which would have lowered the screen to 640 x 1137.
    for (const Case& c : std::vector<Case>{{R"(, "scaleWidth": 721, "scaleHeight": 1280)", {722, 1280}},
                                           {R"(, "scaleWidth": 720, "scaleHeight": 1280)", {720, 1280}},
                                           {R"(, "scaleWidth": 1, "scaleHeight": 1)", {2, 1}},
                                           {R"(, "scaleWidth": 721, "scaleHeight": 0)", {1080, 1920}},
                                           {R"(, "scaleWidth": -3, "scaleHeight": 1280)", {1080, 1920}}}) {
        Screen::SetSize(1080, 1920);
        CanvasScreenAutoFix* fix = MakeAutoFix(c.fields);
        ASSERT_NE(fix, nullptr);
        EXPECT_EQ(ScreenText(), std::to_string(c.applied.width) + "x" + std::to_string(c.applied.height))
            << c.fields;
    }
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(MakeAutoFix(R"(, "scaleWidth": 721, "scaleHeight": 1280)")->scaleWidth, 722)
        << "the raised width is kept";
}

TEST_F(ScreenFittingTest, ScaleFactorFollowsTheScreenEveryFrame) {
    Screen::SetSize(1536, 2048);
    CanvasScreenAutoFix* fix = MakeAutoFix();  // sets 720 x 960
    auto* scaler = fix->GetGameObject()->GetComponent<engine::CanvasScaler>();
    // The mode is changed behind the component's back to show that its per-frame work puts
    // ConstantPixelSize back.
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    Step();
    EXPECT_FLOAT_EQ(fix->scaleRatio, 0.5f) << "the smaller of 720 / 1080 and 960 / 1920";
    EXPECT_EQ(scaler->Mode(), engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(scaler->ConstantScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(fix->currentWidth, 720);
    EXPECT_FLOAT_EQ(fix->currentHeight, 960);

    // Only the factor follows a later change of size; the resolution is not lowered again. Here
    // 1920 / 1080 is 1.78 and 1080 / 1920 is 0.5625, and the smaller is taken.
    Screen::SetSize(1920, 1080);  // rotated
    Step();
    EXPECT_FLOAT_EQ(scaler->ConstantScaleFactor(), 1080.0f / 1920.0f);
    EXPECT_FLOAT_EQ(fix->currentWidth, 1920);

    // Both ratios are 2, so the factor is not capped at 1.
    Screen::SetSize(2160, 3840);
    Step();
    EXPECT_FLOAT_EQ(fix->scaleRatio, 2.0f);

    Screen::SetSize(1080, 1920);
    Step();
    EXPECT_FLOAT_EQ(fix->scaleRatio, 1.0f);

    // The mode is read before another frame runs, because the per-frame work seen above switches
    // it.
    fix->MatchScreenHeight();
    EXPECT_EQ(scaler->Mode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1.0f);
    EXPECT_EQ(scaler->ReferenceResolution(), (engine::Vector2{1080, 1920}));
}

TEST_F(ScreenFittingTest, CanvasComponentWithoutAScalerOnlyLogs) {
    Screen::SetSize(1536, 2048);
    // Without a scaler the component logs an error but still lowers the resolution and computes
    // its ratio. MatchScreenHeight at the end has nothing to set and simply has to return.
    auto* fix = engine::GameObject::Create("bare")->AddComponent<CanvasScreenAutoFix>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "needs a CanvasScaler"));
    EXPECT_EQ(ScreenText(), "720x960");
    Step();
    EXPECT_FLOAT_EQ(fix->scaleRatio, 0.5f);
    fix->MatchScreenHeight();
}

TEST_F(ScreenFittingTest, ResolutionAdjusterFollowsWidthOnTallScreens) {
    struct Case {
        Size screen;
        float match;
    };
    // The dividing shape is 1080:1920, and the exact ratio belongs to the width side: 1440 / 2560
    // is 0.5625 and gives 0, while 1081 / 1920 is 0.563 and gives 1.
    for (const Case& c : std::vector<Case>{{{1125, 2436}, 0},
                                           {{1080, 1920}, 0},
                                           {{1440, 2560}, 0},
                                           {{1081, 1920}, 1},
                                           {{1536, 2048}, 1},
                                           {{1920, 1080}, 1}}) {
        Screen::SetSize(c.screen.width, c.screen.height);
        auto* canvas = engine::GameObject::Create("canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        // Starting from 0.5 makes sure that both expected values, 0 and 1, were written by the
        // adjuster.
        scaler->SetMatchWidthOrHeight(0.5f);
        canvas->AddComponent<game::ResolutionAdjuster>();
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.screen.width << "x" << c.screen.height;
    }
    engine::GameObject::Create("bare")->AddComponent<game::ResolutionAdjuster>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ResolutionAdjuster on bare needs a CanvasScaler"));
}

// The UI root fits the design's width into a tall phone's and its height into a tablet's, so no window is
// cut at the sides.
TEST_F(ScreenFittingTest, UiRootFitsTheDesignOnEveryShape) {
    struct Case {
        Size screen;
        float factor;  // screen pixels per design unit
    };
    // The factor is the smaller of the two ratios: 1242 / 1080 = 1.15 against 2688 / 1920 = 1.4 on
    // the phone, and 2048 / 1920 = 1.07 against 1536 / 1080 = 1.42 on the tablet.
    for (const Case& c : std::vector<Case>{{{1242, 2688}, 1242.0f / 1080}, {{540, 960}, 0.5f},
                                           {{1536, 2048}, 2048.0f / 1920}}) {
        Screen::SetSize(c.screen.width, c.screen.height);
        engine::GameObject* root = game::UIRoot::Create();
        Step();
        EXPECT_NEAR(root->GetComponent<engine::Canvas>()->ScaleFactor(), c.factor, 1e-4f)
            << c.screen.width << "x" << c.screen.height;
        // The old root is gone before the next row creates its own.
        engine::Destroy(root);
        Step();
    }
}

}  // namespace
