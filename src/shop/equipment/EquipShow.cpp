/*
 * Turns a 3D model by pointer drags and tells the message bus when touching starts and when it has
 * been over for a while. SetEquip names the model and its type; Update does the rest from polled
 * input, turning the model by the movement since the last frame and running the countdown after
 * the release.
 */
#include "src/shop/equipment/EquipShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

namespace {

engine::Vector3 Pointer() {
    const engine::Vector2 p = engine::Input::MousePosition();
    return {p.x, p.y, 0};
}

}  // namespace

void EquipShow::SetEquip(engine::Transform* root, int _type) {
    equip = engine::Handle<engine::Transform>(root);
    type = _type;
    Statistics::GA_DesignEvent("equipment_view");
}

void EquipShow::Close() {
    GetGameObject()->SetActive(false);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_CloseEquipShowTips);
}

void EquipShow::Update() {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    if (engine::Input::GetMouseButtonDown(0)) {
        isTouch = true;
        startTime = kReleaseSeconds;
        counting = true;
        // Both points start equal, so the press itself turns nothing and the first move is
        // measured from it.
        curTouchPos = oldTouchPos = Pointer();
        bus.RunListener(MessageDefine::Msg_TouchEquipShowTips, true);
    } else if (isTouch && engine::Input::GetMouseButton(0)) {
        curTouchPos = Pointer();
        const float dx = curTouchPos.x - oldTouchPos.x;
        if (engine::Transform* root = equip.Get(); root && dx != 0) {
            // A move of 50 units turns a bow by -5 degrees and the other types by 10.
            if (type == 0) {
                // Added to the local yaw: about the parent's vertical axis.
                root->SetLocalRotation(engine::Quaternion::AngleAxis(kBowDegreesPerUnit * dx, {0, 1, 0}) *
                                       root->LocalRotation());
            } else {
                root->Rotate({0, 0, 1}, kSpinDegreesPerUnit * dx, engine::Space::Self);
            }
        }
        oldTouchPos = curTouchPos;
    }
    if (engine::Input::GetMouseButtonUp(0)) isTouch = false;
    // startTime is refilled by each press and runs down only while nothing is touched; clearing
    // counting makes the message go out once.
    if (counting && !isTouch) {
        startTime -= engine::Time::DeltaTime();
        if (startTime <= 0) {
            counting = false;
            bus.RunListener(MessageDefine::Msg_TouchEquipShowTips, false);
        }
    }
}

}  // namespace game
