#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/data/records/OneRoundShotDataPvP.h"
#include "src/data/tables/TargetData.h"
#include "src/duel/state/PlayerData.h"
#include "src/wifi/host/HostReplies.h"

namespace game {

struct NetResponse;

namespace WifiPvp {

// The hosting phone's one authoritative match: the room, the ready flags, whose shot is due, the shot
// clock, the set points, the end and the stake's settlement. One per server start.
//
// Threads: the route operations run on request threads; each takes the match lock for its whole work and
// answers the reply JSON written under it (encoding happens after release), or nullopt for no reply. The
// settlement (DoUploadResult, OnUploadComplete, the dialog's buttons) and Stop run on the main thread and
// take the same lock; the game server request starts after release.
//
// Senders: a slot is pinned to the address its create or join came from; a request naming a slot from any
// other address gets no reply. A room is created only from the host's own address.
class GameController : public engine::Object {
public:
    static constexpr int RoundNo = 4;  // sets, the shoot-off included
    static constexpr int ShootNo = 4;  // shots per set
    static constexpr int64_t heartBeatTimeout = 5;
    static constexpr int64_t shootTimeout = 30;  // the clock has run out once more than this has passed
    static constexpr int kMaxEmoji = 7;

    // The host clock in whole seconds, and the arena draws; injected so tests pick both.
    struct Options {
        std::function<int64_t()> clock;
        std::function<std::optional<std::vector<OneRoundState>>(int entry)> drawRounds;
        std::function<std::optional<TargetData>(int entry)> drawTarget;
        std::string hostAddress;  // where the server listens: the only sender of "/room/create"
    };
    explicit GameController(Options options);

    using Reply = std::optional<nlohmann::ordered_json>;

    // Route operations, request threads. `from` is the sender's numeric address.
    Reply CreateRoom(SinglePlayerData record, const std::string& from);
    Reply JoinRoom(SinglePlayerData record, const std::string& from);
    Reply RoomInfo(int index, const std::string& from);
    Reply QuitRoom(int index, const std::string& from);
    Reply RoomReady(int index, const std::string& from);
    Reply HeartBeat(int index, const std::string& from);
    Reply GameReady(int index, const std::string& from);
    Reply UploadScore(const OneRoundShotDataPvP& shot, const std::string& from);
    Reply GetPlayerData(const OneRoundShotDataPvP& shot, const std::string& from);
    Reply Emoji(int index, int emoji, const std::string& from);
    Reply ChangeBet(int index, int bet, const std::string& from);
    Reply CheckFinish(int index, const std::string& from);

    // The settlement, main thread.
    void DoUploadResult();
    void OnUploadComplete(const NetResponse& response);
    void OnClickCancelUpload();
    void OnClickRetryUpload();
    // The server stops: the settlement is forgotten.
    void Stop();

    // Read under the lock, for tests and the log.
    struct Snapshot {
        int playerCount = 0;
        int currentRound = 1;
        int currentShoot = 1;
        int winner = 0;  // player index; the end mark (2 when level)
        int loser = 0;
        bool uploaded = false;
        int64_t bet = 0;
        std::array<Player, 2> players;
    };
    Snapshot Read() const;

private:
    int64_t GetTimeStamp() const { return options_.clock(); }
    void StartTimer() { startTime = GetTimeStamp(); }
    // The slot a request names, when it came from that slot's address; otherwise null, logged.
    Player* Sender(int index, const std::string& from, const char* route);
    // The same for the two ready routes, which log an index above 2 themselves.
    Player* ReadySender(int index, const std::string& from, const char* route);
    Player& GetPlayer(int index) { return players[index - 1]; }
    Player& GetOtherPlayer(int index) { return players[2 - index]; }
    std::optional<SinglePlayerData> Record(int slot) const;
    bool CheckTimeout(Player& player);
    static std::optional<OneShotData>& Slot(Player& player, int round, int shoot);
    nlohmann::ordered_json GameState(int code, int index, int round, int shoot);
    void CalcBigScore(Player& p, Player& o);
    int CheckGameOver();
    void RollToNextShoot();
    void SetGameOver(Player& p1, Player& p2);
    void SetShouldUpload();
    void ShowRefusal(const std::string& text);

    Options options_;
    mutable std::mutex matchLock_;
    std::array<Player, 2> players;
    std::array<std::string, 2> pins_;  // the address each slot's create or join came from
    bool uploaded = false;
    int playerCount = 0;
    int currentRound = 1;
    int currentShoot = 1;
    std::optional<std::vector<OneRoundState>> status;
    std::optional<TargetData> target;
    int64_t bet = 0;
    int winner = 0;  // player index of the end mark (2 when level); 0 while the match runs
    int loser = 0;   // 0 when level
    int64_t startTime = 0;
    int lastDelivered_ = 0;  // round * 10 + shot of the last shot a poll handed over
    int firstPlayer = -1;
    int entry = 0;
};

}  // namespace WifiPvp

}  // namespace game
