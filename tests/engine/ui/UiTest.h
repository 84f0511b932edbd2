/*
 * Gives UI tests a known starting state and short builders for canvases, rectangles and buttons.
 * The screen, the sprite table and the event system are global, so the fixture resets them around
 * the engine's own set-up and tear-down. A test makes a canvas first and hangs the other widgets
 * below the object it returns.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/SpriteTable.h"
#include "tests/support/EngineTest.h"

namespace ui_test {

// A fresh engine with the default 1080 x 1920 screen and no sprites or pointer state left by another test.
class UiTest : public testing_support::EngineTest {
protected:
    // The base set-up runs first; a derived fixture has to call this one before it builds objects.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Reset();
        engine::SpriteTable::Clear();
        engine::EventSystem::Instance().Reset();
    }
    // Pointer state isn't reset here; the next set-up does that.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
        engine::SpriteTable::Clear();
    }

    // Returns the object rather than the canvas component, since the builders below take a parent
    // object.
    static engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
        return root;
    }

    // A centred rectangle `size` big, moved by `position` from the parent's centre.
    static engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent,
                                           engine::Vector2 size, engine::Vector2 position = {}) {
        // The anchors keep their defaults. If a test later spreads them apart, the size delta is
        // added to the anchored span and is no longer the size itself.
        engine::RectTransform* rt = engine::RectTransform::CreateUiObject(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    // A button with its own image, so it takes touches.
    static engine::Button* MakeButton(const std::string& name, engine::GameObject* parent,
                                      engine::Vector2 size, engine::Vector2 position = {}) {
        engine::GameObject* object = MakeRect(name, parent, size, position)->GetGameObject();
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }
};

// Compares field by field within 0.001, so rounding in layout arithmetic doesn't fail a test;
// `what` names the case in the message.
inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace ui_test
