#pragma once

#include "src/data/JsonMapper.h"
#include "src/duel/state/OneShotData.h"

namespace game {

namespace WifiPvp {

// One player slot of the hosting phone as its game-state reply writes it; only what the clients read.
struct Player {
    ShotTable score;   // by set (4) and slot (2); an empty slot: not shot yet
    int bigScore = 0;  // set points
    bool isGameOver = false;

    void Map(JsonMapper::Reader& r) {
        r.RecordTable("score", score).Field("bigScore", bigScore).Field("isGameOver", isGameOver);
    }
};

}  // namespace WifiPvp

// The hosting phone's game state as it answers a shot upload or poll: both players and its set and shot
// position.
struct PlayerData {
    WifiPvp::Player otherPlayer;  // the asker's opponent
    WifiPvp::Player self;
    int currentRound = 0;
    int currentShoot = 0;
    int firstPlayer = 0;

    void Map(JsonMapper::Reader& r) {
        r.Record("otherPlayer", otherPlayer).Record("self", self).Field("currentRound", currentRound);
        r.Field("currentShoot", currentShoot).Field("firstPlayer", firstPlayer);
    }
};

}  // namespace game
