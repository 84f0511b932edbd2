/*
 * Stores the requested rate before applying it, so a value set ahead of Start is reapplied there.
 */
#include "src/shell/scenes/SetTargetFramerate.h"

#include "engine/core/Application.h"

namespace game {

void SetTargetFramerate::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond;
    SetFrameRate();
}

void SetTargetFramerate::SetFrameRate() { engine::Application::SetTargetFrameRate(targetFrameRate_); }

}  // namespace game
