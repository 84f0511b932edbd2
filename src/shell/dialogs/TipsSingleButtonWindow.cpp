/*
 * Adds the content and button labels to the shared one-button dialog. The base class holds the
 * texts and decides when WriteTexts runs; this class finds the labels and keeps the terms that go
 * with those texts.
 */
#include "src/shell/dialogs/TipsSingleButtonWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "src/shell/widgets/text/LocalizedText.h"

namespace game {

void TipsSingleButtonWindow::Awake() {
    OneButtonDialog::Awake();
    engine::GameObject& root = *GetGameObject();
    engine::GameObject* content = root.FindChild("Bg/contentTxt");
    engine::GameObject* label = root.FindChild("Bg/Button/ButtonTxt");
    // A missing object and an object without a Text both end as null here, so the single check
    // below covers either case.
    contentTxt_ = content ? content->GetComponent<engine::Text>() : nullptr;
    buttonTxt_ = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!contentTxt_ || !buttonTxt_) {
        engine::Log::Error("UI: " + root.Name() + " lacks Bg/contentTxt or Bg/Button/ButtonTxt; check its template");
    }
}

void TipsSingleButtonWindow::SetTipTerms(std::string content, std::string button) {
    contentTerm_ = std::move(content);
    buttonTerm_ = std::move(button);
}

void TipsSingleButtonWindow::WriteTexts() {
    LocalizedText::Write(buttonTxt_.Get(), ButtonString(), buttonTerm_);
    LocalizedText::Write(contentTxt_.Get(), ContentString(), contentTerm_);
}

}  // namespace game
