/*
 * Runs the same slide as TargetLRMove with its own state, and lets a bus message switch `canMove`,
 * so a paused node resumes from where it stopped in the same direction.
 */
#include "src/verararo/targets/TargetShezhun.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/targets/TargetLRMove.h"

namespace game {

void TargetShezhun::Awake() {
    myTransform = &GetTransform();
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_EnableTargetMove,
                                         funmsg::Bind(this, &TargetShezhun::OnEnableTargetMove));
}

void TargetShezhun::OnDestroy() {
    // Has to name the same object and method as the registration in Awake, so that the bus stops
    // calling this component once it is destroyed.
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_EnableTargetMove,
                                       funmsg::Bind(this, &TargetShezhun::OnEnableTargetMove));
}

void TargetShezhun::Update() {
    if (!canMove) return;
    TargetLRMove::Slide(GetTransform(), moveDir, speed, engine::Time::DeltaTime(), flag, tempVec);
}

void TargetShezhun::OnEnableTargetMove(const funmsg::Payload& data) {
    const bool* on = PayloadAs<bool>(data);
    if (!on) {
        engine::Log::Warning("TargetShezhun: \"Msg_EnableTargetMove\" needs a boolean; ignored");
        return;
    }
    canMove = *on;
}

}  // namespace game
