#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// Slides whatever it sits on from side to side on its own, like TargetLRMove, and pauses itself on
// "Msg_EnableTargetMove" (false while an arrow flies).
class TargetShezhun : public engine::Component {
public:
    float speed = 1;
    bool canMove = true;
    engine::Vector3 moveDir{1, 0, 0};
    float flag = 1;
    engine::Vector3 tempVec;
    engine::Handle<engine::Transform> myTransform;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A boolean payload; anything else is logged and ignored.
    void OnEnableTargetMove(const funmsg::Payload& data);
};

}  // namespace game
