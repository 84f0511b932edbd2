/*
 * Runs one match for two phones: they take a slot each, make ready, then alternate uploads and
 * polls. An upload records the due shot, scores it, tests for the end and moves the position on;
 * the opponent's poll fetches that shot and restarts the clock, or charges a time-out. At the end
 * SetShouldUpload either closes the settlement or raises HttpServer::checkUploadState, and
 * DoUploadResult and OnUploadComplete carry it out. matchLock_ is not recursive, so the scoring
 * and slot helpers expect it held and do not take it.
 */
#include "src/wifi/host/GameController.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/replies/NetResponse.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VerifyCodeCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/wifi/host/HttpServer.h"

namespace game::WifiPvp {

namespace {

using Code = LogicErrorCode;

nlohmann::ordered_json Bare(Code code) { return BareReply::Of(code).ToJson(); }

std::string Index(int index) { return std::to_string(index); }

// The player index whose shot a shot number is within a set: odd shots are player 1's, even player 2's.
int Shooter(int shoot) { return shoot % 2 == 1 ? 1 : 2; }

}  // namespace

GameController::GameController(Options options) : options_(std::move(options)) {
    // Slot indexes the score tables without a check, so they need their rows before the first shot
    // is recorded.
    for (Player& player : players) player.score = Player::NewScore();
}

// Copied in one go under the lock, so the values belong to the same moment. The initializer order
// must follow Snapshot's members.
GameController::Snapshot GameController::Read() const {
    std::lock_guard lock(matchLock_);
    return {playerCount, currentRound, currentShoot, winner, loser, uploaded, bet, players};
}

// The range test comes first because index - 1 indexes both arrays. A bad index throws, a wrong
// address gets null. An empty pin matches nobody, so slot 2 cannot be named before somebody has
// joined.
Player* GameController::Sender(int index, const std::string& from, const char* route) {
    if (index < 1 || index > 2)
        throw std::invalid_argument(std::string(route) + ": player index " + Index(index));
    if (!pins_[index - 1].empty() && pins_[index - 1] == from) return &players[index - 1];
    engine::Log::Warning(std::string("WifiPvp: ") + route + " names player " + Index(index) +
                         " from an address that is not his; no reply");
    return nullptr;
}

// Index 3 is logged and gets null, while 0 or -1 goes on to Sender and throws.
Player* GameController::ReadySender(int index, const std::string& from, const char* route) {
    if (index <= 2) return Sender(index, from, route);
    engine::Log::Error(std::string("房间准备错误，错误的index:") + route + ":index " + Index(index));
    return nullptr;
}

// An empty pin means that nobody has taken the slot; the reply then carries no record instead of a
// blank one.
std::optional<SinglePlayerData> GameController::Record(int slot) const {
    if (pins_[slot].empty()) return std::nullopt;
    return players[slot].playerData;
}

// Each player has two slots a set: shots 1 and 2 map to slot 0, shots 3 and 4 to slot 1, so shot 3
// of set 2 is score[1][1]. Round and shoot must lie in 1 to 4 before the call.
std::optional<OneShotData>& GameController::Slot(Player& player, int round, int shoot) {
    return player.score[round - 1][(shoot - 1) / 2];
}

// ---- Room.

GameController::Reply GameController::CreateRoom(SinglePlayerData record, const std::string& from) {
    std::lock_guard lock(matchLock_);
    engine::Log::Info("收到的请求数据解密: /room/create");
    if (from != options_.hostAddress) {
        engine::Log::Warning("WifiPvp: /room/create from another address than the host's; no reply");
        return std::nullopt;
    }
    if (record.bet < 0) throw std::invalid_argument("/room/create: a bet of " + std::to_string(record.bet));
    // The index in the request is overwritten: the creator is player 1. His bet and arena become
    // the room's.
    record.player_index = 1;
    playerCount = 1;
    players[0].Init(record);
    players[0].isIn = true;
    pins_[0] = from;
    bet = record.bet;
    entry = record.entry_id;
    return Bare(Code::OK);
}

GameController::Reply GameController::JoinRoom(SinglePlayerData record, const std::string& from) {
    std::lock_guard lock(matchLock_);
    engine::Log::Info("收到的请求数据解密: /room/join");
    // Only a room with exactly one player goes on to the join: 0 means not created yet, 2 means
    // full.
    if (playerCount == 0) return Bare(Code::ROOM_NOT_EXSIT);
    if (playerCount == 2) return Bare(Code::ROOM_FULL);
    record.player_index = 2;
    // The guest's own arena is replaced by the room's, so both records name the same one.
    record.entry_id = entry;
    playerCount = 2;
    players[1].Init(record);
    players[1].isIn = true;
    pins_[1] = from;
    return RoomInfoWrapper::Of(Code::OK, game::RoomInfo{2, Record(0), bet}).ToJson();
}

GameController::Reply GameController::RoomInfo(int index, const std::string& from) {
    std::lock_guard lock(matchLock_);
    engine::Log::Info("收到的请求数据解密: /room/info: index " + Index(index));
    if (!Sender(index, from, "/room/info")) return std::nullopt;
    // 2 - index is the opponent's zero-based slot: player 1 gets slot 1, player 2 gets slot 0.
    return RoomInfoWrapper::Of(Code::OK, game::RoomInfo{playerCount, Record(2 - index), bet}).ToJson();
}

GameController::Reply GameController::QuitRoom(int index, const std::string& from) {
    std::lock_guard lock(matchLock_);
    engine::Log::Info("收到的请求数据解密: /room/quit: index " + Index(index));
    // Only the guest can quit here; the creator gets no reply and the room stays.
    if (!Sender(index, from, "/room/quit") || index == 1) return std::nullopt;
    playerCount = 1;
    // Both flags fall, so the creator has to make ready again with the next guest.
    players[0].isRoomReady = players[1].isRoomReady = false;
    return RoomInfoWrapper::Of(Code::OK, game::RoomInfo{1, Record(0), 0}).ToJson();
}

GameController::Reply GameController::RoomReady(int index, const std::string& from) {
    std::lock_guard lock(matchLock_);
    Player* p = ReadySender(index, from, "/room/ready");
    if (!p) return std::nullopt;
    // A player alone in the room cannot become ready, so isStart needs both phones to ask while
    // two are in.
    p->isRoomReady = playerCount > 1;
    // Drawn by the first ready request that succeeds and then kept, so both phones get the same
    // sets and target. A draw that returned nothing is tried again on the next request.
    if (!status) status = options_.drawRounds(entry);
    if (!target) target = options_.drawTarget(entry);
    firstPlayer = 0;
    game::RoomStatus room;
    room.isStart = players[0].isRoomReady && players[1].isRoomReady;
    room.firstIndex = 1;
    if (target) room.targetData = *target;
    if (status) room.oneRoundStates = *status;
    room.other_player = Record(2 - index);
    return RoomStatusWrapper::Of(Code::OK, room).ToJson();
}

GameController::Reply GameController::HeartBeat(int index, const std::string& from) {
    std::lock_guard lock(matchLock_);
    Player* p = Sender(index, from, "/room/heartbeat");
    if (!p) return std::nullopt;
    Player& o = GetOtherPlayer(index);
    const int64_t now = GetTimeStamp();
    // Built before the time-out check below, so the count in this reply is the one from before a
    // drop; the next heartbeat shows the new one.
    BattleHeartBeat beat{index, playerCount, -1, bet};
    // The queue is the opponent's outgoing one. One emoji leaves per heartbeat, oldest first, and
    // the rest wait; -1 stays when there is none.
    if (!o.emojiQueue.empty()) {
        beat.emoji = o.emojiQueue.front();
        o.emojiQueue.pop_front();
    }
    // Each heartbeat checks the other player, as a silent phone cannot report itself. With his
    // last beat at 100, he is out at 105. -1 means that he has not sent one yet, and a decided
    // match drops nobody.
    if (winner == 0 && o.lastHeartBeatTime != -1 && now - o.lastHeartBeatTime >= heartBeatTimeout && o.isIn) {
        o.isIn = false;
        o.isRoomReady = false;
        playerCount = 1;
        engine::Log::Info("WifiPvp: player " + Index(3 - index) + " sent no heartbeat for " +
                          std::to_string(now - o.lastHeartBeatTime) + " s and is out of the room");
    }
    p->lastHeartBeatTime = now;
    return BattleHeartBeatWrapper::Of(Code::OK, beat).ToJson();
}

// ---- Match.

GameController::Reply GameController::GameReady(int index, const std::string& from) {
    std::lock_guard lock(matchLock_);
    Player* p = ReadySender(index, from, "/game/ready");
    if (!p) return std::nullopt;
    p->isGameReady = true;
    // Each ready request restarts the clock, so the first shot's time counts from the later of the
    // two.
    StartTimer();
    firstPlayer = 0;
    return GameReadyRpsWrapper::Of(Code::OK, GameReadyRps{1}).ToJson();
}

// The reply of a shot upload or poll: the sender and his opponent as they stand, at the given position.
nlohmann::ordered_json GameController::GameState(int code, int index, int round, int shoot) {
    game::PlayerData state;
    state.self = GetPlayer(index);
    state.otherPlayer = GetOtherPlayer(index);
    state.currentRound = round;
    state.currentShoot = shoot;
    // firstPlayer is zero-based here and one-based in the reply; the callers set it to 0, so the
    // phones read 1.
    state.firstPlayer = firstPlayer + 1;
    return PlayerDataWrapper::Of(static_cast<Code>(code), std::move(state)).ToJson();
}

// Has a side effect: on a time-out it writes an invalid shot into the slot of the current
// position, so call it only for the player whose shot is due, and before the position moves. At
// exactly 30 seconds the shot still counts; at 31 it does not.
bool GameController::CheckTimeout(Player& player) {
    if (GetTimeStamp() - startTime <= shootTimeout) return false;
    Slot(player, currentRound, currentShoot) = OneShotData{false, 0, -1, -1};
    return true;
}

GameController::Reply GameController::UploadScore(const OneRoundShotDataPvP& shot, const std::string& from) {
    std::lock_guard lock(matchLock_);
    Player* sender = Sender(shot.playerIndex, from, "/game/upload");
    if (!sender) return std::nullopt;
    Player& p = *sender;
    Player& o = GetOtherPlayer(shot.playerIndex);
    // Kept from before the roll, so the reply names the position of the uploaded shot and not the
    // next one.
    const int round = currentRound;
    const int shoot = currentShoot;
    firstPlayer = 0;
    engine::Log::Info("---- upload: index:" + Index(shot.playerIndex) + " serve:1 current:" +
                      Index(currentShoot) + "data :" + Index(shot.round) + "|" + Index(shot.shoot));
    // Each shot number belongs to one player; a match that is over takes no more shots.
    if (shot.round != currentRound || shot.shoot != currentShoot || Shooter(shot.shoot) != shot.playerIndex ||
        winner != 0) {
        return GameState(static_cast<int>(Code::ERROR_ROUND), shot.playerIndex, round, shoot);
    }
    // The late shot is replaced by the invalid one, but the position stays. The opponent's next
    // accepted poll finds the clock still run out, scores the miss and moves on.
    if (CheckTimeout(p))
        return GameState(static_cast<int>(Code::SHOOT_TIME_OUT), shot.playerIndex, round, shoot);
    Slot(p, shot.round, shot.shoot) = shot.shootData;
    // The order matters: scoring and the end test both read currentShoot as the shot just taken,
    // so the roll must come last.
    CalcBigScore(p, o);
    if (const int over = CheckGameOver()) winner = over;
    // Moves on even after the deciding shot, say from 4:2 to 4:3. GetPlayerData hands over no shot
    // at the current position, so the opponent could not fetch the last one otherwise.
    RollToNextShoot();
    return GameState(static_cast<int>(Code::OK), shot.playerIndex, round, shoot);
}

// The asked shot is looked for first, so a poll that comes late for a shot already uploaded gets it; a
// time-out is charged only while the shot due is the opponent's, and moving on restarts the clock.
GameController::Reply GameController::GetPlayerData(const OneRoundShotDataPvP& shot,
                                                    const std::string& from) {
    std::lock_guard lock(matchLock_);
    Player* sender = Sender(shot.playerIndex, from, "/game/getPlayerData");
    if (!sender) return std::nullopt;
    const int index = shot.playerIndex;
    Player& p = *sender;
    Player& o = GetOtherPlayer(index);
    firstPlayer = 0;
    // The opponent's shot number nearest the position, even for player 1 and odd for player 2: at
    // shot 3 it is 2 and 3. At 2:1 player 1 gets 0, which stands for shot 4 of set 1: asking for
    // 1:4 gives (4 - 0) + 4 * (1 - 2) = 0 and passes, asking for 1:2 gives -2 and is refused.
    const int t =
        index == 1 ? currentShoot - currentShoot % 2 : currentShoot - std::abs(currentShoot % 2 - 1);
    engine::Log::Info("---- t:" + Index(t) + " index:" + Index(index) + " serve:1 current:" +
                      Index(currentShoot) + "data :" + Index(shot.round) + "|" + Index(shot.shoot));
    // The sender's numbers are range-checked before any sum is made of them.
    if (shot.round < 1 || shot.round > RoundNo || shot.shoot < 1 || shot.shoot > ShootNo ||
        std::abs((shot.shoot - t) + 4 * (shot.round - currentRound)) >= 2) {
        return GameState(static_cast<int>(Code::ERROR_ROUND), index, currentRound, currentShoot);
    }
    const bool atPosition = shot.round == currentRound && shot.shoot == currentShoot;
    // A shot at the host's position was recorded by the clock (an accepted upload moves the position on).
    if (!atPosition && Slot(o, shot.round, shot.shoot)) {
        // The clock starts once per shot handed over: asking again for it cannot buy the asker time.
        const int asked = shot.round * 10 + shot.shoot;
        // Set 2, shot 3 gives 23; shot numbers stay below 10, so two shots cannot share a key.
        if (asked != lastDelivered_) StartTimer();
        lastDelivered_ = asked;
        engine::Log::Info("---- Get Data:" + Index(index) + ":200");
        return GameState(static_cast<int>(Code::OK), index, currentRound, currentShoot);
    }
    // CheckTimeout must stay last in this condition: it records a miss when the time is up, which
    // may happen only in a running match and on the opponent's turn.
    if (winner == 0 && Shooter(currentShoot) != index && CheckTimeout(o)) {
        CalcBigScore(p, o);
        if (const int over = CheckGameOver()) {
            winner = over;
        } else {
            // The miss was the opponent's, so the next shot is the asker's, and his time starts
            // now.
            RollToNextShoot();
            StartTimer();
        }
        engine::Log::Info("Get Data:" + Index(index) + ":1006");
        return GameState(static_cast<int>(Code::OTHER_SHOOT_TIME_OUT), index, currentRound, currentShoot);
    }
    engine::Log::Info("---- Get Data:" + Index(index) + ":201");
    return GameState(static_cast<int>(Code::NO_DATA), index, currentRound, currentShoot);
}

void GameController::CalcBigScore(Player& p, Player& o) {
    if (currentRound == RoundNo) {
        // The shoot-off is scored after its second shot, when both players have one.
        if (currentShoot % 2 != 0) return;
        // Ranks by validity, then by nearness: a valid shot at distance 0.5 gives -500 and beats
        // one at 0.7 with -700. An invalid shot starts from -100000, which is also the value of a
        // missing one.
        const auto key = [](Player& player) {
            const std::optional<OneShotData>& shot = Slot(player, RoundNo, 1);
            if (!shot) return -100000.0f;
            return (shot->valid ? 0.0f : -100000.0f) - 1000.0f * shot->distance;
        };
        const float pk = key(p);
        const float ok = key(o);
        // Equal keys give both players a point, which leaves the set points as level as they were.
        if (pk >= ok) ++p.bigScore;
        if (ok >= pk) ++o.bigScore;
        return;
    }
    // An ordinary set is scored once, after its fourth shot.
    if (currentShoot % ShootNo != 0) return;
    const auto total = [this](Player& player) {
        int sum = 0;
        for (const std::optional<OneShotData>& shot : player.score[currentRound - 1]) {
            // Missing shots and results of 0 or below add nothing to the total.
            if (shot && shot->result > 0) sum += shot->result;
        }
        return sum;
    };
    const int pt = total(p);
    const int ot = total(o);
    // A drawn set, say 18 to 18, gives a point to each.
    if (pt >= ot) ++p.bigScore;
    if (ot >= pt) ++o.bigScore;
    engine::Log::Info("--->" + Index(p.bigScore) + " " + Index(o.bigScore));
}

// Returns 0 while the match goes on, otherwise the end mark. It needs the set points from
// CalcBigScore, so it runs after it.
int GameController::CheckGameOver() {
    Player& p1 = players[0];
    Player& p2 = players[1];
    bool over = false;
    if (currentShoot % 2 == 1) {
        over = false;
    } else if (currentRound == RoundNo) {
        // Must be tested before the full-set rule below, because the shoot-off ends at shot 2 and
        // not at shot 4.
        over = true;
    } else if (currentShoot % ShootNo != 0) {
        over = false;
    } else if (currentRound == 2) {
        // After two sets only a lead of two ends the match: 2-0 does, while 2-1, with one set
        // drawn, goes on to set 3.
        over = std::abs(p1.bigScore - p2.bigScore) > 1;
    } else if (currentRound == 3) {
        // Any lead after set 3 decides; level points, such as 2-2, go on to the shoot-off.
        over = p1.bigScore != p2.bigScore;
    }
    if (!over) return 0;
    SetGameOver(p1, p2);
    // When level, SetGameOver leaves winner at 0, but the callers then store this 2. The nonzero
    // mark stops further shots, while loser stays 0 and keeps DoUploadResult from sending
    // anything.
    return p1.bigScore > p2.bigScore ? 1 : 2;
}

// After 2:4 comes 3:1. Nothing caps the set number here; the end test before the roll does that.
void GameController::RollToNextShoot() {
    if (++currentShoot > ShootNo) {
        ++currentRound;
        currentShoot = 1;
    }
    engine::Log::Info("Roll to next round " + Index(currentRound) + ":" + Index(currentShoot));
}

void GameController::SetGameOver(Player& p1, Player& p2) {
    engine::Log::Warning("Set game over " + Index(currentRound) + ":" + Index(currentShoot) + " set points " +
                         Index(p1.bigScore) + " other " + Index(p2.bigScore));
    p1.isGameOver = p2.isGameOver = true;
    // 3 - winner turns 1 into 2 and 2 into 1. Both values must be set before SetShouldUpload,
    // which reads winner.
    winner = p1.bigScore == p2.bigScore ? 0 : (p1.bigScore > p2.bigScore ? 1 : 2);
    loser = winner == 0 ? 0 : 3 - winner;
    SetShouldUpload();
}

// Without a login, a stake or a winner there is nothing to settle, so `uploaded` is set at once
// and CheckFinish can report the end. Otherwise the flag asks for the settlement.
void GameController::SetShouldUpload() {
    if (!HttpNetWork::isLogin) {
        engine::Log::Info("离线模式");
        uploaded = true;
    } else if (bet == 0) {
        engine::Log::Info("赌注是0");
        uploaded = true;
    } else if (winner == 0) {
        engine::Log::Info("winner 是 空");
        uploaded = true;
    } else {
        HttpServer::checkUploadState = true;
    }
}

GameController::Reply GameController::Emoji(int index, int emoji, const std::string& from) {
    std::lock_guard lock(matchLock_);
    // An emoji the other phone cannot show is a bad request, as any unreadable field; -1 is "none".
    if (emoji < -1 || emoji > kMaxEmoji)
        throw std::invalid_argument("/game/emoji: emoji " + Index(emoji) + " is none of 0-" +
                                    Index(kMaxEmoji));
    Player* p = Sender(index, from, "/game/emoji");
    if (!p) return std::nullopt;
    // Queued on the sender's own slot; the opponent's HeartBeat takes it from there. -1 is
    // answered with OK and queues nothing.
    if (emoji != -1) p->emojiQueue.push_back(emoji);
    return Bare(Code::OK);
}

GameController::Reply GameController::ChangeBet(int index, int newBet, const std::string& from) {
    std::lock_guard lock(matchLock_);
    if (newBet < 0) throw std::invalid_argument("/game/changeBet: a bet of " + Index(newBet));
    if (!Sender(index, from, "/game/changeBet")) return std::nullopt;
    // The guest learns the bet in his join reply, so it can change only while nobody else is in
    // the room.
    if (index != 1 || playerCount != 1) {
        engine::Log::Warning("WifiPvp: /game/changeBet is the creator's while he is alone; no reply");
        return std::nullopt;
    }
    bet = newBet;
    return Bare(Code::OK);
}

GameController::Reply GameController::CheckFinish(int index, const std::string& from) {
    std::lock_guard lock(matchLock_);
    Player* p = Sender(index, from, "/game/isFinished");
    if (!p) return std::nullopt;
    // Carries the asker's own record, so once `uploaded` is true he also reads the balance the
    // settlement left him.
    return GameOverDataWrapper::Of(Code::OK, GameOverData{uploaded, p->playerData}).ToJson();
}

// ---- Settlement, main thread.

void GameController::DoUploadResult() {
    std::string winnerId, loserId;
    int64_t stake = 0;
    {
        std::lock_guard lock(matchLock_);
        // Cleared before the checks, so one raise of the flag leads to at most one request; a
        // failed one raises it again.
        HttpServer::checkUploadState = false;
        if (winner == 0 || loser == 0 || uploaded) return;
        // Copied out under the lock, because the request starts after release. OnUploadComplete
        // takes the same lock and could not get it if the reply came while it was held.
        winnerId = players[winner - 1].playerData.user_id;
        loserId = players[loser - 1].playerData.user_id;
        stake = bet;
    }
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    net->UploadWifiPvpResult(winnerId, loserId, stake,
                             NetCallback::Bind(this, &GameController::OnUploadComplete));
}

void GameController::OnUploadComplete(const NetResponse& response) {
    // No reply to read (no connection, a time-out, an HTTP failure status, an undecodable body).
    if (response.NetWorkError || response.Data.empty()) {
        // The same code again after a second of unscaled time, until a reply arrives or the server stops.
        std::lock_guard lock(matchLock_);
        // Stop sets both to 0, so a failure that arrives after it does not start the sending
        // again.
        if (winner != 0 && loser != 0) HttpServer::checkUploadState = true;
        engine::Log::Warning("WifiPvp: the settlement did not reach the game server; it is sent again");
        return;
    }
    // Stands after the retry branch, so a request that got no readable reply leaves the code in
    // the cache for the next attempt.
    if (VerifyCodeCache* cache = VerifyCodeCache::GetInstance()) cache->Cusume("");
    std::string error;
    const std::optional<ResultWapper> reply =
        JsonMapper::ReadObject<ResultWapper>(response.Data, JsonMapper::Mode::Converting, error);
    if (!reply || reply->code != "200" || !reply->data) {
        engine::Log::Warning("WifiPvp: the game server refused the settlement (" +
                             (reply ? reply->code : "unreadable: " + error) + ")");
        // Called without the lock. `uploaded` stays false, so the match counts as unsettled until
        // the player chooses.
        ShowRefusal(response.Error);
        return;
    }
    std::lock_guard lock(matchLock_);
    for (const OneResult& row : reply->data->list) {
        // A row whose id is not player 1's is taken as player 2's.
        const int slot = row.user_id == players[0].playerData.user_id ? 0 : 1;
        // A row without its balance leaves the player's as it was.
        if (row.balances.current_coin) players[slot].playerData.total_coin = *row.balances.current_coin;
    }
    // Set under the same lock as the balances, so CheckFinish cannot report the end with old
    // coins.
    uploaded = true;
}

void GameController::ShowRefusal(const std::string& text) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The dialog may outlive this controller, so its buttons hold a handle and do nothing once
    // Get() returns null.
    const engine::Handle<GameController> self(this);
    ui->Show(UIWindowName::TipsDoubleButton, true, [self, text](BaseWindow* window) {
        auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
        if (!tips) return;
        const engine::LocalizationTable& terms = engine::LocalizationTable::Instance();
        tips->SetTipInfo(text, terms.Translate("Cancel"), terms.Translate("Retry"));
        tips->OnClickLeftButton = [self] {
            if (GameController* controller = self.Get()) controller->OnClickCancelUpload();
        };
        tips->OnClickRightButton = [self] {
            if (GameController* controller = self.Get()) controller->OnClickRetryUpload();
        };
    });
}

void GameController::OnClickCancelUpload() {
    std::lock_guard lock(matchLock_);
    // Gives up the settlement: the balances stay as they are, CheckFinish reports the end and
    // DoUploadResult sends nothing more.
    uploaded = true;
}

void GameController::OnClickRetryUpload() {
    // Runs the listeners without the lock, so one that calls DoUploadResult can take it.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UploadWifiResult);
}

void GameController::Stop() {
    std::lock_guard lock(matchLock_);
    uploaded = false;
    // With both at 0, DoUploadResult returns before sending and a late failure is not repeated.
    winner = loser = 0;
}

}  // namespace game::WifiPvp
