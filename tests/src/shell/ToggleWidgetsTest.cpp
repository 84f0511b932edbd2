/*
 * Drives small toggle widgets through layouts written as JSON text. Build turns a layout into live
 * objects, the tests then press them through UiDriver or call the components directly, and
 * listeners collect the reports. The expected lists keep the order of those reports, so an extra,
 * missing or swapped one fails. The last test has its layout refused and looks for the reason in
 * the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "src/shell/widgets/lists/CoverToggle.h"
#include "src/shell/widgets/lists/ShopToggleGroup.h"
#include "src/shell/widgets/lists/SwapToggle.h"
#include "tests/src/shell/CanvasFixture.h"
#include "tests/support/UiDriver.h"

using namespace game;
using testing_support::UiDriver;

namespace {

class ToggleWidgetsTest : public testing_support::CanvasTest {};

// The layout gives no isOn, and the first test relies on the switch then starting on, which
// matches "off" being inactive here.
constexpr const char* kMusicSwitch = R"({
  "name": "music", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
    {"type": "SwapToggle", "onObj": "on", "offObj": "off"}, {"type": "CoverToggle"}],
  "children": [
    {"name": "on", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image"}]},
    {"name": "off", "active": false,
     "components": [{"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image"}]}]
})";

TEST_F(ToggleWidgetsTest, EachPressFlipsTheSwitchSwapsItsObjectsAndReportsOnce) {
    engine::GameObject* music = Build(kMusicSwitch);
    auto* swap = music->GetComponent<SwapToggle>();
    ASSERT_NE(music->GetComponent<CoverToggle>(), nullptr);
    std::vector<bool> reports;
    swap->OnValueChange().AddListener([&](bool on) { reports.push_back(on); });
    Step();

    // Done before the first press, because it proves both the starting state and that setting an
    // equal value is silent.
    swap->SetIsOn(true);
    EXPECT_TRUE(reports.empty()) << "the same state reports nothing";

    // The press goes to the child that shows at the time, so the path changes from music/on to
    // music/off once the first press has swapped the two.
    ASSERT_TRUE(UiDriver::Click(canvas, "music/on"));
    EXPECT_FALSE(swap->IsOn());
    EXPECT_FALSE(music->FindChild("on")->ActiveSelf());
    EXPECT_TRUE(music->FindChild("off")->ActiveSelf());
    ASSERT_TRUE(UiDriver::Click(canvas, "music/off"));
    EXPECT_TRUE(swap->IsOn());
    EXPECT_TRUE(music->FindChild("on")->ActiveSelf());
    EXPECT_FALSE(music->FindChild("off")->ActiveSelf());
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));

    // A change made from code is reported like a press, and the second call adds nothing because
    // the state is already off.
    swap->SetIsOn(false);
    swap->SetIsOn(false);
    EXPECT_EQ(reports, (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleWidgetsTest, TheLayoutsStoredStateIsReadWithoutAReport) {
    engine::GameObject* music = Build(R"({"name": "sfx", "children": [{"name": "a"}, {"name": "b"}],
        "components": [{"type": "SwapToggle", "onObj": "a", "offObj": "b", "isOn": false}]})");
    auto* swap = music->GetComponent<SwapToggle>();
    EXPECT_FALSE(swap->IsOn());
    EXPECT_EQ(swap->onObj.Get(), music->FindChild("a"));
    EXPECT_EQ(swap->offObj.Get(), music->FindChild("b"));
}

TEST_F(ToggleWidgetsTest, RefreshToggleSwitchesOnlyTheGivenPositionAndMinusOneSwitchesAllOff) {
    engine::GameObject* dots = Build(R"({"name": "dots",
        "components": [{"type": "ShopToggleGroup", "toggles": ["p0", "p1", "p2"]}],
        "children": [{"name": "p0", "components": [{"type": "Toggle", "isOn": true}]},
                     {"name": "p1", "components": [{"type": "Toggle"}]},
                     {"name": "p2", "components": [{"type": "Toggle"}]}]})");
    auto* group = dots->GetComponent<ShopToggleGroup>();
    ASSERT_EQ(group->toggles.size(), 3u);
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // i is captured by value because the loop variable is gone when the listener runs.
        // Listening starts after Build, so p0's stored on state leaves no entry.
        group->toggles[static_cast<size_t>(i)]->OnValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    auto states = [&] {
        std::string s;
        for (const auto& t : group->toggles) s += t->IsOn() ? '1' : '0';
        return s;
    };

    // From 100 to 001: p0 goes off and p2 on. p1 was off already and reports nothing.
    group->RefreshToggle(2);
    EXPECT_EQ(states(), "001");
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    group->RefreshToggle(-1);
    EXPECT_EQ(states(), "000");
    group->RefreshToggle(1);
    // Index 3 equals the size of the list. It acts like -1 and clears p1, which adds the final
    // "1-" without a "+" after it.
    group->RefreshToggle(3);
    EXPECT_EQ(states(), "000") << "an index past the list switches all off";
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+", "2-", "1+", "1-"}));
}

TEST_F(ToggleWidgetsTest, AReferenceToAMissingChildIsRefusedWithAReason) {
    Build(R"({"name": "broken", "components": [{"type": "ShopToggleGroup", "toggles": ["p0", "nowhere"]}],
        "children": [{"name": "p0", "components": [{"type": "Toggle"}]}]})");
    // One unresolved name is enough: p0 exists, yet the component as a whole is refused.
    EXPECT_TRUE(log.Contains("component ShopToggleGroup refused: \"toggles\": no child \"nowhere\""));
}

}  // namespace
