#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// Keeps the image on its own object showing the local player's flag: on its first frame and on every
// "Msg_NationUpdate"; "AC" while the player has no nation. A code without a picture leaves the image
// empty. Main thread.
class FlagUpdater : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnNationChange(const funmsg::Payload& data);

private:
    engine::Handle<engine::Image> flag;
};

}  // namespace game
