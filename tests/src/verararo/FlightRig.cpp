/*
 * Extends the shot rig with a following camera, a raised hero and helpers that build targets and
 * arrows, send a release and step frames until the landing. A target has to exist before the arrow
 * graded against it, and the arrow before the release it should answer. The helpers register what
 * they build in the career's static state, which the tests then read or clear.
 */
#include "tests/src/verararo/FlightRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "src/career/SingleGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/targets/Target.h"

namespace verararo_test {

using game::SingleGameConfig;

// The base set-up comes first because the camera used right after it belongs to the base, and
// SpawnHero has to precede the move of the hero.
void FlightRig::SetUp() {
    ShotRig::SetUp();
    follow = camera->GetGameObject()->AddComponent<game::FollowTarget>();
    SpawnHero();
    hero->GetTransform().SetPosition({0, 1.5f, 0});
    SingleGameConfig::config.levelId = 1;
    SingleGameConfig::config.TargetDistance = 15;
    Step(1);
}

// Leaves CurMode to the caller. The braces evaluate left to right, so player one's target is built
// first and becomes the career's current target if none was set.
FlightRig::DuelLanes FlightRig::BuildDuelLanes() {
    SetDuelDistances({15});
    DuelLanes lanes{BuildTarget(15, "Basic", "Basic", -7), BuildTarget(15, "Basic", "Basic", 7)};
    game::OneVsOneGameConfig::CurTarget1 = lanes.mine;
    game::OneVsOneGameConfig::CurTarget2 = lanes.theirs;
    return lanes;
}

game::Target* FlightRig::BuildTarget(float z, const std::string& type, const std::string& surface, float x) {
    auto templ = engine::Resources::Load<engine::Template>("prefab/Target/Target_Basic");
    if (!templ) {
        ADD_FAILURE() << "no frame asset";
        return nullptr;
    }
    engine::GameObject* object = templ->Instantiate();
    object->GetTransform().SetPosition({x, kTargetHeight, z});
    auto* target = object->GetComponent<game::Target>();
    game::TargetInfo info;
    info.TargetType = type;
    info.TargetSurfaceType = surface;
    info.TargetDistance = z;
    // A failed build is reported without ending the test, and the caller gets null; nothing has
    // been added to the target list by then.
    if (!target || !target->CreateTargetInfo(info)) {
        ADD_FAILURE() << "target did not build";
        return nullptr;
    }
    SingleGameConfig::newTargetList.emplace_back(target);
    // Later targets are listed without replacing the current one.
    if (!SingleGameConfig::CurTarget) SingleGameConfig::CurTarget = target;
    return target;
}

game::ArrowCotrl* FlightRig::MakeArrow(game::Target* target, int playerIndex) {
    engine::GameObject* object = engine::GameObject::Create("arrow_201");
    object->GetTransform().SetPosition({0, -5, 0});
    engine::GameObject* head = engine::GameObject::Create("head", object);
    head->GetTransform().SetLocalPosition({0, 0, 0.6f});
    object->AddComponent<engine::AudioSource>();
    auto* arrow = object->AddComponent<game::ArrowCotrl>();
    arrow->CurTarget = target;
    arrow->HandBreath = breath;
    arrow->PlayerIndex = playerIndex;
    // The arrow made last is the current one, which matters when a test makes two.
    SingleGameConfig::curActrl = arrow;
    return arrow;
}

// A null struck target clears HitCollider but leaves HitTarget at its old value. The outcome is
// stored before the messages go out, since tests read the arrow's grade as soon as this returns.
void FlightRig::Release(engine::Vector3 point, game::Target* struck, bool shoot) {
    game::GameShare::HitCollider = struck != nullptr;
    if (struck) {
        game::GameShare::HitTarget = struck;
        if (!game::GameShare::IsPvpMode()) {
            SingleGameConfig::CurTarget = struck;
            SingleGameConfig::hitTargetList.emplace_back(struck->GetSurface(0));
        }
    }
    auto& bus = game::UnsafeMsgCenter::Instance();
    bus.RunListener(game::MessageDefine::Msg_HitPos, point);
    if (shoot) bus.RunListener(game::MessageDefine::Msg_Shoot);
}

bool FlightRig::FlyUntilStay(game::ArrowCotrl& arrow, float frame) {
    // The handle turns null if the arrow is destroyed in flight, which ends the wait and counts as
    // finished.
    engine::Handle<game::ArrowCotrl> handle(&arrow);
    return testing_support::FrameDriver::RunUntil([&] { return !handle || handle->stay; }, 3000, frame);
}

engine::Vector3 FlightRig::Centre(const game::Target& target) {
    return target.GetTargetCenter(0)->Position();
}

}  // namespace verararo_test
