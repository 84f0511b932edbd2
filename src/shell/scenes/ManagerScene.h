#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"

namespace game {

// The scene root and the current mode controller. The game runs in one scene; its modes are controller
// objects made from "prefab/gamelogic/<name>" and parented under the scene root. Main thread only.
class ManagerScene {
public:
    // Set once by the start-up object to its own transform.
    static inline engine::Handle<engine::Transform> CurScene;
    // Replaced at every mode swap; the leaving controller destroys itself on its close message.
    static inline engine::Handle<engine::GameObject> CurSceneController;

    static constexpr const char* kControllerFolder = "prefab/gamelogic/";
    // Controller names.
    static constexpr const char* Menu = "Menu";
    static constexpr const char* SingleGame = "SingleGame";
    static constexpr const char* OneVsOneGame = "OneVsOneGame";
    static constexpr const char* DataPvpGame = "DataPvpGame";
    static constexpr const char* HuntingGame = "HuntingGame";
    static constexpr const char* WifiGame = "WifiGame";
    static constexpr const char* Ar = "ar";
    static constexpr const char* MultiAr = "multiar";
    static constexpr const char* GuideGame = "guideGame";

    // Makes the controller `name` from its resource under CurScene and makes it CurSceneController. A missing
    // or unusable resource is logged and leaves no current controller (null answer); without a scene root the
    // controller is made at the top level, with an error.
    static engine::GameObject* CreateController(const std::string& name);

    // The swap from one mode to another: `closeMessage` (CLOSE_MENU, CLOSE_SINGLE or CLOSE_ONEVSONE) sent to
    // the leaving controller, every window closed (without animation unless `animated`) and destroyed,
    // "Loading" shown, and the next controller made. The loading handshake then runs between the loading
    // window and the new controller.
    static engine::GameObject* SwapController(const std::string& closeMessage, const std::string& name,
                                              bool animated = false);

    static void Reset();
};

}  // namespace game
