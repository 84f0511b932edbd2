#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The avatar window's social-picture block: hidden unless the player logged in with Facebook or WeChat; a
// WeChat player's cached picture is drawn in it. Its close button hides the panel. Filled at its first frame.
// Layout parts: "fbHead" with "fbHead/fbHeadImg" (image), "btnClose". Main thread.
class SelectHeadPanel : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void OnClickClose();

private:
    engine::Handle<engine::GameObject> fbHead;
    engine::Handle<engine::Image> fbHeadImg;
};

}  // namespace game
