/*
 * Adds a button and two texts to the click handling of ActionDialog. SetTipInfo only stores the
 * strings; WriteTexts is called as the dialog enters and again after its animation.
 */
#include "src/shell/dialogs/OneButtonDialog.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace game {

void OneButtonDialog::Awake() {
    ActionDialog::Awake();
    engine::GameObject& root = *GetGameObject();
    engine::GameObject* buttonObject = root.FindChild("Bg/Button");
    engine::Button* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("UI: " + root.Name() + " lacks Bg/Button; check its template");
        return;
    }
    button->OnClick().AddListener([this] { OnClick(); });
}

void OneButtonDialog::SetTipInfo(std::string cs, std::string bs) {
    // Empty content becomes the connection error, while an empty button text is kept.
    contentString_ = DialogLook::Content(std::move(cs));
    buttonString_ = std::move(bs);
}

void OneButtonDialog::OnEnter() {
    WriteTexts();
    ActionDialog::OnEnter();
}

engine::Routine OneButtonDialog::EnterAnimatoion() {
    co_await ActionDialog::EnterAnimatoion();
    // Repeated here so that strings stored during the animation are used too.
    WriteTexts();
}

}  // namespace game
