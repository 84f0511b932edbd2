#include "tests/support/ModelInView.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/StandInParts.h"
#include "tests/support/FrameDriver.h"

namespace testing_support {

ModelInView FollowModelInView(const engine::GameObject& model, const engine::Camera& camera, float seconds) {
    ModelInView seen;
    for (const double end = engine::Time::GameTime() + seconds; engine::Time::GameTime() < end;
         FrameDriver::Step(5)) {
        const std::optional<engine::Box> box = engine::StandInBounds(model, camera.GetTransform());
        // Continuing still runs the loop's Step, so a moment without a box passes uncounted and
        // time moves on.
        if (!box) continue;
        ++seen.samples;
        const engine::Matrix4x4 toWorld = camera.GetTransform().LocalToWorldMatrix();
        // The seeds lie outside the 0 to 1 view, so they cannot turn a miss into a hit: corners
        // from x 3 to 4 leave x0 at 2, a middle of 3, still outside.
        float x0 = 2, x1 = -1, y0 = 2, y1 = -1;
        bool inFront = true;
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of corner picks max or min on one axis: 5 is binary 101, so max x, min y,
            // max z.
            const engine::Vector3 local{corner & 1 ? box->max.x : box->min.x,
                                        corner & 2 ? box->max.y : box->min.y,
                                        corner & 4 ? box->max.z : box->min.z};
            const engine::Vector3 v = camera.WorldToViewportPoint(toWorld.MultiplyPoint(local));
            inFront = inFront && v.z > camera.NearClipPlane();
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        // One corner at or behind the near plane is enough. Such a sample is never also counted as
        // out of view.
        if (!inFront) {
            ++seen.behind;
            continue;
        }
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        if (cx < 0 || cx > 1 || cy < 0 || cy > 1) ++seen.outOfView;
    }
    return seen;
}

}  // namespace testing_support
