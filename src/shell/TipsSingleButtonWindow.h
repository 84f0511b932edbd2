#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/DialogLook.h"

namespace engine {
class Text;
}

namespace game {

// The one-button message dialog (window TipsSingleButton). A caller fills it in the setup callback of
// UIManager::Show: SetTipInfo with texts already translated, and the action. The action runs once, after the
// dialog has faded out through its button or the back key and has been parked; a dialog closed by any other
// route runs nothing. Template parts: "Bg", "Bg/contentTxt", "Bg/Button", "Bg/Button/ButtonTxt".
class TipsSingleButtonWindow : public BaseWindow {
public:
    TipsSingleButtonWindow();

    void SetTipInfo(std::string cs, std::string bs);
    void OnClick();  // the button's handler

    std::function<void()> OnClickButton;

    void Awake() override;

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void WriteTexts();
    void SetInteractable(bool on);
    bool Interactable() const;

    DialogLook look_;
    engine::Handle<engine::Text> contentTxt_;
    engine::Handle<engine::Text> buttonTxt_;
    std::string buttonString_;
    std::string contentString_;
    bool clicked_ = false;
};

}  // namespace game
