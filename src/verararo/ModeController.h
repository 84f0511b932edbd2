#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/EngineFwd.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class FollowTarget;

// What the scene controllers of the shooting modes share: the steps of their creation, the row type of their
// bus listener tables (registered with `UnsafeMsgCenter::Listen`) and the loads of their asset chains. Main
// thread only.
class ModeController {
public:
    template <class T>
    using Row = std::pair<const char*, void (T::*)(const funmsg::Payload&)>;

    // On creation of a mode: deep-link challenges off, downloaded head pictures dropped, the resource cache
    // emptied (the mode loads its own).
    static void EnterMode();

    // The main camera as the mode's shot camera: its transform into `shootCamera` and its one FollowTarget
    // (added when missing; a second would answer every camera return twice). Null, logged with `who`,
    // without a main camera.
    static FollowTarget* TakeShotCamera(engine::Handle<engine::Transform>& shootCamera, const char* who);

    // Loads `path` through the shared cache; `out` stays null, with a warning naming `who`, when the
    // resource yields no object and that part of the scene is left out.
    static engine::Routine LoadTemplate(std::string who, std::string path,
                                        std::shared_ptr<engine::Template>* out);
};

}  // namespace game
