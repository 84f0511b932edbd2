/*
 * Places a description bubble beside a world point and pulls it back when it would cross the edge
 * of the screen. Awake finds the parts, then Init reparents the tip, sets the text, settles the
 * layout and positions the bubble, with KeepOnScreen correcting the result last. The order matters
 * because each step measures what the one before it settled. A tap on the background ends the tip.
 */
#include "src/shop/equipment/TipsEquipDscWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void TipsEquipDscWindow::Awake() {
    engine::GameObject& root = *GetGameObject();
    tips = engine::Handle<engine::RectTransform>(TemplatePart<engine::RectTransform>(root, "tips"));
    desc = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "tips/desc"));
    BindPartButton(root, "bg", [this] { OnClickBg(); });
}

void TipsEquipDscWindow::Init(const std::string& text, engine::Vector3 pos) {
    UIManager* ui = UIManager::Instance();
    engine::GameObject* top = ui && ui->UIRoot() ? ui->UIRoot()->FindChild("top") : nullptr;
    if (top) {
        GetGameObject()->SetParent(top, false);
    } else {
        engine::Log::Error(
            "TipsEquipDscWindow: no \"top\" layer under the UI root; the tip stays where it is");
    }
    if (engine::Text* d = desc.Get()) d->SetText(text);
    engine::RectTransform* bubble = tips.Get();
    if (!bubble) return;
    // The tip's rectangles take their places under "top" first, so the world point lands where asked.
    engine::Canvas::ForceUpdateCanvases();
    // The offset is added in local space, so the parent's scale applies to it: at a scale of 0.5
    // the 74 units become 37 in the world.
    engine::Transform& t = bubble->GetTransform();
    t.SetPosition(pos);
    t.SetLocalPosition(t.LocalPosition() + kOffset);
    KeepOnScreen(*bubble);
}

// A button near an edge would put the bubble past it: the bubble moves back just inside the tip's
// full-screen rectangle.
void TipsEquipDscWindow::KeepOnScreen(engine::RectTransform& bubble) {
    const engine::RectTransform* area = engine::RectTransform::Of(GetGameObject());
    const engine::RectTransform* parent = bubble.ParentRect();
    if (!area || !parent) return;
    const engine::Rect inside = area->GetWorldRect();
    const engine::Rect r = bubble.GetWorldRect();
    // Signed move along one axis: a span of 950 to 1050 in an area of 0 to 1000 gives -50, and -20
    // to 80 gives 20. The high edge is tested first, so a bubble too large for the area lines up
    // with that edge.
    auto back = [](float lo, float hi, float min, float max) {
        if (hi > max) return max - hi;
        if (lo < min) return min - lo;
        return 0.0f;
    };
    const engine::Vector2 shift{back(r.x, r.XMax(), inside.x, inside.XMax()),
                                back(r.y, r.YMax(), inside.y, inside.YMax())};
    // The shift is in world units and the anchored position in the parent's, hence the division:
    // -50 at a scale of 0.5 becomes -100. With a zero scale the bubble stays where it is.
    const engine::Vector2 scale = parent->GetPlacement().scale;
    if (scale.x == 0 || scale.y == 0) return;
    const engine::Vector2 at = bubble.AnchoredPosition();
    bubble.SetAnchoredPosition({at.x + shift.x / scale.x, at.y + shift.y / scale.y});
}

void TipsEquipDscWindow::OnClickBg() { engine::Destroy(GetGameObject()); }

}  // namespace game
