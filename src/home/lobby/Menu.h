#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIWindowName.h"

namespace game {

// The lobby's scene controller: made at launch and by every mode that returns to the lobby, it preloads (and
// builds) the windows of `GoToView` behind the loading screen, opens them once the screen has gone (Home on the
// page in `HomeWindow.willGoto`), and plays the lobby
// music. While it lives, a focus gain with another player's challenge link asks for a new login, which opens
// the challenge; every other focus change drops the link. It ends on "CLOSE_MENU". Main thread.
class Menu : public engine::Component {
public:
    UIWindowName GoToView = UIWindowName::None;  // set by the creator before the first frame

    // The way back from a mode whose controller has been told to close: every window closed without
    // animation and destroyed, `Bg` shown, then `Loading`, in whose show callback a lobby controller is made
    // under the scene root, opening `view` once loading ends; `alsoThen` runs in that callback after it.
    static void ReturnToLobby(UIWindowName view, std::function<void()> alsoThen = nullptr);
    // Its last step alone, for a screen that already stands alone over `Bg`: `Loading`, then the lobby.
    static void OpenLobby(UIWindowName view, std::function<void()> alsoThen = nullptr);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    engine::Routine Preload();
    void OnLoadingExitOver(const funmsg::Payload&);
    void OnOpenLobbyBgm(const funmsg::Payload&);
    void OnCloseMenu(const funmsg::Payload&);
    void PlayLobbyBgm();
    void RemoveListeners();
    bool registered_ = false;
};

}  // namespace game
