#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/GameTest.h"

namespace game {
class Breath;
class CombineHand;
class SingleHeroContrl;
class Target;
}  // namespace game

namespace verararo_test {

using testing_support::BusRecorder;

// A range with the main camera and the first-person hand dressed from bow 101 (or another), arrow 201 and
// sight 301, the equipment tables holding one level row each.
class ShotRig : public testing_support::GameTest {
protected:
    static constexpr float kPullSpeed = 2;  // draw animation speed of the test bow
    static constexpr float kZoom = 20;      // degrees the test sight takes off the field of view

    void SetUp() override;

    // The online duel's set distances, in metres, as an accepted match reply holds them: sets 1 to 3, then
    // the shoot-off; the last one is repeated up to four sets. Also sets up the duel's shot tables.
    static void SetDuelDistances(const std::vector<float>& distances);

    void SpawnHero(int bowCategory = 101);
    // Touch-down at `at` and frames until the camera has flown to the sight; false when it never did.
    bool DrawToFullAim(engine::Vector2 at = {100, 100});
    // A target on the layer "Target": a box face across the range at `z`, its ring centre at (x, y, z).
    game::Target* MakeTarget(engine::Vector3 centre, int playerIndex = 1);

    engine::Camera* camera = nullptr;
    engine::GameObject* hero = nullptr;
    game::SingleHeroContrl* ctrl = nullptr;
    game::Breath* breath = nullptr;
    game::CombineHand* combine = nullptr;
};

}  // namespace verararo_test
