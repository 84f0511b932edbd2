#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "src/data/player/ServerBalances.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/TargetData.h"
#include "src/duel/state/PlayerData.h"
#include "src/duel/state/SinglePlayerData.h"

namespace game {

namespace WifiPvp {

// Result codes of the hosting phone, carried as decimal text in a reply's "code".
enum class LogicErrorCode {
    OK = 200,
    NO_DATA = 201,
    ROOM_NOT_EXSIT = 1001,
    ROOM_FULL = 1002,
    SHOOT_TIME_OUT = 1003,
    ERROR_ROUND = 1004,
    GAME_OVER = 1005,
    OTHER_SHOOT_TIME_OUT = 1006,
    EXIT_REFUSE = 1007,
};

}  // namespace WifiPvp

// The data records of the host's replies. Written plain (numbers as numbers, an empty record as null), read
// plain by the clients.

struct RoomInfo {
    int player_count = 0;
    std::optional<SinglePlayerData> other_player;  // null while the other slot was never filled
    int64_t bet = 0;

    void Map(JsonMapper::Reader& r);
    nlohmann::ordered_json ToJson() const;
};

struct RoomStatus {
    bool isStart = false;  // both players ready while two were in the room
    int firstIndex = 1;
    TargetData targetData;
    std::vector<OneRoundState> oneRoundStates;  // sets 1 to 3 and the shoot-off
    std::optional<SinglePlayerData> other_player;

    void Map(JsonMapper::Reader& r);
    nlohmann::ordered_json ToJson() const;
};

struct BattleHeartBeat {
    int playerIndex = 0;
    int playerCount = 0;
    int emoji = -1;  // the oldest emoji of the other player not yet handed over; -1 none
    int64_t bet = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("playerIndex", playerIndex).Field("playerCount", playerCount).Field("emoji", emoji);
        r.Field("bet", bet);
    }
    nlohmann::ordered_json ToJson() const;
};

struct GameReadyRps {
    int firstIndex = 1;

    void Map(JsonMapper::Reader& r) { r.Field("firstIndex", firstIndex); }
    nlohmann::ordered_json ToJson() const;
};

struct GameOverData {
    bool isFinished = false;  // over, and settled or needing no settlement
    SinglePlayerData player;  // the asker, with the settled balance

    void Map(JsonMapper::Reader& r) { r.Field("isFinished", isFinished).Record("player", player); }
    nlohmann::ordered_json ToJson() const;
};

// The reply envelope: "code" and "success" ("true" for 200 and 201), and "data" unless the reply is bare.
// NetBaseData's wire form is a Wrapper without data.
template <class D>
struct Wrapper {
    std::string code = "200";
    std::string success = "true";
    std::optional<D> data;

    static Wrapper Of(WifiPvp::LogicErrorCode result, std::optional<D> data = std::nullopt) {
        Wrapper w;
        w.code = std::to_string(static_cast<int>(result));
        w.success = result == WifiPvp::LogicErrorCode::OK || result == WifiPvp::LogicErrorCode::NO_DATA
                        ? "true"
                        : "false";
        w.data = std::move(data);
        return w;
    }
    void Map(JsonMapper::Reader& r) {
        r.Field("code", code).Field("success", success);
        if (r.Has("data")) {
            D inner;
            r.Record("data", inner);
            if (r.Ok()) data = std::move(inner);
        }
    }
    nlohmann::ordered_json ToJson() const;
};

// Envelope members first, "data" last.
nlohmann::ordered_json WrapperJson(const std::string& code, const std::string& success,
                                   const nlohmann::ordered_json* data);

template <class D>
nlohmann::ordered_json Wrapper<D>::ToJson() const {
    if (!data) return WrapperJson(code, success, nullptr);
    const nlohmann::ordered_json inner = data->ToJson();
    return WrapperJson(code, success, &inner);
}

// A bare envelope (never carries data).
struct NoData {
    void Map(JsonMapper::Reader&) {}
    nlohmann::ordered_json ToJson() const;
};

using BareReply = Wrapper<NoData>;
using RoomInfoWrapper = Wrapper<RoomInfo>;
using RoomStatusWrapper = Wrapper<RoomStatus>;
using BattleHeartBeatWrapper = Wrapper<BattleHeartBeat>;
using GameReadyRpsWrapper = Wrapper<GameReadyRps>;
using PlayerDataWrapper = Wrapper<PlayerData>;
using GameOverDataWrapper = Wrapper<GameOverData>;

// The game server's answer to the coin settlement: each player's balance after it, in any order.
struct OneResult {
    std::string user_id;
    ServerBalances balances;  // its coins

    void Map(JsonMapper::Reader& r) {
        r.Field("user_id", user_id);
        balances.Map(r);
    }
};

struct OneResultList {
    std::vector<OneResult> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
};

using ResultWapper = Wrapper<OneResultList>;

}  // namespace game
