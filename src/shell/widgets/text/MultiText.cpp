/*
 * Fills a fixed set of labels from a list and fits the block's height to them. SetContent writes
 * the texts, then Refresh adds up the label heights, either at the end of the frame or at once.
 * Both use the rectangles gathered by TakeRects.
 */
#include "src/shell/widgets/text/MultiText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr float kPadding = 20;

}  // namespace

void MultiText::Awake() { rect_ = engine::RectTransform::Ensure(*GetGameObject()); }

// Runs once, on the first SetContent or Refresh, so `texts` must be filled by then; labels added
// later would not count towards the height.
void MultiText::TakeRects() {
    if (rectsTaken_) return;
    rectsTaken_ = true;
    textsRect_.clear();
    for (const auto& text : texts) {
        textsRect_.push_back(text ? &text->GetRectTransform() : nullptr);
    }
}

void MultiText::SetContent(const std::vector<std::string>* strs) {
    if (!strs) return;
    TakeRects();
    if (!texts.empty()) {
        const size_t last = texts.size() - 1;
        for (size_t i = 0; i < strs->size(); ++i) {
            // With 3 labels and 5 entries, entries 2, 3 and 4 all go to label 2, each overwriting
            // the one before.
            if (engine::Text* label = texts[i < last ? i : last].Get()) label->SetText((*strs)[i]);
        }
        for (size_t i = strs->size(); i < texts.size(); ++i) {
            if (engine::Text* label = texts[i].Get()) label->SetText("");
        }
    }
    // Waiting lets any resizing of the labels later in the frame count towards the height.
    if (IsActiveAndEnabled()) {
        StartRoutine(RefreshAtEndOfFrame());
    } else {
        Refresh();
    }
}

engine::Routine MultiText::RefreshAtEndOfFrame() {
    engine::EndOfFrame endOfFrame;
    co_await endOfFrame;
    Refresh();
}

void MultiText::Refresh() {
    TakeRects();
    // Refresh may be called before Awake has set rect_, hence the fallback.
    engine::RectTransform* rect = rect_ ? rect_.Get() : engine::RectTransform::Ensure(*GetGameObject());
    float height = kPadding;
    for (const auto& textRect : textsRect_) {
        if (textRect) height += textRect->Size().y;
    }
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

engine::CanvasGroup* MultiText::getCanvasGroup() const {
    return GetGameObject()->GetComponent<engine::CanvasGroup>();
}

}  // namespace game
