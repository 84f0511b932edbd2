#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameTest.h"

namespace list_widgets_test {

// A fresh game on the default 1080 x 1920 screen with no pointer state left over, and one root canvas.
class ListWidgetsTest : public testing_support::GameTest {
protected:
    void SetUp() override;

    // A rectangle `size` big under `parent`, anchored and pivoted at `anchor` of the parent.
    static engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent,
                                           engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
    // Registers a template whose root is a plain rectangle `size` big, with an image when `touchable`.
    static void RegisterRectTemplate(const std::string& path, engine::Vector2 size, bool touchable = false);

    engine::GameObject* canvas = nullptr;
};

}  // namespace list_widgets_test
