/*
 * Draws an underline by measuring one underscore against the label's text and repeating it to
 * match. Start and SetText both go through Rebuild, which needs both labels and otherwise logs and
 * changes nothing on the underline.
 */
#include "src/shell/widgets/text/TextUnderline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void TextUnderline::Awake() {
    selfText_ = GetGameObject()->GetComponent<engine::Text>();
    if (!selfText_) {
        engine::Log::Error("TextUnderline on " + GetGameObject()->Name() +
                           " needs a Text on the same object");
    }
}

void TextUnderline::Start() { Rebuild(); }

void TextUnderline::SetText(const std::string& content) {
    // The text goes in before Rebuild, which reads the label's new width.
    if (engine::Text* self = selfText_.Get()) self->SetText(content);
    Rebuild();
}

void TextUnderline::Rebuild() {
    engine::Text* line = underline.Get();
    engine::Text* self = selfText_.Get();
    if (!line || !self) {
        engine::Log::Error("TextUnderline on " + GetGameObject()->Name() +
                           " needs its label and an underline label");
        return;
    }
    engine::RectTransform& rect = line->GetRectTransform();
    rect.Stretch();
    rect.SetAnchoredPosition({0, 0});
    // A single underscore is set first so that the width read next is that of one character, not
    // of the previous underline.
    line->SetText("_");
    const float w1 = line->PreferredWidth();
    const float w2 = self->PreferredWidth();
    engine::Log::Info("TextUnderline underscore width " + std::to_string(w1) + ", text width " +
                      std::to_string(w2));
    // Text measures every glyph at least half a point wide, so w1 is positive.
    const int n = w1 > 0 ? engine::Mathf::RoundToInt(w2 / w1) : 1;
    engine::Log::Info("TextUnderline underscores " + std::to_string(n));
    // For a count of 0 or 1 the single underscore set for measuring simply stays.
    if (n >= 2) line->SetText(std::string(static_cast<size_t>(n), '_'));
}

}  // namespace game
