#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace testing_support {

// Works the UI as a player would, through the real input routing: touches are fed to engine::Input at a
// widget's screen centre and a frame is stepped so the EventSystem routes them.
class UiDriver {
public:
    // The object at `path` ("a/b/c") under `root`; an empty path is the root itself.
    static engine::GameObject* Find(engine::GameObject* root, std::string_view path);
    // Centre of the object's rectangle in screen pixels.
    static engine::Vector2 ScreenCentre(const engine::GameObject& object);

    // Taps the widget at `path` and steps one frame. Fails (after tapping anyway) when the widget is missing,
    // inactive, or something else is front-most at its centre.
    static ::testing::AssertionResult Click(engine::GameObject* root, std::string_view path);
    // Taps a screen position and steps one frame.
    static void TapAt(engine::Vector2 screen);
    // The text of the Text component at `path`; a test failure and "" when there is none.
    static std::string ReadText(engine::GameObject* root, std::string_view path);
    // Presses at the centre of the object at `path`, moves by `screenDelta` pixels in `frames` equal steps
    // (one frame each), releases and steps one more frame.
    static ::testing::AssertionResult Drag(engine::GameObject* root, std::string_view path,
                                           engine::Vector2 screenDelta, int frames = 6);
};

}  // namespace testing_support
