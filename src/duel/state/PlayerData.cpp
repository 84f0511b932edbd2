/*
 * Creates the empty shot table of a Wi-Fi player slot, hands a slot over to a new player, and
 * writes the slots and the game state around them as ordered JSON. The state nests both players,
 * and each player nests his record and his shot table.
 */
#include "src/duel/state/PlayerData.h"

#include <nlohmann/json.hpp>

namespace game {

ShotTable WifiPvp::Player::NewScore() {
    // The shoot-off row gets two slots like the others, although only its first is used, so code
    // may index all rows alike.
    return ShotTable(kRounds, std::vector<std::optional<OneShotData>>(kSlots));
}

// The set and shot position and the queued emojis also keep the values the slot had before.
void WifiPvp::Player::Init(const SinglePlayerData& record) {
    playerData = record;
    score = NewScore();
    isIn = isRoomReady = isGameReady = false;
    lastHeartBeatTime = -1;
}

nlohmann::ordered_json WifiPvp::Player::ToJson() const {
    // Map does not read this list, so a state read back has an empty queue.
    nlohmann::ordered_json emoji = nlohmann::ordered_json::array();
    for (int e : emojiQueue) emoji.push_back(e);
    return {{"playerData", playerData.ToJson()},
            {"isIn", isIn},
            {"isRoomReady", isRoomReady},
            {"isGameReady", isGameReady},
            {"score", ShotTableToJson(score)},
            {"currentRound", currentRound},
            {"currentShoot", currentShoot},
            {"lastHeartBeatTime", lastHeartBeatTime},
            {"bigScore", bigScore},
            {"isGameOver", isGameOver},
            {"emojiQueue", std::move(emoji)}};
}

nlohmann::ordered_json PlayerData::ToJson() const {
    return {{"otherPlayer", otherPlayer.ToJson()},
            {"self", self.ToJson()},
            {"currentRound", currentRound},
            {"currentShoot", currentShoot},
            {"firstPlayer", firstPlayer}};
}

}  // namespace game
