/*
 * Finds UI objects by path under a root and plays taps and drags on them by feeding pointer events
 * to engine::Input and stepping frames. Click and Drag first resolve their target through Locate,
 * then aim at its screen centre; ReadText only looks up and sends no input. Problems come back as
 * gtest assertion results, except in ReadText, which records the failure itself.
 */
#include "tests/support/UiDriver.h"

#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiProbe.h"
#include "tests/support/FrameDriver.h"

namespace testing_support {

using engine::GameObject;
using engine::Vector2;

namespace {

::testing::AssertionResult Locate(GameObject* root, std::string_view path, GameObject*& found) {
    // The null check must come first, since the later checks dereference `found`.
    found = UiDriver::Find(root, path);
    if (!found) return ::testing::AssertionFailure() << "no object at '" << path << "'";
    if (!found->ActiveInHierarchy()) return ::testing::AssertionFailure() << "'" << path << "' is inactive";
    if (!engine::RectTransform::Of(found)) {
        return ::testing::AssertionFailure() << "'" << path << "' has no RectTransform";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

GameObject* UiDriver::Find(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    return path.empty() ? root : root->FindChild(path);
}

Vector2 UiDriver::ScreenCentre(const GameObject& object) { return engine::UiProbe::ScreenCentre(object); }

::testing::AssertionResult UiDriver::Click(GameObject* root, std::string_view path) {
    GameObject* target = nullptr;
    // A target that Locate rejects ends the click here, before any touch is sent.
    if (auto located = Locate(root, path, target); !located) return located;
    const Vector2 at = ScreenCentre(*target);
    // Judged before the tap, which may destroy both (a button that closes its window).
    bool nothing = false;
    // The name is held as a string, so the message below can use it even if the tap destroys the
    // object.
    const std::string frontName = engine::UiProbe::InFrontOf(*target, at, nothing);
    TapAt(at);
    if (nothing)
        return ::testing::AssertionFailure() << "nothing takes touches at the centre of '" << path << "'";
    if (!frontName.empty())
        return ::testing::AssertionFailure() << "'" << frontName << "' is in front of '" << path << "'";
    return ::testing::AssertionSuccess();
}

void UiDriver::TapAt(Vector2 screen) {
    // Press and release are both fed before the single step, so a tap takes one frame.
    engine::Input::PointerDown(screen);
    engine::Input::PointerUp(screen);
    FrameDriver::Step(1);
}

std::string UiDriver::ReadText(GameObject* root, std::string_view path) {
    GameObject* object = Find(root, path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        // ADD_FAILURE lets the test run on, so a value must still be returned.
        ADD_FAILURE() << "no Text at '" << path << "'";
        return "";
    }
    return text->GetText();
}

::testing::AssertionResult UiDriver::Drag(GameObject* root, std::string_view path, Vector2 screenDelta,
                                          int frames) {
    GameObject* target = nullptr;
    if (auto located = Locate(root, path, target); !located) return located;
    // With zero frames the loop would send no move between press and release.
    if (frames < 1) frames = 1;
    const Vector2 start = ScreenCentre(*target);
    engine::Input::PointerDown(start);
    FrameDriver::Step(1);
    for (int i = 1; i <= frames; ++i) {
        // Each position is computed from `start`, so rounding does not build up: 60 pixels in 6
        // frames gives offsets 10, 20, up to 60, where the release follows.
        engine::Input::PointerMove(start +
                                   screenDelta * (static_cast<float>(i) / static_cast<float>(frames)));
        FrameDriver::Step(1);
    }
    engine::Input::PointerUp(start + screenDelta);
    FrameDriver::Step(1);
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
