#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Text;

// A choice among texts. A tap opens or closes the list (IsExpanded; a renderer or a test shows the options
// and calls Select). The value is an option index, clamped to the options; onValueChanged fires once per real
// change. The caption text, when set, shows the chosen option. Main thread only.
class Dropdown : public Selectable {
public:
    const std::vector<std::string>& Options() const { return options_; }
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int Value() const { return value_; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    Signal<int>& OnValueChanged() { return onValueChanged_; }
    void SetCaptionText(Text* caption);

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    // Picks an option from the open list and closes it; an index outside the options is refused.
    bool Select(int index);

    unsigned HandledPointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerClick(const PointerEventData& e) override;

private:
    void Set(int index, bool notify);
    void ShowCaption();

    std::vector<std::string> options_;
    int value_ = 0;
    bool expanded_ = false;
    Handle<Text> caption_;
    Signal<int> onValueChanged_;
};

}  // namespace engine
