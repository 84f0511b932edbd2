#pragma once

#include <functional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

// The video offer of the daily and bonus panels (window DailyVideo): a text, the plain reward on the left and
// the larger reward for a video on the right. The opener calls SetTipInfo and sets both actions in the show
// callback. A button (the back key counts as the left one) closes the dialog, which is destroyed; the chosen
// action runs once it has gone, and a dialog closed by any other route runs nothing. Layout parts: "Bg",
// "Bg/contentTxt", "Bg/leftButton", "Bg/rightButton", "Bg/rightButton/rightButtonTxt". Main thread.
class DailyVideoWindow : public DialogWindow {
public:
    DailyVideoWindow();

    std::function<void()> OnClickLeftButton;
    std::function<void()> OnClickRightButton;

    void SetTipInfo(const std::string& content, const std::string& rightButton);
    void OnClickLeft();
    void OnClickRight();

    void Awake() override;

protected:
    void OnEnter() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void CloseBy(int dir);

    engine::Handle<engine::Text> contentTxt_;
    engine::Handle<engine::Text> rightButtonTxt_;
    int clickDir = -1;  // -1 no choice yet, 0 left, 1 right
};

}  // namespace game
