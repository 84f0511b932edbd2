/*
 * Builds the scene of a two-archer duel and keeps the handles to its parts: scenery, targets,
 * distance markers, archers, hands and arrows. LoadAssets loads them one after another, placing
 * each under the owning controller, and reports the end on the bus. The opening then pans the
 * camera between the recorded positions, and Ruchang ends the pan in the shooting pose. Which
 * arrow is made, and into which list it goes, follows the turn held in OneVsOneGameConfig.
 * RecordCameraPos has to run before anything that uses the camera positions, the hands included.
 */
#include "src/duel/battle/DuelStaging.h"

#include <cmath>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/data/player/UserData.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/duel/battle/OneVsOneHeroContrl.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/SingleHeroContrl.h"

namespace game {

namespace {

// Sideways shift of each archer from the template's own position: with a template x of 0.5, side 1
// stands at -6.5 and side 2 at 7.5.
constexpr float kHeroSide = 7;

}  // namespace

void DuelStaging::RecordCameraPos() {
    StartPos = {12, 5, -1.01f};
    ReadyPos1 = {-6.96f, 1.6917f, -0.3627f};
    ReadyPos2 = {6.83f, 1.7f, -0.24f};
}

void DuelStaging::ResetCameraPos(engine::Transform* camera) const { DuelSteps::ResetCamera(camera, StartPos); }

engine::Transform& DuelStaging::Parent() { return owner_.GetTransform(); }

engine::Routine DuelStaging::Load(std::string path, std::shared_ptr<engine::Template>* out) {
    return ModeController::LoadTemplate(Who(), std::move(path), out);
}

engine::Routine DuelStaging::LoadAssets() {
    // Each step waits for the one before it. A step whose template is missing simply returns, so
    // the end message is sent even when a part could not be loaded, and the handles of such parts
    // stay empty.
    co_await LoadCJ();
    co_await LoadTarget();
    co_await LoadDistance();
    co_await LoadMan();
    co_await LoadHand();
    co_await LoadArrow();
    Bus().RunListener(MessageDefine::Msg_SingleGameLoadOver);
}

int DuelStaging::ArenaId() const {
    // Without a current entry the id is 0, which never matches the special case for arena 1 in
    // SceneModelPath.
    return OneVsOneGameConfig::curEntry ? OneVsOneGameConfig::curEntry->id : 0;
}

std::string DuelStaging::SceneModelPath(int arenaId, int sceneId) {
    // The player's scene style counts in arena 1 only. In any other arena, or with the new style,
    // scene 3 gives the common prefix followed by "3".
    if (arenaId == 1 && UserData::GetInstance().useOldScene) return DuelSteps::kOldScenePath;
    return DuelSteps::kScenePathPrefix + std::to_string(sceneId);
}

engine::Routine DuelStaging::LoadCJ() {
    std::shared_ptr<engine::Template> templ;
    co_await Load(SceneModelPath(ArenaId(), SceneryId()), &templ);
    // Scene 1 stands in for a scenery that did not load, but only when the mode allows it;
    // otherwise `cj` stays empty.
    if (!templ && SceneryFallback()) co_await Load(DuelSteps::kScenePathPrefix + std::string("1"), &templ);
    if (templ) cj = DuelSteps::Place(*templ, Parent());
}

engine::Routine DuelStaging::LoadTarget() {
    const std::optional<TargetData> target = MatchTarget();
    if (!target) co_return;
    const float d = OneVsOneGameConfig::GetTargetDistance();
    // Set before the model is loaded, so the speed holds even if no target appears.
    GameShare::moveSpeed = target->speed;
    // Another player's word names the model: only a known kind is loaded, anything else is the basic one.
    std::string name = target->name;
    engine::Log::Info(std::string(Who()) + ": target " + name);
    std::shared_ptr<engine::Template> templ;
    // The name goes in by pointer because the loader may replace it. TargetNamed therefore runs
    // after the load, and before the template check, so the mode hears the final name even when
    // the model is missing.
    co_await DuelSteps::LoadTarget(Who(), &name, &templ);
    TargetNamed(name);
    if (!templ) co_return;
    JianBa1 = DuelSteps::MakeTarget(*templ, Parent(), 1, d, name, d, target->speed, Who());
    JianBa2 = DuelSteps::MakeTarget(*templ, Parent(), 2, d, name, d, target->speed, Who());
}

engine::Routine DuelStaging::LoadDistance() {
    std::shared_ptr<engine::Template> templ;
    co_await Load(DuelSteps::kBarPath, &templ);
    if (!templ) co_return;
    // The marker works with whole units while the targets keep the exact distance: 18.9 gives a
    // marker for 18, placed at 18 less kMarkerBack.
    const int m = static_cast<int>(std::trunc(OneVsOneGameConfig::GetTargetDistance()));
    const engine::Vector3 back{0, 0, static_cast<float>(m) - DuelSteps::kMarkerBack};
    DisBar1 = DuelSteps::MakeMarker(*templ, Parent(), m, kMarker1Shift + back, Who());
    DisBar2 = DuelSteps::MakeMarker(*templ, Parent(), m, kMarker2Shift + back, Who());
}

engine::Routine DuelStaging::LoadMan() {
    std::shared_ptr<engine::Template> templ;
    co_await Load(kHeroPath, &templ);
    if (!templ) co_return;
    for (int side = 1; side <= 2; ++side) {
        engine::GameObject* hero = DuelSteps::Place(*templ, Parent());
        if (!hero) continue;
        hero->SetActive(true);
        engine::Transform& t = hero->GetTransform();
        t.SetLocalPosition(t.LocalPosition() + engine::Vector3{side == 1 ? -kHeroSide : kHeroSide, 0, 0});
        (side == 1 ? Hero1 : Hero2) = hero;
    }
}

engine::Routine DuelStaging::LoadHand() {
    std::shared_ptr<engine::Template> templ;
    co_await Load(DuelSteps::kHandPath, &templ);
    if (!templ) co_return;
    const UserData& user = UserData::GetInstance();
    engine::GameObject& hand1 =
        DuelSteps::MakeHand(*templ, Parent(), 1, user.GetEquipBow(), user.GetEquipArrow(),
                            user.GetEquipSight(), ReadyPos1, combine1, Who());
    contrl1 = DuelSteps::ArmPlayer(hand1);
    // Hidden only after it has been armed; the controller handle taken from it is kept for the
    // turns to come.
    hand1.SetActive(false);

    // The opponent's equipment is already one this phone knows (repaired when it was taken).
    const std::optional<Kit> opp = Opponent();
    // Without the opponent's kit only the player's hand exists, and `contrl2` stays empty.
    if (!opp) co_return;
    engine::GameObject& hand2 =
        DuelSteps::MakeHand(*templ, Parent(), 2, opp->bow, opp->arrow, opp->sight, ReadyPos2, combine2, Who());
    contrl2 = DuelSteps::ArmOpponent(hand2, opp->bow, opp->sight, opp->arrow, Who());
    hand2.SetActive(false);
}

std::optional<std::string> DuelStaging::ArrowPath() const {
    int id = UserData::GetInstance().GetEquipArrow();
    // The path follows the archer whose turn it is. On the opponent's turn with no kit known there
    // is no path, and both callers then make no arrow.
    if (!OneVsOneGameConfig::IsMyTurn()) {
        const std::optional<Kit> opp = Opponent();
        if (!opp) return std::nullopt;
        id = opp->arrow;
    }
    return DuelSteps::kArrowPathPrefix + std::to_string(id);
}

std::vector<engine::Handle<engine::GameObject>>& DuelStaging::TurnArrows() {
    // Has to use the same turn test as ArrowPath, or an arrow would be filed under the wrong
    // archer.
    return OneVsOneGameConfig::IsMyTurn() ? arrows1 : arrows2;
}

engine::Routine DuelStaging::LoadArrow() {
    const std::optional<std::string> path = ArrowPath();
    if (!path) co_return;
    std::shared_ptr<engine::Template> templ;
    co_await Load(*path, &templ);
    if (!templ) co_return;
    // The path was chosen before the wait and the list is chosen after it, so the turn must not
    // change while the model loads.
    DuelSteps::ArmArrow(*templ->Instantiate(owner_.GetGameObject()), TurnArrows());
}

void DuelStaging::SetArrow() {
    if (const std::optional<std::string> path = ArrowPath())
        DuelSteps::MakeArrowNow(*path, *owner_.GetGameObject(), TurnArrows(), Who());
}

void DuelStaging::MoveToSetDistance() {
    // Moves the existing targets and markers instead of loading new ones; the distance is read at
    // the call, so the round must have been advanced by then.
    DuelSteps::MoveToDistance(OneVsOneGameConfig::GetTargetDistance(), JianBa1, JianBa2, DisBar1, DisBar2);
}

// ---- The opening.

void DuelStaging::StartGame(engine::Transform* camera, engine::Handle<engine::Object> owner,
                            std::function<void()> onPanned) {
    // The track name is put together from the mode's number: a MusicId of 2 asks for "BG2".
    Bus().RunListener(MessageDefine::PLAY_IngameBGM, MicData{"BG" + std::to_string(MusicId()), true});
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"scene_start", false});
    DuelSteps::Pan(camera, ReadyPos1, ReadyPos2, moveTween_, rotateTween_,
                   [owner, onPanned = std::move(onPanned)] {
                       // The pan can end after the controller has been destroyed; its handle is
                       // then empty and the battle window is not opened.
                       if (owner.Get() && onPanned) onPanned();
                   });
}

void DuelStaging::KillPan() {
    // Reached from Ruchang and from both teardown paths, so it also runs when the pan has finished
    // or never began.
    moveTween_.Kill();
    rotateTween_.Kill();
}

void DuelStaging::Ruchang(engine::Transform* camera) {
    // The pan must stop first; a tween still running would go on moving the camera out of the pose
    // just taken.
    KillPan();
    DuelSteps::TakePose(camera, ReadyPos1, ReadyPos2, Hero1, Hero2);
}

}  // namespace game
