#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// A shootable gift box of a career scene. It changes state only through its two operations, which the
// scene's own data calls. Main thread only.
class Gift : public engine::Component {
public:
    bool isDie = false;  // shot away
    engine::Handle<engine::MeshRenderer> mesh;

    void Start() override;

    // Shot: gone until OnRefreshBox.
    void ShowBoom();
    // Back again, renderer on; the payload is not read.
    void OnRefreshBox(const funmsg::Payload& data);
};

}  // namespace game
