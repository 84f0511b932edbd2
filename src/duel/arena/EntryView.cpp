/*
 * Drives a carousel of entry cards. Awake builds a fixed number of cards and keeps the view
 * invisible and untouchable; Init fills them from a list, returns to the first card and fades the
 * view in. Move then slides to a neighbouring card, and a drag reaches it through OnDrag.
 * `currentIndex` is the front card, from which positions, scales, arrows and page marks are
 * derived, while `moved` blocks further moves until the running slide ends.
 */
#include "src/duel/arena/EntryView.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "src/data/cache/EntryCondom.h"
#include "src/duel/arena/SingleEntry.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void EntryView::Awake() {
    engine::GameObject& self = *GetGameObject();
    root = engine::Handle<engine::GameObject>(TemplateChild(self, "root"));
    marks = engine::Handle<engine::GameObject>(TemplateChild(self, "marks"));
    LeftBtn = engine::Handle<engine::GameObject>(TemplateChild(self, "LeftBtn"));
    RightBtn = engine::Handle<engine::GameObject>(TemplateChild(self, "RightBtn"));
    group = engine::Handle<engine::CanvasGroup>(self.GetComponent<engine::CanvasGroup>());
    if (engine::CanvasGroup* g = group.Get()) {
        g->SetAlpha(0);
        g->SetInteractable(false);
        g->SetBlocksRaycasts(false);
    }
    BindPartButton(self, "LeftBtn", [this] { OnClickLeft(); });
    BindPartButton(self, "RightBtn", [this] { OnClickRight(); });
    engine::GameObject* container = root.Get();
    auto templ = engine::Resources::Load<engine::Template>(cardTemplate);
    // After this return `cells` and `cards` are empty, so the loops over them do nothing and Count
    // gives 0.
    if (!container || !templ) {
        engine::Log::Error("EntryView: no card container or no card template \"" + cardTemplate +
                           "\"; the carousel stays empty");
        return;
    }
    for (int i = 0; i < cardCount; ++i) {
        engine::GameObject* card = templ->Instantiate(container);
        // Both lists grow together, so `cells[i]` and `cards[i]` belong to the same card.
        cells.emplace_back(card->GetComponent<SingleEntry>());
        cards.emplace_back(card->GetComponent<engine::RectTransform>());
    }
}

// Counts the active cells, not the built ones, so the result can be below `cardCount`. Callers
// compare it with indices, which relies on the active cells coming first.
int EntryView::Count() const {
    int n = 0;
    for (const auto& cell : cells) n += cell.Get() && cell->GetGameObject()->ActiveSelf();
    return n;
}

void EntryView::Init(const EntryCondom& list) {
    // Filling comes first because the arrows and page marks depend on Count, which reads the
    // cells' active state.
    SingleEntry::FillCells(cells, list, "EntryView");
    currentIndex = 0;
    moved = false;
    PlaceCards();
    ShowButtons();
    MarkPage();
    inited = true;
    if (engine::CanvasGroup* g = group.Get()) {
        // A second Init may arrive during the first fade; the old tween is stopped so that only
        // one drives the alpha.
        if (fade.IsActive()) fade.Kill(false);
        fade = engine::UiTweens::Fade(*g, 1, kFadeSeconds).SetEase(engine::Ease::Linear);
        g->SetInteractable(true);
        g->SetBlocksRaycasts(true);
    }
}

void EntryView::PlaceCards() {
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::RectTransform* card = cards[i].Get();
        if (!card) continue;
        // The front card sits at x 0 and the others at multiples of kSpacing: with `currentIndex`
        // 1, cards 0, 1 and 2 stand at -kSpacing, 0 and +kSpacing.
        card->SetAnchoredPosition({kSpacing * (static_cast<float>(i) - static_cast<float>(currentIndex)), kRowY});
        const float scale = static_cast<int>(i) == currentIndex ? 1 : kBackScale;
        card->GetTransform().SetLocalScale({scale, scale, scale});
    }
}

void EntryView::Move(int dir) {
    if (!inited || moved || (dir != 1 && dir != -1)) return;
    // The sign is that of the cards' motion, not of the index: from card 2, `dir` +1 leads to card
    // 1 and raises every card's x by kSpacing. A step past either end is ignored.
    const int next = currentIndex - dir;
    if (next < 0 || next >= Count()) return;
    currentIndex = next;
    moved = true;
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::RectTransform* card = cards[i].Get();
        if (!card) continue;
        const float x = kSpacing * (static_cast<float>(i) - static_cast<float>(currentIndex));
        engine::UiTweens::AnchorPos(*card, {x, kRowY}, kSlideSeconds).SetEase(engine::Ease::Linear);
        const bool front = static_cast<int>(i) == currentIndex;
        auto scale = engine::Tweens::LocalScale(card->GetTransform(), front ? 1 : kBackScale, kSlideSeconds);
        // Only the front card carries the callback, so a slide unlocks once. The page mark changes
        // at that point, whereas the arrows switch as soon as the slide starts.
        if (front) {
            scale.OnComplete([this] {
                MarkPage();
                moved = false;
            });
        }
    }
    ShowButtons();
}

void EntryView::ShowButtons() {
    if (engine::GameObject* left = LeftBtn.Get()) left->SetActive(currentIndex > 0);
    // With three active cells, index 0 shows only the right arrow and index 2 only the left. With
    // none, 0 < -1 is false in signed arithmetic and both are hidden.
    if (engine::GameObject* right = RightBtn.Get()) right->SetActive(currentIndex < Count() - 1);
}

void EntryView::MarkPage() {
    engine::GameObject* container = marks.Get();
    if (!container) return;
    for (size_t i = 0; i < container->ChildCount(); ++i) {
        engine::GameObject* mark = container->Child(i);
        // Marks beyond the number of active cells are hidden, so the layout may hold more marks
        // than a list needs.
        mark->SetActive(static_cast<int>(i) < Count());
        if (auto* toggle = mark->GetComponent<engine::Toggle>())
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == currentIndex);
    }
}

void EntryView::OnBeginDrag(const engine::PointerEventData& e) {
    xStart = e.position.x;
    xCurrent = xStart;
    dragSlid = false;
}

void EntryView::OnDrag(const engine::PointerEventData& e) {
    xCurrent = e.position.x;
    // `dragSlid` limits one drag to one slide, however far it goes. A drag during a running slide
    // does not use up its turn: it can still trigger once `moved` clears.
    if (dragSlid || moved) return;
    if (xCurrent - xStart >= kDragPixels) {
        // Set even if Move refuses at the end of the row, so that drag is spent and the next needs
        // a fresh OnBeginDrag.
        dragSlid = true;
        Move(+1);
    } else if (xStart - xCurrent >= kDragPixels) {
        dragSlid = true;
        Move(-1);
    }
}

}  // namespace game
