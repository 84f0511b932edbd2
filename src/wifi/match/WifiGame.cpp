#include "src/wifi/match/WifiGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/duel/battle/OneVsOneHeroContrl.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/wifi/lobby/HomeSearchWindow.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;
constexpr int kWifiMode = 4;
constexpr const char* kWho = "WifiGame";

// A shot table from the host: 4 sets of 2 slots, each shot's ring in -1..11 and its distance finite.
bool UsableTable(const ShotTable& table) {
    if (table.size() != static_cast<size_t>(WifiPvp::Player::kRounds)) return false;
    for (const auto& set : table) {
        if (set.size() != static_cast<size_t>(WifiPvp::Player::kSlots)) return false;
        for (const auto& shot : set)
            if (shot && (shot->result < -1 || shot->result > 11 || !std::isfinite(shot->distance))) return false;
    }
    return true;
}

// Shot `k` (match-wide, from 0) belongs to the set's opener when it is the first or third of its set.
int ShooterOf(int k) { return k % 2 == 0 ? RealPVPGameData::first_index : 3 - RealPVPGameData::first_index; }

}  // namespace

// ---- Creation and the first frame.

void WifiGame::Awake() {
    GameShare::CurMode = kWifiMode;
    DuelGame::Awake();
}

void WifiGame::ListenMode(bool on) {
    static const ModeController::Row<WifiGame> rows[] = {
        {MessageDefine::Msg_BeginRequestPlayerData, &WifiGame::OnBeginRequest},
        {MessageDefine::Msg_QuitRoom, &WifiGame::OnQuitRoom},
    };
    Bus().Listen(on, this, rows);
}

void WifiGame::BeginMatch() {
    engine::Log::Info(std::string(kWho) + ": player " + std::to_string(RealPVPGameData::my_index) +
                      " against player " + std::to_string(RealPVPGameData::other_index) + ", first " +
                      std::to_string(RealPVPGameData::first_index));
}

// ---- The opening.

void WifiGame::ShowGameWindow() {
    if (!RealPVPGameData::oppData) return;
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::WifiGame, true);
}

void WifiGame::OnPoseTaken() {
    if (!C::IsMyTurn()) Bus().RunListener(MessageDefine::Msg_BeginRequestPlayerData, true);
    SendGameReady();
}

engine::Routine WifiGame::After(float seconds, void (WifiGame::*step)()) {
    co_await engine::WaitRealSeconds(seconds);
    (this->*step)();
}

void WifiGame::SendGameReady() {
    HttpNetWork::GetInstance()->PvpGameReady(NetCallback::Bind(this, &WifiGame::OnGameReady));
}

// Any reply ends the sending; the first shooter stays the one the room agreed.
void WifiGame::OnGameReady(const NetResponse& response) {
    if (response.IsError) StartRoutine(After(kReadyRetrySeconds, &WifiGame::SendGameReady));
}

// ---- The turn.

float WifiGame::SetWind() const { return RealPVPGameData::GetRoundWind(); }

void WifiGame::OnArmed() {
    if (C::IsMyTurn()) return;
    oppArmed_ = true;
    PlayOppOutcome();
}

// The opponent's hand waits for the host's word (it never releases on its own in a Wi-Fi duel): his shot,
// or the host clock's time-out. Taking either before his turn shows here would end the turn still shown and
// count one shot twice; the host's end waits with it, so the shot that ended the match is shown first.
void WifiGame::PlayOppOutcome() {
    if (!oppArmed_ || oppOutcome_ == OppOutcome::None) return;
    if (overPending_) {
        overPending_ = false;
        C::pvpover = true;
        C::CalcBigScore();
        beginRequest = false;  // nothing follows the end
    }
    if (oppOutcome_ == OppOutcome::TimeOut) {
        oppOutcome_ = OppOutcome::None;
        oppArmed_ = false;
        OppTimeOut();
        return;
    }
    Bus().RunListener(MessageDefine::Msg_PlayerDataGot);
}

void WifiGame::OnShoot(const funmsg::Payload& data) {
    DuelGame::OnShoot(data);
    if (C::IsMyTurn()) {
        SendGameGrade();
    } else {
        oppOutcome_ = OppOutcome::None;
        oppArmed_ = false;
    }
}

// The opponent's time-out is the host's to report (the shot clock's own times out only the player's turn).
void WifiGame::Update() {
    DuelGame::Update();
    if (!beginRequest) return;
    counter += engine::Time::UnscaledDeltaTime();
    if (counter >= kPollSeconds) {
        counter -= kPollSeconds;
        SendRequestPlayerData();
    }
}

void WifiGame::OnBeginRequest(const funmsg::Payload& data) {
    if (const bool* on = PayloadAs<bool>(data)) beginRequest = *on;
}

void WifiGame::SelfTimeOut() {
    timedOutShot_ = UploadedShot();
    DuelGame::SelfTimeOut();
    SendGameGrade();
}

void WifiGame::OppTimeOut() {
    // His turn ends here as a release would end it: the clock stops, or it would run on into the next turn.
    if (startCount) {
        startCount = false;
        Bus().RunListener(MessageDefine::Msg_StopCount);
    }
    // The host has written the opponent's void shot into his table already.
    DuelSteps::TimeOut(2, staging.contrl1.Get(), staging.contrl2.Get(), staging.arrows2, Follow(), false);
}

void WifiGame::NextTurn() {
    DuelSteps::PassTurn();
    if (C::pvpover) return;
    if (C::roundIncreaed) {
        C::roundIncreaed = false;
        // Also restarts the host's shot clock for the new set.
        SendGameReady();
    }
    if (C::round > C::kShootOff) return;
    Bus().RunListener(MessageDefine::Msg_ShowTurnAnim, C::turn);
    staging.MoveToSetDistance();
}

// ---- The host's replies.

OneRoundShotDataPvP WifiGame::ShotRecord() {
    OneRoundShotDataPvP record;
    record.shootData = C::GetSelfCurrentGrade();
    record.playerIndex = RealPVPGameData::my_index;
    record.round = C::LogicRound;
    record.shoot = C::LogicTurnCount + 1;
    return record;
}

std::optional<Wrapper<PlayerData>> WifiGame::ReadState(const NetResponse& response, const char* route) {
    std::string error;
    auto reply = JsonMapper::ReadObject<Wrapper<PlayerData>>(response.Data, JsonMapper::Mode::Plain, error);
    if (reply && !reply->data) error = "no game state";
    if (reply && reply->data &&
        (!UsableTable(reply->data->self.score) || !UsableTable(reply->data->otherPlayer.score)))
        error = "a shot table out of shape or range";
    if (!error.empty()) {
        engine::Log::Error(std::string(kWho) + ": the host's reply to " + route + " is not usable (" + error +
                           "); it is dropped");
        return std::nullopt;
    }
    return reply;
}

int WifiGame::PolledShots(const PlayerData& data) { return data.currentShoot + 4 * data.currentRound - 5; }

int WifiGame::UploadedShot() { return 4 * (C::LogicRound - 1) + C::LogicTurnCount + 1; }

void WifiGame::TakeState(const PlayerData& data, bool over) {
    C::battleData = data;
    C::Player2Grades = data.otherPlayer.score;
    C::pvpover = over;
    // Once over, the host's set points stand (CalcBigScore keeps them).
    if (over) C::CalcBigScore();
}

void WifiGame::TakeOwnTable(const PlayerData& data) {
    C::Player1Grades = data.self.score;
    C::Player1WonSet = data.self.bigScore;
    C::Player2WonSet = data.otherPlayer.bigScore;
}

void WifiGame::SetToStateOnUpload() {
    if (!C::battleData) return;
    C::turnCount = C::battleData->currentShoot - 1;
    C::round = C::battleData->currentRound;
}

void WifiGame::PollUnlessOver() {
    if (!C::pvpover) Bus().RunListener(MessageDefine::Msg_BeginRequestPlayerData, true);
}

void WifiGame::SendGameGrade() {
    HttpNetWork::GetInstance()->UploadOneShotGrade(ShotRecord(),
                                                   NetCallback::Bind(this, &WifiGame::OnUploadOneShootGrade));
}

void WifiGame::OnUploadOneShootGrade(const NetResponse& response) {
    const auto resend = [this] { StartRoutine(After(kUploadRetrySeconds, &WifiGame::SendGameGrade)); };
    if (response.IsError) return resend();
    std::optional<Wrapper<PlayerData>> reply = ReadState(response, "/game/upload");
    if (!reply) return resend();
    const std::string& code = reply->code;
    if (code != "200" && code != "1003" && code != "1004") {
        engine::Log::Warning(std::string(kWho) + ": the host answered the upload with " + code +
                             "; it goes again");
        return resend();
    }
    const PlayerData& data = *reply->data;
    TakeState(data, data.self.isGameOver);
    C::LogicTurnCount = data.currentShoot;
    // The uploaded shot completes its set: the host's position moves to the next one.
    if (C::LogicTurnCount >= 4) {
        if (C::pvpover) C::totalRounds = C::LogicRound;
        ++C::LogicRound;
        C::LogicTurnCount = 0;
        if (!C::pvpover) C::totalRounds = C::LogicRound;
    } else {
        C::totalRounds = C::LogicRound;
    }
    const int shots = 4 * (data.currentRound - 1) + data.currentShoot;
    if (code == "200") {
        appliedShots_ = std::max(appliedShots_, shots);
        PollUnlessOver();
    } else if (code == "1003") {
        TakeOwnTable(data);
        if (C::pvpover) C::CalcBigScore();
        // The host voided the shot: the time-out is played once (also when this phone's own clock ended the
        // shot), its void shot then uploaded; a second "1003" for that shot waits for the opponent instead.
        if (timedOutShot_ != shots) {
            SelfTimeOut();
            timedOutShot_ = shots;  // the reply has moved the host's count past the voided shot already
        } else {
            PollUnlessOver();
        }
    } else {
        TakeOwnTable(data);
        if (C::pvpover) C::CalcBigScore();
        SetToStateOnUpload();
        PollUnlessOver();
    }
}

void WifiGame::SendRequestPlayerData() {
    HttpNetWork::GetInstance()->GetOtherPlayerData(ShotRecord(), NetCallback::Bind(this, &WifiGame::OnGetPlayerData));
}

void WifiGame::OnGetPlayerData(const NetResponse& response) {
    if (response.IsError) return;
    const std::optional<Wrapper<PlayerData>> reply = ReadState(response, "/game/getPlayerData");
    if (!reply) return;
    const std::string& code = reply->code;
    const PlayerData& data = *reply->data;
    if (code == "1004") {
        TakeState(data, data.otherPlayer.isGameOver);
        C::LogicTurnCount = data.currentShoot - 1;
        C::LogicRound = data.currentRound;
        TakeOwnTable(data);
        if (C::pvpover) C::CalcBigScore();
        SetToStateOnUpload();
        return;
    }
    if (code != "200" && code != "1006") return;
    // Polls overlap and a "200" can repeat a time-out a "1006" showed: only a newer position counts, and a
    // "200" only for the opponent's shot, so no reply about a stale or one's own shot replays it and each
    // time-out shows once. The host stays at the position of a time-out that ended the match.
    const int shots = PolledShots(data) + (code == "1006" && data.otherPlayer.isGameOver ? 1 : 0);
    const int k = shots - 1;
    if (shots <= appliedShots_ || k < 0 || k >= 4 * WifiPvp::Player::kRounds) return;
    if (code == "200" && ShooterOf(k % 4) != RealPVPGameData::other_index) return;
    appliedShots_ = shots;
    TakeState(data, false);
    overPending_ = data.otherPlayer.isGameOver;
    C::LogicTurnCount = data.currentShoot - 1;
    C::LogicRound = data.currentRound;
    if (code == "1006") {
        oppOutcome_ = OppOutcome::TimeOut;
        PlayOppOutcome();
        return;
    }
    C::totalRounds = k / 4 + 1;
    const std::optional<OneShotData>& shot =
        data.otherPlayer.score[static_cast<size_t>(k / 4)][static_cast<size_t>((k % 4) / 2)];
    beginRequest = false;
    oppOutcome_ = shot && shot->valid ? OppOutcome::Shot : OppOutcome::TimeOut;
    PlayOppOutcome();
}

// ---- Leaving and the teardown.

void WifiGame::OnQuitRoom(const funmsg::Payload&) {
    if (C::pvpover) return;
    if (chain_.Valid()) StopRoutine(chain_);
    staging.KillPan();
    HttpNetWork::GetInstance()->QuitRoom(NetCallback());  // its reply is not read
    Bus().RunListener(MessageDefine::Msg_StopHeartBeat);
    Bus().RunListener(MessageDefine::Msg_StopServer);
    C::battleData.reset();
    RealPVPGameData::oppData.reset();
    if (RealPVPGameData::my_index == 1) HomeSearchWindow::AutoCreateRoom = true;
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error(std::string(kWho) + ": no window manager to say that the room is gone");
        return;
    }
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::Bg);
    const auto& table = engine::LocalizationTable::Instance();
    const std::string content = table.Translate("room_dismiss");
    const std::string button = table.Translate("OK");
    ui->Show(UIWindowName::TipsSingleButton, false, [content, button](BaseWindow* window) {
        auto* dialog = dynamic_cast<TipsSingleButtonWindow*>(window);
        if (!dialog) return;
        dialog->SetTipInfo(content, button);
        dialog->OnClickButton = &WifiGame::OnSureQuit;
    });
}

void WifiGame::OnSureQuit() { Lobby::ReturnTo(UIWindowName::HomeSearch); }

}  // namespace game
