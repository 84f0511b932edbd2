/*
 * Checks how layout fields change a window's settings and what those settings lead to. The first
 * test applies JSON to a dialog component without any UI and compares the result with the
 * constructor's values. The second starts the real UI, shows windows one after another and looks
 * at the parent each was attached to and at the dimming mask.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIMaskManager.h"
#include "src/shell/windows/UIRoot.h"
#include "src/shell/windows/WindowTemplate.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"

using game::CacheImportance;
using game::UIWindowLayer;
using game::UIWindowName;
using game::WindowSettings;

namespace {

class WindowSettingsTest : public testing_support::GameTest {};

// Exact comparison of the stay times is fine here, because 30 and 4.5 have exact float values.
bool Same(const WindowSettings& a, const WindowSettings& b) {
    return a.layer == b.layer && a.cacheLevel == b.cacheLevel && a.stayTime == b.stayTime &&
           a.hidePrevious == b.hidePrevious;
}

TEST_F(WindowSettingsTest, LayoutFieldsOverrideTheConstructorAndBadOnesChangeNothing) {
    const WindowSettings pop{UIWindowLayer::Pop, CacheImportance::Normal, 30, false};  // the dialog's own
    struct Case {
        const char* fields;
        bool accepted;
        WindowSettings expected;
    };
    // A field that is left out keeps the constructor's value. One bad field rejects the whole set:
    // with "Top" and a stayTime of -1 the valid layer is not applied either, and the window stays
    // at Pop.
    const Case cases[] = {
        {R"({})", true, pop},
        {R"({"windowLayer": "Top", "cacheLevel": "Custom", "stayTime": 4.5, "hidePrevious": true})", true,
         {UIWindowLayer::Top, CacheImportance::Custom, 4.5f, true}},
        {R"({"cacheLevel": "VeryLong"})", true, {UIWindowLayer::Pop, CacheImportance::VeryLong, 30, false}},
        {R"({"windowLayer": "Sideways"})", false, pop},
        {R"({"windowLayer": "Top", "stayTime": -1})", false, pop},
        {R"({"hidePrevious": "yes"})", false, pop},
        {R"({"cacheLevel": 2})", false, pop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A new dialog for each case, so a field accepted earlier cannot pass for the result of
        // this one.
        auto* window = engine::GameObject::Create("dialog")->AddComponent<game::TipsDoubleButtonWindow>();
        std::string error;
        EXPECT_EQ(game::ReadWindowSettings(*window, nlohmann::json::parse(c.fields), error), c.accepted);
        // The error text must be filled exactly when the fields are refused.
        EXPECT_EQ(error.empty(), c.accepted) << error;
        EXPECT_TRUE(Same(window->Settings(), c.expected));
    }
}

// This game's windows that carry their settings in their layouts, and where they are attached.
TEST_F(WindowSettingsTest, WindowsAttachUnderTheLayerTheirLayoutNames) {
    game::UIRoot::Create();
    game::UIManager& ui = *game::UIManager::Instance();
    ASSERT_TRUE(ui.PathTableValid());
    struct Case {
        UIWindowName name;
        const char* root;
        bool mask;
    };
    // The mask goes with the layer: expected for the three pop windows, absent for the two normal
    // ones.
    const Case cases[] = {{UIWindowName::CashNotEnough, "pop", true},
                          {UIWindowName::BuyAim, "pop", true},
                          {UIWindowName::LevelInfo, "pop", true},
                          {UIWindowName::SingleLose, "normal", false},
                          {UIWindowName::SingleGame, "normal", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(game::ToString(c.name));
        ui.Show(c.name);
        // A window may need several frames to show, so the test waits for the state instead of a
        // fixed number of steps.
        ASSERT_TRUE(testing_support::FrameDriver::RunUntil([&] { return ui.IsWindowInShowing(c.name); }, 30));
        game::BaseWindow* window = ui.GetWindow(c.name);
        engine::Transform* parent = window->GetTransform().Parent();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->GetGameObject()->Name(), c.root);
        EXPECT_EQ(game::UIMaskManager::Instance()->MaskActive(), c.mask) << "the dimming mask under a pop window";
        // Closes the window and lets two frames pass, so that a pop window and its mask do not
        // carry over into the next case.
        ui.CloseAllWindow(false, true);
        testing_support::FrameDriver::Step(2);
    }
}

}  // namespace
