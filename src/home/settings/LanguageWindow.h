#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/windows/PopUpWindow.h"

namespace game {

// The interface language choice (window Language): eleven toggles, index for index with kLanguages. Turning a
// toggle on applies its language at once: every localised text switches, the name is stored as "language",
// the window closes and the server is told ("Msg_UploadLanguage"). A new instance turns the current language's
// toggle on, which applies that language again when the toggle was off. Main thread.
//
// Layout parts: "Bg/countries" with the eleven toggles in index order (a ToggleGroup there groups them, a
// child "check" is a toggle's mark), "Bg/btnClose".
class LanguageWindow : public PopUpWindow {
public:
    LanguageWindow() : PopUpWindow(kFadeSeconds, "Bg/btnClose") {}

    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kLanguageKey = "language";
    static constexpr std::array<const char*, 11> kLanguages = {
        "chinese", "chinese (traditional)", "english", "french",     "german",  "italian",
        "japanese", "korean",               "portuguese", "spanish", "turkish",
    };

    void Awake() override;

    void OnToggleOn(size_t index, bool on);
    void OnClickOk();
    void PlayEff();

    const std::string& Lan() const { return lan; }

private:
    std::vector<engine::Handle<engine::Toggle>> countries;
    std::string lan;
};

}  // namespace game
