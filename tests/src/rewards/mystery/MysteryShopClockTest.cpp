#include <gtest/gtest.h>

#include "src/rewards/mystery/MysteryShopClock.h"

namespace game {
namespace {

// A card row counting `row` seconds, a gold box and a bronze box counting `bronze` seconds.
MysteryInfoNetData Shop(int row, int bronze) {
    MysteryInfoNetData info;
    info.cardsList.coolDown = row;
    MysteryBoxItem gold;
    gold.boxType = 0;
    gold.coolDown = 50;
    MysteryBoxItem box;
    box.boxType = 1;
    box.coolDown = bronze;
    info.boxesList.items = {gold, box};
    return info;
}

struct TickCase {
    const char* name;
    int row, bronze;
    float dt;
    int wantRow, wantBronze;
};

TEST(MysteryShopClock, OneSecondTickStopsRowAtMinusOneAndBronzeAtZero) {
    const TickCase cases[] = {
        {"short frame changes nothing", 100, 100, 0.5f, 100, 100},
        {"one second counts both", 100, 100, 1.0f, 99, 99},
        {"long frame drops the excess", 100, 100, 3.5f, 99, 99},
        {"bronze stops at zero", 100, 1, 1.0f, 99, 0},
        {"free bronze stays free", 100, 0, 1.0f, 99, 0},
        {"bronze video state is kept", 100, -1, 1.0f, 99, -1},
        {"row stops at minus one", 0, 10, 1.0f, -1, 9},
        {"row below minus one is kept", -1, 10, 1.0f, -1, 9},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        MysteryShopClock clock;
        MysteryInfoNetData info = Shop(c.row, c.bronze);
        clock.Frame(info, c.dt, 1000);
        EXPECT_EQ(info.cardsList.coolDown, c.wantRow);
        EXPECT_EQ(info.boxesList.items[1].coolDown, c.wantBronze);
        EXPECT_EQ(info.boxesList.items[0].coolDown, 50) << "the gold box never counts";
    }
}

TEST(MysteryShopClock, BackgroundTimeIsTakenOffOnceAtTheFirstFrameBack) {
    MysteryShopClock clock;
    MysteryInfoNetData info = Shop(3000, 5000);
    clock.Pause(10'000);
    clock.Resume(17'200);  // resumed
    clock.Resume(20'000);  // then focused again: already taken off
    EXPECT_EQ(clock.PauseTime(), 7200);
    EXPECT_TRUE(clock.Frame(info, 0.1f, 17'200)) << "a row below 0 asks at once";
    EXPECT_EQ(info.cardsList.coolDown, 3000 - 7200);
    EXPECT_EQ(info.boxesList.items[1].coolDown, 0);
    EXPECT_EQ(clock.PauseTime(), 0);

    // Focus lost and found again without a pause changes nothing.
    clock.Resume(30'000);
    EXPECT_EQ(clock.PauseTime(), 0);
}

TEST(MysteryShopClock, AsksOnceAndAgainOnlyAfterSuccessAndAWait) {
    MysteryShopClock clock;
    MysteryInfoNetData info = Shop(0, 10);
    EXPECT_TRUE(clock.Frame(info, 0.01f, 100));
    EXPECT_FALSE(clock.Frame(info, 0.01f, 100)) << "one request in flight";

    // A "200" whose row is still out: not asked again before the wait has passed.
    clock.Answered(101, true);
    info.cardsList.coolDown = 0;
    EXPECT_FALSE(clock.Frame(info, 0.01f, 101));
    EXPECT_FALSE(clock.Frame(info, 0.01f, 101 + MysteryShopClock::kReaskSeconds - 1));
    EXPECT_TRUE(clock.Frame(info, 0.01f, 101 + MysteryShopClock::kReaskSeconds));

    // A failure blocks the automatic ask for this showing; the next entry lifts it.
    clock.Answered(200, false);
    EXPECT_FALSE(clock.Frame(info, 0.01f, 300));
    clock.Enter();
    EXPECT_TRUE(clock.Frame(info, 0.01f, 300));
}

TEST(MysteryShopClock, RowStillCountingDoesNotAsk) {
    MysteryShopClock clock;
    MysteryInfoNetData info = Shop(2, 10);
    EXPECT_FALSE(clock.Frame(info, 1.0f, 100));  // 1 left
    EXPECT_TRUE(clock.Frame(info, 1.0f, 101));   // 0: ask
}

}  // namespace
}  // namespace game
