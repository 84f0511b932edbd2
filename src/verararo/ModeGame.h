#pragma once

#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class FollowTarget;

// The base of a shooting mode's scene controller that builds its scene behind the loading screen. It listens
// on the bus from `Listen(true)` (in the mode's Awake) until it goes: "Msg_LoadingUIDidEnter" starts the
// asset chain, "Msg_LoadingUIExitOver", "Msg_GameUIEnter", "Msg_WindAnimOver" and "Msg_Ready" (after each
// shot) go to the mode, and the mode's close message takes down the shot camera's FollowTarget and the
// controller with everything it made, its children. Main thread only.
class ModeGame : public engine::Component {
public:
    engine::Handle<engine::Transform> ShootCamera;
    engine::Handle<engine::GameObject> cj;  // the scenery

    // The bus holds listeners strongly: a controller destroyed another way must not leave them behind.
    void OnDestroy() override;

    void InitGame(const funmsg::Payload& data);
    void OnCloseSelf(const funmsg::Payload& data);
    virtual void StartGame(const funmsg::Payload& data) = 0;
    virtual void OnGameUIEnter(const funmsg::Payload& data) = 0;
    virtual void OnWindAnimOver(const funmsg::Payload& data) = 0;
    virtual void OnReady(const funmsg::Payload& data) = 0;

protected:
    // `name` names the controller in its log lines; `closeMessage` takes it down.
    ModeGame(const char* name, const char* closeMessage) : name_(name), closeMessage_(closeMessage) {}

    // The main camera as the shot camera (see ModeController::TakeShotCamera); its FollowTarget is kept.
    FollowTarget* TakeShotCamera();
    FollowTarget* Follow() const { return follow_.Get(); }
    // Registers (`on`) or removes the listeners, once each way.
    void Listen(bool on);
    // Loads `path` through the shared cache; `out` stays null, logged, when the resource yields no object.
    engine::Routine LoadTemplate(std::string path, std::shared_ptr<engine::Template>* out);
    // The scenery from `path` under the controller, as `cj`; none when it yields no object.
    engine::Routine LoadScenery(std::string path);

    virtual engine::Routine LoadAssets() = 0;
    // The mode's listeners beyond the common ones.
    virtual void ListenOwn(bool) {}
    // Stops the camera animations the mode runs.
    virtual void StopCamera() {}

    const char* const name_;

private:
    const char* const closeMessage_;
    bool listening_ = false;
    engine::Handle<FollowTarget> follow_;
};

}  // namespace game
