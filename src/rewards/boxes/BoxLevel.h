#pragma once

namespace game {

// The look of a box in the opening windows; value - 1 indexes the 13 closed and opened box pictures.
enum class BoxLevel {
    White = 1,
    Master = 2,
    Green = 3,
    Blue = 4,
    Red = 5,
    Yellow = 6,
    Diamond = 7,
    Ace = 8,
    Champion = 9,
    General = 10,
    Theam = 11,
    ReturnGift = 12,
    Chest_15 = 13,
};

inline constexpr int kBoxLevelCount = 13;

// The state of one home box slot: no box, not unlocking, unlocking, unlocked and waiting to be opened.
enum class SlotsState { Empty = 0, Lock = 1, CountDown = 2, Ready = 3 };

// The look of a slot or match box by its server quality: 1 to 4 the normal boxes, 11 to 19 the asymmetric
// arena's own; any other quality (logged from 20 up, which no table row covers) looks Green.
BoxLevel GetLevelByQuality(int quality);

}  // namespace game
