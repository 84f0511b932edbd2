#pragma once

#include "engine/core/Object.h"
#include "src/shell/BaseWindow.h"

namespace engine {
class GameObject;
}

namespace game {

// The nation flags (window Flag), so far only its first-run showing. `HideClose`, set by the opener's show
// callback for one showing, hides the close button and makes the back key do nothing; when such a showing
// ends the tutorial starts, and the flag is cleared so a later showing of the cached instance closes as
// usual. Otherwise the close button and the back key close the window, kept cached. Template part:
// "btnClose" (button). Main thread.
class FlagWindow : public BaseWindow {
public:
    FlagWindow();

    bool HideClose = false;

    void Awake() override;
    void OnClickClose();

protected:
    void OnEnter() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    engine::Handle<engine::GameObject> btnClose;
};

}  // namespace game
