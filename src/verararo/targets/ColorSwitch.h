#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// A three-colour indicator of a career scene (1 red, 2 yellow, 3 blue) that moves on every
// SingleGameConfig::ColorTime + 0.6 seconds and stands still while "Msg_EnableTargetMove" says false. The
// colour is shared by every switch and kept across levels. Main thread only.
class ColorSwitch : public engine::Component {
public:
    static int curColor;
    static int lastColor;

    engine::Handle<engine::Image> Red;
    engine::Handle<engine::Image> Yellow;
    engine::Handle<engine::Image> Blue;
    float counter = 0;   // seconds since the last change
    bool change = true;  // cycling allowed

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A boolean payload; anything else is logged and ignored.
    void EnableChange(const funmsg::Payload& data);
    void RefreshColor();
    void ChangeColor();

    static void Reset();

private:
    engine::Image* ImageOf(int color) const;
    float Period() const;
};

}  // namespace game
