#pragma once

#include <string>

#include "engine/core/Math.h"
#include "tests/src/verararo/ShotRig.h"

namespace game {
class ArrowCotrl;
class FollowTarget;
class Target;
}  // namespace game

namespace verararo_test {

// A career range for one shot's flight: the shot camera on the main camera, the hand raised to 1.5 above the
// ground, level 1 at 15 units, and targets built from the frame and surface assets of the game.
class FlightRig : public ShotRig {
protected:
    void SetUp() override;

    static constexpr float kTargetHeight = 1.5f;

    // A target of the given kinds with its frame at (x, kTargetHeight, z).
    game::Target* BuildTarget(float z, const std::string& type = "Basic",
                              const std::string& surface = "Basic", float x = 0);
    // A duel at 15 units: player one's lane target at x -7, player two's at 7, both set as the lanes'.
    struct DuelLanes {
        game::Target* mine;
        game::Target* theirs;
    };
    DuelLanes BuildDuelLanes();
    // A fresh arrow "arrow_201" (head 0.6 ahead of its origin, an impact sound) graded against `target`; it
    // becomes the career's current arrow.
    game::ArrowCotrl* MakeArrow(game::Target* target, int playerIndex = 1);
    // The release as the aim controller sends it: the ray's outcome, then "Msg_HitPos" and "Msg_Shoot"
    // (unless not `shoot`). A hit in the career also books the struck target and its first surface as the
    // shot ray does.
    void Release(engine::Vector3 point, game::Target* struck, bool shoot = true);
    // Frames until the arrow has finished; false when it never did.
    bool FlyUntilStay(game::ArrowCotrl& arrow, float frame = testing_support::FrameDriver::kFrame);
    static engine::Vector3 Centre(const game::Target& target);

    game::FollowTarget* follow = nullptr;
};

}  // namespace verararo_test
