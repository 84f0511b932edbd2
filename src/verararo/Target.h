#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/duel/OneShotData.h"

namespace engine {
class Transform;
}

namespace game {

// A target of a shooting mode, as far as the shot ray and the duel grading need it: its owner in a duel and
// its ring centres, one per mount in mount order (filled by whoever builds the surfaces). Frames, surfaces
// and movers join it with their own work. Main thread only.
class Target : public engine::Component {
public:
    int PlayerIndex = 1;
    bool basicFrame = true;  // a plain frame: a hit outside the rings still grades 0
    std::vector<engine::Handle<engine::Transform>> TargetCenterTrans;
    float distance = 0;
    float angle = 0;

    // Nearest-centre distance of the point projected onto each centre's plane; sets `distance` and `angle`
    // (degrees from +x towards +y, [0, 360)). A target without centres answers a very large distance.
    float GetDistanceByHitpos(engine::Vector3 point);
    // 11 (best) to 1 by the ring table; beyond it 0 on a plain frame when the ray hit, else -1.
    int GetGradeByDistance(float d) const;
    int GetGradeByHitPos(engine::Vector3 point) { return GetGradeByDistance(GetDistanceByHitpos(point)); }
    // The duel grading of one shot by player `playerIndex`.
    OneShotData GetGradeByHitPosPvp(engine::Vector3 point, int playerIndex);
    engine::Transform* GetTargetCenter(int index) const;
};

}  // namespace game
