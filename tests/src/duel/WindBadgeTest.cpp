/*
 * Builds each shooting HUD on a canvas for several screen shapes, plays its wind badge until the
 * badge reports its end, and measures where the parts came to rest. Small adapter functions give
 * the two badge classes one common signature, so a table of layouts can drive them in the same
 * loop. Within a pass the order is fixed: set the screen size, build the HUD, step a frame, run
 * the badge to its callback, measure, destroy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/career/GuideWindow.h"
#include "src/career/WindDisplay.h"
#include "src/duel/battle/hud/DuelWindPanel.h"
#include "src/hunting/HuntingGameWindow.h"
#include "src/shell/screen/ResolutionAdjuster.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"

namespace {

using testing_support::FrameDriver;

// The wind badge of every shooting HUD, run by its own motion to where it stays for the shot, on a 9:16
// phone, a tall 9:19.5 phone and a 3:4 tablet: the badge lies inside the screen and its direction arrow
// clear of its texts, whichever side the wind blows from.
class WindBadgeTest : public testing_support::GameTest {
protected:
    // The HUD's layout under a canvas fitted as the UI root fits it.
    engine::GameObject* Hud(const std::string& prefab) {
        // The scaler and the adjuster are attached before the HUD is instantiated under the
        // canvas, so the layout starts out below a parent that already has its fitting parts.
        engine::GameObject* canvas = engine::GameObject::Create("canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        canvas->AddComponent<game::ResolutionAdjuster>();
        auto templ = engine::Resources::Load<engine::Template>(prefab);
        // The caller asserts on the result, so a layout that fails to load stops the test there
        // and is not measured.
        if (!templ) return nullptr;
        return templ->Instantiate(canvas);
    }
    // Gives the part's rectangle in screen pixels. A part that is not found gives an empty
    // rectangle, which has no area to overlap another.
    static engine::Rect On(engine::GameObject* root, const std::string& path) {
        engine::GameObject* part = root->FindChild(path);
        const engine::RectTransform* rect = part ? engine::RectTransform::Of(part) : nullptr;
        return rect ? rect->GetScreenRect() : engine::Rect{};
    }
    // Rectangles count as meeting when they share more than half a pixel in both directions. An
    // overlap 0.4 wide and 30 high is taken as rounding and does not count.
    static bool Meet(const engine::Rect& a, const engine::Rect& b) {
        const engine::Rect both = engine::Rect::Intersect(a, b);
        return both.width > 0.5f && both.height > 0.5f;
    }
};

TEST_F(WindBadgeTest, TheBadgeEndsInsideTheScreenWithItsArrowBesideItsTexts) {
    // Holds one badge of either kind, so all adapters can take the same argument; a run uses the
    // one it needs and leaves the other unbound.
    struct Badges {
        game::WindDisplay display;
        game::DuelWindPanel panel;
    };
    using Run = std::function<void(Badges&, engine::GameObject& hud, int windDir, std::function<void()> over)>;
    const auto career = [](Badges& b, engine::GameObject& hud, int windDir, std::function<void()> over) {
        game::WindDisplay& wind = b.display;
        wind.Bind(hud);
        wind.Show(*engine::RectTransform::Of(&hud), 2.5f, windDir, 20, std::move(over));
    };
    // The guide gives Bind its own corner and arrow height, and passes 0 where the other adapters
    // pass 20.
    const auto guide = [](Badges& b, engine::GameObject& hud, int windDir, std::function<void()> over) {
        game::WindDisplay& wind = b.display;
        wind.Bind(hud, {game::GuideWindow::kWindCorner, game::GuideWindow::kWindArrowY});
        wind.Show(*engine::RectTransform::Of(&hud), 2.5f, windDir, 0, std::move(over));
    };
    const auto duel = [](Badges& b, engine::GameObject& hud, int windDir, std::function<void()> over) {
        game::DuelWindPanel& wind = b.panel;
        wind.Bind(hud);
        wind.Show(*engine::RectTransform::Of(&hud), true, 2.5f, windDir, 20, std::move(over));
    };
    const auto hunting = [](Badges& b, engine::GameObject& hud, int windDir, std::function<void()> over) {
        game::DuelWindPanel& wind = b.panel;
        wind.Bind(hud);
        wind.ShowInCorner(*engine::RectTransform::Of(&hud), game::HuntingGameWindow::kWindCorner, 2.5f, windDir,
                          20, std::move(over));
    };
    const struct {
        const char* prefab;
        Run run;
    } huds[] = {{"prefab/ui/SingleGame", career},   {"prefab/ui/Guide", guide},
                {"prefab/ui/OneVsOneGame", duel},   {"prefab/ui/ChallengeGame", duel},
                {"prefab/ui/WifiGame", duel},       {"prefab/ui/HuntingGame", hunting}};
    const struct {
        int width, height;
    } shapes[] = {{540, 960}, {1242, 2688}, {1536, 2048}};
    for (const auto& shape : shapes) {
        for (const auto& hud : huds) {
            // 1 means wind from the left and 0 wind from the right, as the trace text below spells
            // out.
            for (int windDir : {1, 0}) {
                SCOPED_TRACE(std::string(hud.prefab) + " at " + std::to_string(shape.width) + "x" +
                             std::to_string(shape.height) + (windDir == 1 ? ", from the left" : ", from the right"));
                // The size comes before the HUD is built, because the canvas scales with the
                // screen; the frame stepped afterwards gives the fitting a chance to run before
                // the badge moves.
                engine::Screen::SetSize(shape.width, shape.height);
                engine::GameObject* root = Hud(hud.prefab);
                ASSERT_NE(root, nullptr);
                FrameDriver::Step(1);
                bool over = false;
                // Declared after the flag its callback writes to, so it is destroyed first and the
                // callback cannot outlive the flag.
                Badges badges;
                hud.run(badges, *root, windDir, [&over] { over = true; });
                // The limit of 600 turns a badge that never reports its end into a failure instead
                // of an endless loop.
                ASSERT_TRUE(FrameDriver::RunUntil([&over] { return over; }, 600));
                FrameDriver::Step(1);
                const engine::Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
                const engine::Rect box = On(root, "windAnimObj");
                // Half a pixel of slack on each side absorbs rounding: on the 1242 wide screen the
                // right edge may reach 1242.5.
                EXPECT_GE(box.x, -0.5f);
                EXPECT_GE(box.y, -0.5f);
                EXPECT_LE(box.XMax(), screen.XMax() + 0.5f);
                EXPECT_LE(box.YMax(), screen.YMax() + 0.5f);
                const engine::Rect arrow = On(root, "windAnimObj/windAnimArrowTrans");
                EXPECT_FALSE(Meet(arrow, On(root, "windAnimObj/windText"))) << "the arrow lies on the wind";
                // Not every layout needs to have this text, so it is looked for before it is
                // compared with the arrow.
                if (root->FindChild("windAnimObj/windLose")) {
                    EXPECT_FALSE(Meet(arrow, On(root, "windAnimObj/windLose"))) << "the arrow lies on the loss";
                }
                // The canvas is the parent of the HUD root, so destroying it removes the whole
                // tree. The extra frame lets that finish before the next layout is built.
                engine::Destroy(root->Parent());
                FrameDriver::Step(1);
            }
        }
    }
}

}  // namespace
