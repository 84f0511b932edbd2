#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Text;

// An editable single-line text. A tap focuses it; while focused, typed text (from the platform's text input,
// or a test) is inserted at the end, Backspace removes the last character, and Return or a tap elsewhere ends
// the edit, firing onEndEdit with the text. The character limit counts code points (0: none). The shown text
// goes to the text component, when set. Main thread only.
class InputField : public Selectable {
public:
    void Update() override;
    // Losing the object (hidden, destroyed) drops the focus without an end-edit.
    void OnDisable() override;

    const std::string& GetText() const { return text_; }
    // Cut to the limit; onValueChanged fires when the text changed.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);  // negative counts as 0
    void SetTextComponent(Text* text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // ends the edit when focused
    // Typed characters, as UTF-8; ignored unless focused.
    void ProcessTextInput(std::string_view typed);

    Signal<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Signal<const std::string&>& OnEndEdit() { return onEndEdit_; }

    unsigned HandledPointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerClick(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void Set(std::string text, bool notify);

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
    Handle<Text> textComponent_;
    Signal<const std::string&> onValueChanged_;
    Signal<const std::string&> onEndEdit_;
};

}  // namespace engine
