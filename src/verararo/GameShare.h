#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/player/HeadPicture.h"

namespace game {

class Target;

// Process-wide state of the current match. Static only; the program never resets it as a whole (tests do,
// through GameSingletons). Main thread only.
class GameShare {
public:
    // 1 career, 3 online 1v1, 4 Wi-Fi, 5 recorded challenge, 6 AR single, 7 AR multi, 10 hunting. Leaving a
    // mode keeps its value until the next entry sets another.
    static int CurMode;
    static inline std::shared_ptr<const std::string>& player1Tex = HeadPicture::ownPicture;  // null: none
    static engine::Vector3 hitPos;  // offset of the last generated landing point from its target centre
    static bool HitCollider;        // the last shot ray met a collider on the layer "Target"
    static engine::Handle<Target> HitTarget;
    static float moveSpeed;  // the duel target's movement speed from the match reply

    // Every mode but the career (hunting and AR included).
    static bool IsPvpMode() { return CurMode > 2; }
    static bool IsHuntingMode() { return CurMode == 10; }
    // Centre of the screen's safe area in screen pixels.
    static engine::Vector2 GetFrontSight();

    static void Reset();
};

}  // namespace game
