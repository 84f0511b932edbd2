/*
 * Binds a label to a localisation term. Follow and Write lead to Show, which keeps one follower on
 * the label's own object and has Apply write the translation; the listener added in Awake runs
 * Apply again on a language change. Apply first compares the label with written_, so a text set by
 * other code is left alone.
 */
#include "src/shell/widgets/text/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Text.h"

namespace game {

LocalizedText* LocalizedText::Follow(engine::Text& text) {
    const std::string term = text.GetText();
    if (term.empty() || !engine::LocalizationTable::Instance().HasTerm(term)) return nullptr;
    return &Show(text, term);
}

LocalizedText& LocalizedText::Show(engine::Text& text, const std::string& term) {
    engine::GameObject& object = *text.GetGameObject();
    LocalizedText* follower = object.GetComponent<LocalizedText>();
    if (!follower) follower = object.AddComponent<LocalizedText>();
    follower->text_ = &text;
    follower->term_ = term;
    // Taking the present text as its own lets Apply's comparison pass, so Show replaces whatever
    // the label held.
    follower->written_ = text.GetText();
    // Written at once: a layout measured or drawn before its first frame reads the current language.
    follower->Apply();
    return *follower;
}

void LocalizedText::Write(engine::Text* text, const std::string& shown, const std::string& term) {
    if (!text) return;
    // With an empty term, Show clears the old one: Apply then returns early and `shown` stays,
    // even after a language change.
    text->SetText(shown);
    // A label given a text of its own stops following an earlier term.
    if (!term.empty() || text->GetGameObject()->GetComponent<LocalizedText>()) Show(*text, term);
}

void LocalizedText::Awake() {
    languageListener_ = engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { Apply(); });
    Apply();
}

void LocalizedText::OnDestroy() {
    if (languageListener_ != 0)
        engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    languageListener_ = 0;
}

void LocalizedText::Apply() {
    engine::Text* text = text_.Get();
    if (!text || term_.empty() || text->GetText() != written_) return;
    written_ = engine::LocalizationTable::Instance().Translate(term_);
    text->SetText(written_);
}

}  // namespace game
