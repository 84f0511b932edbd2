/*
 * Measures a hit point against the target's centres and turns the distance into a ring grade.
 * GetDistanceByHitpos stores `distance` and `angle` on the target it is called on, and
 * GetGradeByHitPosPvp copies them into the result, so measuring must come before reading. The hit
 * flags in GameShare have to be those of the same shot.
 */
#include "src/verararo/Target.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/duel/OneVsOneGameConfig.h"
#include "src/verararo/GameShare.h"

namespace game {

namespace {

struct RingBound {
    float upTo;
    int grade;
};
// Upper bounds, inclusive and in rising order, because the first match wins: 0.1 passes 0.058 and
// 0.09 and gets grade 9.
constexpr RingBound kRings[] = {{0.058f, 11}, {0.09f, 10}, {0.155f, 9}, {0.229f, 8}, {0.318f, 7}, {0.399f, 6},
                                {0.491f, 5},  {0.566f, 4}, {0.654f, 3}, {0.732f, 2}, {0.814f, 1}};

std::string Text(engine::Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

}  // namespace

engine::Transform* Target::GetTargetCenter(int index) const {
    if (index < 0 || index >= static_cast<int>(TargetCenterTrans.size())) return nullptr;
    return TargetCenterTrans[index].Get();
}

float Target::GetDistanceByHitpos(engine::Vector3 point) {
    float best = std::numeric_limits<float>::max();
    engine::Vector3 bestCentre;
    engine::Vector3 bestProjected = point;
    for (const auto& handle : TargetCenterTrans) {
        engine::Transform* centre = handle.Get();
        if (!centre) continue;
        engine::Vector3 c = centre->Position();
        // Taking the centre's z leaves only the offset within the x-y plane, so depth does not
        // count.
        engine::Vector3 projected{point.x, point.y, c.z};
        float d = engine::Vector3::Distance(projected, c);
        if (d < best) {  // equal distances keep the lower mount
            best = d;
            bestCentre = c;
            bestProjected = projected;
        }
    }
    distance = best;
    engine::Vector3 offset = bestProjected - bestCentre;
    angle = 0;
    if (offset.SqrMagnitude() > 0) {
        angle = engine::Vector3::Angle(engine::Vector3{1, 0, 0}, offset);
        // The measured angle runs from 0 to 180 and cannot tell up from down; an offset straight
        // down measures 90 and becomes 270.
        if (offset.y < 0) angle = 360 - angle;
        if (angle >= 360) angle -= 360;
    }
    engine::Log::Warning("最近的靶心距离：" + std::to_string(best) + " 靶心位置：" + Text(bestCentre) +
                         " 击中位置：" + Text(bestProjected));
    return best;
}

int Target::GetGradeByDistance(float d) const {
    for (const auto& ring : kRings) {
        if (d <= ring.upTo) return ring.grade;
    }
    // Past the last ring, a hit on a target with `basicFrame` scores 0 and everything else -1.
    return GameShare::HitCollider && basicFrame ? 0 : -1;
}

OneShotData Target::GetGradeByHitPosPvp(engine::Vector3 point, int playerIndex) {
    OneShotData shot;
    shot.valid = true;
    Target* hit = GameShare::HitTarget.Get();
    // The arrow struck a target of another index: it scores -1, but the duel's targets are
    // measured anyway so that their `distance` and `angle` belong to this shot.
    if (playerIndex == PlayerIndex && GameShare::HitCollider && hit && hit->PlayerIndex != PlayerIndex) {
        if (Target* second = OneVsOneGameConfig::CurTarget2.Get()) second->GetDistanceByHitpos(point);
        if (Target* first = OneVsOneGameConfig::CurTarget1.Get()) first->GetDistanceByHitpos(point);
        shot.result = -1;
    } else {
        float d = GetDistanceByHitpos(point);
        shot.result = GameShare::HitCollider ? GetGradeByDistance(d) : -1;
    }
    shot.distance = distance;
    shot.angle = angle;
    return shot;
}

}  // namespace game
