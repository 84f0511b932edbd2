/*
 * Keeps an edited string, its focus and its listeners in step. Text changes, whether typed,
 * deleted, cut or assigned, go through Set, which applies the limit, drops a text equal to the
 * current one, and updates the shown text before firing the signal. Focus comes from a click or a
 * selection; DeactivateInputField ends it and reports the text, while disabling drops it silently.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text cut after `limit` code points (0: no limit).
std::string CutToLimit(std::string text, int limit) {
    if (limit <= 0) return text;
    int points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // Only the first byte of each code point is counted: with a limit of 2, the third one
        // finds points at 2 and the cut falls just before it, so no code point is split.
        if (points++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = Handle<Text>(text);
    if (text) text->SetText(text_);
}

void InputField::Set(std::string text, bool notify) {
    text = CutToLimit(std::move(text), characterLimit_);
    if (text == text_) return;
    text_ = std::move(text);
    if (Text* t = textComponent_.Get()) t->SetText(text_);
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::Instance().SetSelected(GetGameObject());
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes, so a nested call through OnDeselect returns at the
    // check above and the end-edit signal fires once.
    focused_ = false;
    if (EventSystem::Instance().Selected() == GetGameObject()) EventSystem::Instance().SetSelected(nullptr);
    onEndEdit_.Invoke(text_);
}

void InputField::ProcessTextInput(std::string_view typed) {
    if (!focused_ || typed.empty()) return;
    Set(text_ + std::string(typed), true);
}

void InputField::OnDisable() {
    focused_ = false;
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        // Trailing continuation bytes go first, then the lead byte: a three-byte code point loses
        // two in the loop and one after it.
        std::string shorter = text_;
        while (!shorter.empty() && IsContinuation(shorter.back())) shorter.pop_back();
        if (!shorter.empty()) shorter.pop_back();
        Set(std::move(shorter), true);
    }
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

}  // namespace engine
