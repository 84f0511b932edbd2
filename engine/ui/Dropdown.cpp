/*
 * Keeps a list of options, a chosen index and an open flag in step with a caption text. Index
 * changes go through Set, which clamps, refreshes the caption and then notifies; clearing the
 * options resets the index to 0 without notifying.
 */
#include "engine/ui/Dropdown.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    ShowCaption();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    expanded_ = false;
    ShowCaption();
}

void Dropdown::Set(int index, bool notify) {
    const int last = static_cast<int>(options_.size()) - 1;
    // With three options, 7 becomes 2 and -1 becomes 0; with none the index is 0.
    index = last < 0 ? 0 : Mathf::Clamp(index, 0, last);
    if (index == value_) return;
    value_ = index;
    ShowCaption();
    if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* caption) {
    caption_ = Handle<Text>(caption);
    ShowCaption();
}

void Dropdown::ShowCaption() {
    Text* caption = caption_.Get();
    if (!caption) return;
    // With no options, index 0 fails the test and the caption is emptied.
    caption->SetText(value_ < static_cast<int>(options_.size()) ? options_[static_cast<size_t>(value_)] : "");
}

void Dropdown::Show() {
    if (IsInteractable()) expanded_ = true;
}

bool Dropdown::Select(int index) {
    if (index < 0 || index >= static_cast<int>(options_.size())) {
        Log::Warning("Dropdown '" + Name() + "': option " + std::to_string(index) + " refused; there are " +
                     std::to_string(options_.size()));
        return false;
    }
    // Closed before listeners run, so they see a closed list; picking the current option closes it
    // without notifying.
    expanded_ = false;
    SetValue(index);
    return true;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

}  // namespace engine
