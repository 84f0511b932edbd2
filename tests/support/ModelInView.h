#pragma once

#include "engine/EngineFwd.h"

namespace testing_support {

// What a preview's camera saw of its model while frames ran: how many moments were sampled, at how many
// some of the model's drawn shapes reached the camera (at or behind its near plane), and at how many the
// middle of what it draws stood outside the view.
struct ModelInView {
    int samples = 0;
    int behind = 0;
    int outOfView = 0;
};

// Runs frames for `seconds` of game time, sampling every fifth; needs the stand-in table loaded.
ModelInView FollowModelInView(const engine::GameObject& model, const engine::Camera& camera, float seconds);

}  // namespace testing_support
