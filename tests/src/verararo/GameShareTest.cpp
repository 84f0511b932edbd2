/*
 * Checks the shared mode tests, the starting state and the front sight position by setting the
 * static mode or the safe area and reading the answer back.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "src/verararo/GameShare.h"
#include "tests/support/GameTest.h"

namespace {

using game::GameShare;

class GameShareTest : public testing_support::GameTest {};

TEST_F(GameShareTest, ModeTestsFollowTheRunningMode) {
    struct Case {
        int mode;
        bool pvp;
        bool hunting;
    };
    // Mode 10 is the one case here that is both PvP and hunting.
    const Case cases[] = {{1, false, false}, {3, true, false}, {4, true, false}, {5, true, false},
                          {6, true, false},  {7, true, false}, {10, true, true}};
    for (const auto& c : cases) {
        GameShare::CurMode = c.mode;
        EXPECT_EQ(GameShare::IsPvpMode(), c.pvp) << "mode " << c.mode;
        EXPECT_EQ(GameShare::IsHuntingMode(), c.hunting) << "mode " << c.mode;
    }
}

TEST_F(GameShareTest, StartsInTheCareerWithNoShot) {
    EXPECT_EQ(GameShare::CurMode, 1);
    EXPECT_FALSE(GameShare::HitCollider);
    EXPECT_FALSE(GameShare::HitTarget);
}

TEST_F(GameShareTest, FrontSightIsTheSafeAreaCentre) {
    EXPECT_EQ(GameShare::GetFrontSight(), (engine::Vector2{540, 960}));
    ASSERT_TRUE(engine::Screen::SetSafeArea({0, 100, 1080, 1700}));  // a notch at the top, a bar below
    // The area spans y 100 to 1800, so its middle is 100 + 1700 / 2 = 950.
    EXPECT_EQ(GameShare::GetFrontSight(), (engine::Vector2{540, 950}));
}

}  // namespace
