#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// A hint inside a tutorial panel: the sight hint ("bowsight") for mode 1, the wind hint ("wind") for any
// other mode, chosen on its first frame. Main thread only.
class GuidePanel : public engine::Component {
public:
    static constexpr float kRemoveSeconds = 0.1f;

    int mode = 0;

    void Awake() override;
    void Start() override;
    // Removes the panel's own object shortly after.
    void OnRemoveGuide(const funmsg::Payload& data);

private:
    engine::Handle<engine::GameObject> bowsight;
    engine::Handle<engine::GameObject> wind;
};

}  // namespace game
