#pragma once

#include <cstdint>
#include <deque>
#include <nlohmann/json_fwd.hpp>

#include "src/data/records/OneShotData.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/state/SinglePlayerData.h"

namespace game {

namespace WifiPvp {

// One player slot of the hosting phone: the player, his room and match flags and his shots. The host
// writes it whole into its game-state replies; the clients read the shots, set points and the end flag.
struct Player {
    static constexpr int kRounds = 4;  // sets 1 to 3 and the shoot-off
    static constexpr int kSlots = 2;   // the player's first and second shot of a set

    SinglePlayerData playerData;
    bool isIn = false;
    bool isRoomReady = false;
    bool isGameReady = false;
    ShotTable score;  // by set (4) and slot (2); an empty slot: not shot yet
    int currentRound = 0;
    int currentShoot = 0;
    int64_t lastHeartBeatTime = -1;  // host clock, whole seconds; -1 before the first heartbeat
    int bigScore = 0;                // set points
    bool isGameOver = false;
    std::deque<int> emojiQueue;  // sent by this player, not yet fetched by the other; oldest first

    // A slot's table before its first shot: kRounds sets of kSlots empty slots.
    static ShotTable NewScore();
    // The slot taken by a new player: his record, an empty table, no flags, no heartbeat yet. Set points and
    // the end flag stay.
    void Init(const SinglePlayerData& record);

    void Map(JsonMapper::Reader& r) {
        r.Record("playerData", playerData).Field("isIn", isIn).Field("isRoomReady", isRoomReady);
        r.Field("isGameReady", isGameReady).RecordTable("score", score).Field("currentRound", currentRound);
        r.Field("currentShoot", currentShoot).Field("lastHeartBeatTime", lastHeartBeatTime);
        r.Field("bigScore", bigScore).Field("isGameOver", isGameOver);
    }
    // Plain mapping; `emojiQueue` as a JSON array, oldest first.
    nlohmann::ordered_json ToJson() const;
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
    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
