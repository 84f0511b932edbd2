/*
 * Checks when, where and how many animals the hunting controller spawns. Each test builds a
 * layout, starts play on it and then steps frame by frame, noting the game time whenever the
 * number of live animals grows. Those times are compared with the layout's minimum, maximum and
 * refresh interval, which are the first three arguments of SpawnLayout. Escapes are announced over
 * the message bus to make room for new animals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/data/tables/GameData.h"
#include "src/hunting/HuntingGame.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "tests/src/hunting/HuntingFixture.h"

namespace {

using hunting_test::Point;
using hunting_test::SpawnLayout;
using testing_support::FrameDriver;

// The spawner once play has begun, frame by frame with every model loaded afresh, so each animal load
// takes at least one frame as a first load does.
class HuntingSpawnerTest : public hunting_test::HuntingTest {
protected:
    // The order matters: the layout has to be in place before the scene is entered, and assets are
    // loaded before play begins. A test that edits tables or birth points does so before calling
    // this.
    void Start(const game::HuntingScene& scene) {
        UseLayout(1, scene);
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(LoadAssets());
        ASSERT_TRUE(Play());
    }
    size_t Live() const { return controller->animalDic.size(); }
    // Runs `seconds` and answers the game times at which the live count grew. Fails the test when it grew
    // by more than one in a frame (two loads were in flight) or beyond `max`.
    std::vector<double> Run(float seconds, size_t max, const std::function<void()>& eachFrame = {}) {
        std::vector<double> grew;
        const double end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() < end) {
            const size_t before = Live();
            // Dropping the loaded resources before each step forces the next animal to be loaded
            // again, so a second load started too early would show up as a jump in the count.
            game::ResourcesManager::RemoveAll();
            Step();
            if (eachFrame) eachFrame();
            // Compares the count before and after one step, so a frame in which one animal leaves
            // and another arrives would not register as growth.
            if (Live() > before) {
                EXPECT_EQ(Live(), before + 1) << "two animals arrived in one frame";
                grew.push_back(engine::Time::GameTime());
            }
            EXPECT_LE(Live(), max);
        }
        return grew;
    }
    // The animal is gone from animalDic as soon as this returns; a test below reads the reduced
    // count without stepping a frame.
    void Escape(int index) {
        game::UnsafeMsgCenter::Instance().RunListener(game::MessageDefine::Msg_HuntingAnimalEscape, index);
    }
};

TEST_F(HuntingSpawnerTest, BelowTheMinimumLoadsBackToBackThenEveryRefreshUntilTheMaximum) {
    Start(SpawnLayout(3, 5, 2, {1}));
    const double begun = engine::Time::GameTime();
    const std::vector<double> grew = Run(6, 5);
    ASSERT_EQ(grew.size(), 5u);
    // Four animals are expected in quick succession although the minimum is three; only the fifth
    // waits for the refresh of 2 seconds. The allowance of four frames leaves room for the load
    // itself.
    for (size_t i = 0; i < 4; ++i) {
        const double previous = i == 0 ? begun : grew[i - 1];
        EXPECT_LE(grew[i] - previous, 4 * FrameDriver::kFrame) << "animal " << i << " follows at once";
    }
    EXPECT_NEAR(grew[4] - grew[3], 2, 0.05) << "the fifth after one refresh";

    // The time still to wait when the fifth animal arrived. If it reads 1.9, the refill is
    // expected about 1.9 seconds after the escape, not a full refresh later.
    const float stood = controller->loadAniTime;
    EXPECT_TRUE(Run(5, 5).empty()) << "no animal while five live";
    EXPECT_FLOAT_EQ(controller->loadAniTime, stood) << "the timer stands still while five live";

    Escape(2);
    const double freed = engine::Time::GameTime();
    const std::vector<double> refill = Run(stood + 0.5f, 5);
    ASSERT_EQ(refill.size(), 1u);
    EXPECT_NEAR(refill[0] - freed, stood, 0.05) << "the timer goes on from where it stood";
    EXPECT_EQ(controller->animalDic.count(2), 0u);
    // The first five animals took indexes 0 to 4, so the refill must be 5 even though 2 is free.
    // The map is ordered by key, which makes its last entry the highest index.
    EXPECT_EQ(controller->animalDic.rbegin()->first, 5) << "indexes are never reused";
}

TEST_F(HuntingSpawnerTest, MinimumEqualToTheMaximumRefillsAtOnceAndNeverBeyond) {
    Start(SpawnLayout(4, 4, 3, {1, 2}));
    ASSERT_EQ(Run(1, 4).size(), 4u);
    // Eight seconds spans more than two refreshes of 3 seconds, so a timer that ignored the
    // maximum would be caught.
    EXPECT_TRUE(Run(8, 4).empty());
    Escape(0);
    Escape(3);
    EXPECT_EQ(Live(), 2u);
    const std::vector<double> refill = Run(1, 4);
    EXPECT_EQ(refill.size(), 2u);
    EXPECT_EQ(Live(), 4u);
}

TEST_F(HuntingSpawnerTest, ABirthPointWithoutAnimalsIsNeverDrawn) {
    game::HuntingScene scene = SpawnLayout(3, 3, 1, {1});
    // Only the middle point lists an animal, so each of the three spawned animals has to come from
    // (15, 0, 70).
    scene.birthPoints = {Point(-20, 50, {}), Point(15, 70, {2}), Point(20, 80, {})};
    Start(scene);
    Run(1, 3);
    ASSERT_EQ(Live(), 3u);
    for (const auto& [index, animal] : controller->animalDic)
        hunting_test::ExpectWalkedFrom(*animal.Get(), {15, 0, 70});
}

TEST_F(HuntingSpawnerTest, ALayoutWithoutUsableBirthPointsSpawnsNothingAndSaysSoOnce) {
    game::HuntingScene scene = SpawnLayout(2, 4, 1, {});
    Start(scene);
    EXPECT_TRUE(Run(3, 0).empty());
    // With no animal live the count stays below the minimum of 2 for the whole run, yet the
    // message may be logged just once, not once per frame.
    EXPECT_EQ(log.Count("has no birth point with animals"), 1u);
}

TEST_F(HuntingSpawnerTest, AMissingAnimalModelIsTriedAgainAtTheNextDueTime) {
    game::HuntingAnimalConfig ghost = game::GameData::GetInstance().HuntingAnimalDic.at(1);
    ghost.id = 98;
    ghost.prefabName = "Missing";
    game::GameData::GetInstance().HuntingAnimalDic[98] = ghost;
    // A minimum of 0 leaves only the refresh timer to trigger loads, so a failed load is not
    // followed at once by another.
    Start(SpawnLayout(0, 3, 1, {98}));
    const std::string tried = "\"prefab/animal/Missing\" yields no object";
    std::vector<double> tries;
    Run(3.5f, 0, [&] {
        // Notes the game time whenever the log gains another failure, which turns log lines into a
        // list of attempts.
        if (log.Count(tried) > tries.size()) tries.push_back(engine::Time::GameTime());
    });
    ASSERT_EQ(tries.size(), 3u) << "one try per refresh";
    for (size_t i = 1; i < tries.size(); ++i) EXPECT_NEAR(tries[i] - tries[i - 1], 1, 0.05);
    // A failed load must also clear the loading flag, not just a successful one.
    EXPECT_FALSE(controller->isLoadingAni);
    EXPECT_EQ(controller->animalIndex, 0) << "a failed load uses no index";
}

}  // namespace
