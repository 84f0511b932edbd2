#pragma once

#include <functional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/dialogs/DialogWindow.h"

namespace game {

// The two-button message dialog (window TipsDoubleButton). Filled in the setup callback of UIManager::Show
// with texts already translated and the two actions. The left button (or the back key) and the right button
// close it with its fade-out and destroy it; the chosen action then runs once. Its controls are disabled from
// the start of the exit, so only one button press counts. A dialog closed by any other route runs nothing.
// Template parts: "Bg", "Bg/contentTxt", "Bg/leftButton", "Bg/leftButton/leftButtonTxt", "Bg/rightButton",
// "Bg/rightButton/rightButtonTxt".
class TipsDoubleButtonWindow : public DialogWindow {
public:
    TipsDoubleButtonWindow();

    void SetTipInfo(std::string cs, std::string ls, std::string rs);
    // Terms for the content and the buttons (empty: the text given to SetTipInfo): a label with a term shows
    // its text in the current language and follows a change of language while the dialog is open.
    void SetTipTerms(std::string content, std::string left, std::string right);
    void OnClickLeft();   // the left button's handler
    void OnClickRight();  // the right button's handler

    std::function<void()> OnClickLeftButton;
    std::function<void()> OnClickRightButton;

    void Awake() override;

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    enum ClickDir { kNone = -1, kLeft = 0, kRight = 1 };

    void WriteTexts();
    void CloseBy(ClickDir dir);

    engine::Handle<engine::Text> contentTxt_;
    engine::Handle<engine::Text> leftButtonTxt_;
    engine::Handle<engine::Text> rightButtonTxt_;
    std::string leftString_;
    std::string rightString_;
    std::string contentString_;
    std::string contentTerm_, leftTerm_, rightTerm_;
    int clickDir_ = kNone;
};

}  // namespace game
