/*
 * Lays out a row of pages and slides them one place at a time. Awake finds the parts and hides the
 * view, Init places the pages and fades it in, and drags and arrow presses both end in Move. Move
 * changes the current index at once, while the tweens catch up; the moved flag blocks further
 * dragging until the page in focus has arrived.
 */
#include "src/shop/equipment/EquipScrollView.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/shell/widgets/lists/ShopToggleGroup.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

// Offsets count from the focused page: with page 1 current, page 0 sits at x -800, page 1 at 0 and
// page 2 at 800.
engine::Vector2 PagePosition(int i, int current) {
    return {static_cast<float>(i - current) * EquipScrollView::kPageSpacing, EquipScrollView::kPageY};
}

}  // namespace

void EquipScrollView::Awake() {
    engine::GameObject& object = *GetGameObject();
    toggleGroup = engine::Handle<ShopToggleGroup>(TemplatePart<ShopToggleGroup>(object, "toggleGroup"));
    root = engine::Handle<engine::RectTransform>(TemplatePart<engine::RectTransform>(object, "root"));
    LeftBtn = engine::Handle<engine::Button>(TemplatePart<engine::Button>(object, "LeftBtn"));
    RightBtn = engine::Handle<engine::Button>(TemplatePart<engine::Button>(object, "RightBtn"));
    engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
    if (!group) group = object.AddComponent<engine::CanvasGroup>();
    canvasGroup = engine::Handle<engine::CanvasGroup>(group);
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    if (engine::Button* left = LeftBtn.Get()) left->OnClick().AddListener([this] { OnClickLeft(); });
    if (engine::Button* right = RightBtn.Get()) right->OnClick().AddListener([this] { OnClickRight(); });
}

void EquipScrollView::Start() { Init(); }

void EquipScrollView::Init() {
    // Emptied first so that a repeated Init does not list the same pages twice; Move takes its
    // upper bound from this list.
    transforms.clear();
    if (engine::RectTransform* pages = root.Get()) {
        engine::GameObject* holder = pages->GetGameObject();
        for (size_t i = 0; i < holder->ChildCount(); ++i) {
            engine::RectTransform* page = engine::RectTransform::Ensure(*holder->Child(i));
            const int index = static_cast<int>(i);
            const float s = index == currentIndex ? 1.0f : kOtherScale;
            page->GetGameObject()->GetTransform().SetLocalScale({s, s, s});
            page->SetAnchoredPosition(PagePosition(index, currentIndex));
            transforms.emplace_back(page);
        }
    }
    if (ShopToggleGroup* group = toggleGroup.Get()) {
        group->GetGameObject()->SetActive(true);
        group->RefreshToggle(0);
    }
    ShowButtons();
    // Drags are ignored until this is set, because before it there are no placed pages to move.
    inited = true;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::UiTweens::Fade(*group, 1, kFadeSeconds).SetEase(engine::Ease::Linear);
        group->SetBlocksRaycasts(true);
    }
}

void EquipScrollView::OnBeginDrag(const engine::PointerEventData& e) {
    if (inited) xStart = e.position.x;
}

void EquipScrollView::OnDrag(const engine::PointerEventData& e) {
    // xStart is not moved on after a page change, so once the lock opens the distance is still
    // measured from where the drag began.
    if (!inited || moved) return;
    xCurrent = e.position.x;
    if (xCurrent - xStart >= kDragStep)
        Move(1);
    else if (xCurrent - xStart <= -kDragStep)
        Move(-1);
}

void EquipScrollView::Move(int dir) {
    // Pulling right (dir 1) brings in the page on the left: from page 2 the target is 1, and from
    // page 0 it would be -1, which the next line refuses.
    const int target = currentIndex - dir;
    if (target < 0 || target >= static_cast<int>(transforms.size())) return;
    // Set only after the range check; a refused move starts no tween that could clear it again.
    moved = true;
    currentIndex = target;
    for (size_t i = 0; i < transforms.size(); ++i) {
        engine::RectTransform* page = transforms[i].Get();
        if (!page) continue;
        const int index = static_cast<int>(i);
        // Only x is animated; the page keeps the height it has.
        const engine::Vector2 to{PagePosition(index, currentIndex).x, page->AnchoredPosition().y};
        engine::UiTweens::AnchorPos(*page, to, kMoveSeconds).SetEase(engine::Ease::Linear);
        engine::TweenHandle scale =
            engine::Tweens::LocalScale(page->GetGameObject()->GetTransform(),
                                       index == currentIndex ? 1.0f : kOtherScale, kMoveSeconds)
                .SetEase(engine::Ease::Linear);
        // One page alone carries the completion, so the indicator changes and the lock opens once
        // per move, not once per page.
        if (index == currentIndex) {
            // The tween belongs to the page, so its completion reaches the view through a handle
            // and does nothing if the view is gone.
            engine::Handle<EquipScrollView> self(this);
            scale.OnComplete([self] {
                EquipScrollView* view = self.Get();
                if (!view) return;
                if (ShopToggleGroup* group = view->toggleGroup.Get())
                    group->RefreshToggle(view->currentIndex);
                view->moved = false;
            });
        }
    }
    ShowButtons();
}

void EquipScrollView::ShowButtons() {
    const int last = static_cast<int>(transforms.size()) - 1;
    if (engine::Button* left = LeftBtn.Get()) left->GetGameObject()->SetActive(currentIndex > 0);
    if (engine::Button* right = RightBtn.Get())
        right->GetGameObject()->SetActive(currentIndex == 0 || currentIndex < last);
}

}  // namespace game
