/*
 * Runs a mode's life from bus messages: one starts the mode's own asset routine, which can use the
 * loaders here, and the close message or another destruction undoes the listening and the shot
 * camera. `listening_` and `follow_` record what is still to be undone, so both ways out can pass
 * through the same steps.
 */
#include "src/verararo/ModeGame.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/FollowTarget.h"

namespace game {

FollowTarget* ModeGame::TakeShotCamera() {
    FollowTarget* shot = ModeController::TakeShotCamera(ShootCamera, name_);
    follow_ = shot;
    return shot;
}

void ModeGame::Listen(bool on) {
    // OnCloseSelf removes the listeners and the later OnDestroy asks again; this check turns the
    // second call into nothing, for the common rows and ListenOwn alike.
    if (on == listening_) return;
    listening_ = on;
    const ModeController::Row<ModeGame> rows[] = {
        {MessageDefine::Msg_LoadingUIDidEnter, &ModeGame::InitGame},
        {MessageDefine::Msg_LoadingUIExitOver, &ModeGame::StartGame},
        {MessageDefine::Msg_GameUIEnter, &ModeGame::OnGameUIEnter},
        {MessageDefine::Msg_WindAnimOver, &ModeGame::OnWindAnimOver},
        {MessageDefine::Msg_Ready, &ModeGame::OnReady},
        {closeMessage_, &ModeGame::OnCloseSelf},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, rows);
    ListenOwn(on);
}

void ModeGame::InitGame(const funmsg::Payload&) { StartRoutine(LoadAssets()); }

engine::Routine ModeGame::LoadTemplate(std::string path, std::shared_ptr<engine::Template>* out) {
    return ModeController::LoadTemplate(name_, std::move(path), out);
}

engine::Routine ModeGame::LoadScenery(std::string path) {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(std::move(path), &templ);
    if (!templ) co_return;
    engine::GameObject* scenery = templ->Instantiate();
    scenery->GetTransform().SetParent(&GetTransform(), true);
    cj = scenery;
}

void ModeGame::OnCloseSelf(const funmsg::Payload&) {
    if (FollowTarget* camera = follow_.Get()) engine::Destroy(camera);
    // Emptied so that OnDestroy does not destroy the same FollowTarget again.
    follow_.Reset();
    Listen(false);
    engine::Destroy(GetGameObject());
}

void ModeGame::OnDestroy() {
    StopCamera();
    Listen(false);
    if (FollowTarget* camera = follow_.Get()) engine::Destroy(camera);
}

}  // namespace game
