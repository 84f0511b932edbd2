/*
 * Swaps the game's modes: the leaving controller is told to close, the windows make way for the
 * loading screen, and the next controller is instantiated from its template under the scene root.
 * CurSceneController refers to the new controller, or to nothing when its creation failed.
 */
#include "src/shell/scenes/ManagerScene.h"

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Registers the reset while this file's statics are initialised, before anything asks for a
// controller.
const bool kManagerSceneRegistered = [] {
    GameSingletons::OnReset([] { ManagerScene::Reset(); });
    return true;
}();

}  // namespace

void ManagerScene::Reset() {
    CurScene.Reset();
    CurSceneController.Reset();
}

engine::GameObject* ManagerScene::CreateController(const std::string& name) {
    (void)kManagerSceneRegistered;
    // Cleared before the first check, so each failing return below leaves no current controller
    // behind.
    CurSceneController.Reset();
    if (name.empty()) {
        engine::Log::Error("ManagerScene: no controller name given; no mode controller is made");
        return nullptr;
    }
    std::shared_ptr<engine::Asset> asset;
    // LoadSync calls back before it returns, so capturing the local by reference is sound and
    // `asset` is set by the next line.
    ResourcesManager::LoadSync(kControllerFolder + name,
                               [&asset](const std::shared_ptr<engine::Asset>& a) { asset = a; });
    // Null both for a path with nothing under it and for an asset that is no template, so one
    // check handles the two.
    auto templ = std::dynamic_pointer_cast<engine::Template>(asset);
    if (!templ) {
        engine::Log::Error(std::string("ManagerScene: no controller template at \"") + kControllerFolder +
                           name + "\"; no mode controller is made");
        return nullptr;
    }
    engine::GameObject* root = nullptr;
    if (engine::Transform* scene = CurScene.Get()) {
        root = scene->GetGameObject();
    } else {
        engine::Log::Error("ManagerScene: no scene root is set; the controller " + name +
                           " is made at the top level");
    }
    engine::GameObject* controller = templ->Instantiate(root);
    CurSceneController = controller;
    return controller;
}

engine::GameObject* ManagerScene::SwapController(const std::string& closeMessage, const std::string& name,
                                                 bool animated) {
    // The order matters: the close message goes out before the next controller exists, and the
    // windows are closed before Loading is shown, as CloseAllWindow would otherwise take Loading
    // down too.
    UnsafeMsgCenter::Instance().RunListener(closeMessage);
    if (UIManager* manager = UIManager::Instance()) {
        manager->CloseAllWindow(animated, true);
        manager->Show(UIWindowName::Loading);
    } else {
        engine::Log::Error("ManagerScene: no window manager; the swap to " + name +
                           " runs without a loading screen");
    }
    return CreateController(name);
}

}  // namespace game
