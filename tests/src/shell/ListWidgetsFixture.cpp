/*
 * Sets up the ground the list widget tests share, clearing screen and pointer state before the
 * canvas is made, and supplies helpers that build rectangles directly or through templates.
 */
#include "tests/src/shell/ListWidgetsFixture.h"

#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace list_widgets_test {

void ListWidgetsTest::SetUp() {
    GameTest::SetUp();
    engine::Screen::Reset();
    engine::EventSystem::Instance().Reset();
    canvas = engine::GameObject::Create("ui");
    canvas->AddComponent<engine::Canvas>();
}

engine::RectTransform* ListWidgetsTest::MakeRect(const std::string& name, engine::GameObject* parent,
                                                 engine::Vector2 size, engine::Vector2 anchor) {
    engine::RectTransform* rect = engine::RectTransform::CreateUiObject(name, parent);
    // With both anchors on one point the size delta is the size itself. The pivot on the same
    // point makes position {0, 0} line up with the parent: for {0.5, 1} the top edges meet.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    return rect;
}

void ListWidgetsTest::RegisterRectTemplate(const std::string& path, engine::Vector2 size, bool touchable) {
    // Captures by value, because the builder can run after this call has returned.
    engine::Resources::RegisterTemplate(path, "cell", [size, touchable](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        if (touchable) root.AddComponent<engine::Image>();
    });
}

}  // namespace list_widgets_test
