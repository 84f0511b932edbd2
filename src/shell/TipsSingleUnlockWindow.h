#pragma once

#include <functional>
#include <string>

#include "src/shell/BaseWindow.h"
#include "src/shell/DialogLook.h"

namespace game {

// The one-button unlock notice (window TipsSingleUnlock). Its message and button texts are fixed in its
// template; SetTipInfo only stores what it is given. The action runs once, after the notice has faded out
// through its button or the back key and has been parked. Template parts: "Bg", "Bg/Button".
class TipsSingleUnlockWindow : public BaseWindow {
public:
    TipsSingleUnlockWindow();

    void SetTipInfo(std::string cs, std::string bs);
    void OnClick();  // the button's handler

    std::function<void()> OnClickButton;

    const std::string& ContentString() const { return contentString_; }
    const std::string& ButtonString() const { return buttonString_; }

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
    void SetInteractable(bool on);
    bool Interactable() const;

    DialogLook look_;
    std::string buttonString_;
    std::string contentString_;
    bool clicked_ = false;
};

}  // namespace game
