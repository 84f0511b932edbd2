#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/dialogs/OneButtonDialog.h"

namespace game {

// The one-button message dialog (window TipsSingleButton). A caller fills it in the setup callback of
// UIManager::Show: SetTipInfo with texts already translated, and the action. Template parts: "Bg",
// "Bg/contentTxt", "Bg/Button", "Bg/Button/ButtonTxt".
class TipsSingleButtonWindow : public OneButtonDialog {
public:
    void Awake() override;
    // Terms for the content and the button (empty: the text given to SetTipInfo), followed as the two-button
    // dialog follows its own.
    void SetTipTerms(std::string content, std::string button);

protected:
    void WriteTexts() override;

private:
    engine::Handle<engine::Text> contentTxt_;
    engine::Handle<engine::Text> buttonTxt_;
    std::string contentTerm_, buttonTerm_;
};

}  // namespace game
