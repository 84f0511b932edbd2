#pragma once

#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/ShopPageEnum.h"

namespace game {

// What the currency prompts share: opened over the screen whose price the player cannot pay, the panel "Bg"
// pops in (scale out-back and fade, DialogLook) and the prompt takes input only once entered or resumed;
// it leaves at once. "Bg/closeBtn", or the back key while it takes input, closes it into the window cache,
// so everything it shows is set up again on every entering. Main thread.
class ShopPrompt : public DialogWindow {
public:
    void Awake() override;

protected:
    ShopPrompt();
};

// A prompt that offers a section of the shop: "Bg/goBtn" sets `gotoShop` and closes; once it has closed,
// the section is selected and the home screen asked for its Shop tab. A closing without "go" sends nothing.
class ShopGotoPrompt : public ShopPrompt {
public:
    void Awake() override;
    void OnClickGoto();

    bool GotoShop() const { return gotoShop; }

protected:
    explicit ShopGotoPrompt(ShopPageEnum section) : section_(section) {}

    void OnEnter() override;
    void OnDidExit() override;

private:
    ShopPageEnum section_;
    bool gotoShop = false;
};

}  // namespace game
