#pragma once

#include <string>

#include "src/shell/dialogs/ActionDialog.h"

namespace game {

// What the one-button dialogs share: an action dialog closed by its button ("Bg/Button") or the back key,
// that writes its texts on entering and again once its enter animation has ended.
class OneButtonDialog : public ActionDialog {
public:
    void SetTipInfo(std::string cs, std::string bs);

    const std::string& ContentString() const { return contentString_; }
    const std::string& ButtonString() const { return buttonString_; }

    void Awake() override;

protected:
    // The dialog writes its texts into its template, on enter and after its enter animation; default none.
    virtual void WriteTexts() {}

    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;

private:
    std::string buttonString_;
    std::string contentString_;
};

}  // namespace game
