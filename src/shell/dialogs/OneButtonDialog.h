#pragma once

#include <functional>
#include <string>

#include "src/shell/dialogs/DialogLook.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

// What the one-button dialogs share: a pop-up that scales and fades in, takes input once it has entered,
// and runs its action once, after it has faded out through its button ("Bg/Button") or the back key and has
// been parked; closed by any other route it runs nothing.
class OneButtonDialog : public BaseWindow {
public:
    OneButtonDialog();

    void SetTipInfo(std::string cs, std::string bs);
    void OnClick();  // the button's handler

    std::function<void()> OnClickButton;

    const std::string& ContentString() const { return contentString_; }
    const std::string& ButtonString() const { return buttonString_; }

    void Awake() override;

protected:
    // The dialog writes its texts into its template, on enter and after its enter animation; default none.
    virtual void WriteTexts() {}

    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

private:

    DialogLook look_;
    std::string buttonString_;
    std::string contentString_;
    bool clicked_ = false;
};

}  // namespace game
