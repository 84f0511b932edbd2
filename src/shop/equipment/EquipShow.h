#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// The touch-turned 3D viewer of an equipment tab. With the primary pointer, each frame: a press sends
// "Msg_TouchEquipShowTips" true; a move turns the model by the horizontal movement (a bow -0.1 degree per
// unit about its vertical axis, an arrow or sight 0.2 per unit about its own z axis: per unit of movement,
// not per second); kReleaseSeconds after the release it sends the message with false once, a new press
// restarting the count. Main thread.
class EquipShow : public engine::Component {
public:
    static constexpr float kReleaseSeconds = 3;
    static constexpr float kBowDegreesPerUnit = -0.1f;
    static constexpr float kSpinDegreesPerUnit = 0.2f;

    // The model root to turn and how (0 bow, 1 arrow, 2 sight); sends "equipment_view" every time.
    void SetEquip(engine::Transform* root, int _type);
    // Hides the viewer and sends "Msg_CloseEquipShowTips".
    void Close();

    void Update() override;

    bool IsTouch() const { return isTouch; }

private:
    engine::Handle<engine::Transform> equip;
    engine::Vector3 curTouchPos;
    engine::Vector3 oldTouchPos;
    bool isTouch = false;
    float startTime = 0;
    bool counting = false;  // the release message is still due
    int type = 0;
};

}  // namespace game
