/*
 * Settles the end of a Wi-Fi duel on this phone. RequestResult starts a loop of Send, OnRequestRes
 * and SendLater, in which each reply either starts the next request or ends the wait. Every path
 * out goes through Finish, which opens the result window. The player's balance changes only on a
 * confirmed result whose figure passes PlausibleBalance.
 */
#include "src/wifi/match/WifiFinalResult.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/windows/UIManager.h"
#include "src/wifi/host/HostReplies.h"

namespace game {

namespace {

void Busy(bool on) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (on) {
        // The check keeps a repeated call from showing the overlay a second time.
        if (!ui->IsWindowInShowing(UIWindowName::Waiting)) ui->Show(UIWindowName::Waiting, false);
    } else {
        ui->Close(UIWindowName::Waiting, false, false);
    }
}

}  // namespace

// The balance comes from the other phone, which nothing vouches for: it is taken only where a settlement of
// this match's bet (won, lost or drawn) explains it, so a faulty or hostile host cannot set the player's
// coins; any other figure leaves the balance to the game server at the next login.
bool WifiFinalResult::PlausibleBalance(int64_t reported, int64_t balance, int64_t bet) {
    // With a balance of 500 and a bet of 100, the reports 500, 600 and 400 pass and 550 does not.
    return reported == balance || reported == balance + bet || reported == balance - bet;
}

void WifiFinalResult::RequestResult() {
    if (started_) return;
    started_ = true;
    // Without a login there is no request: the result opens at once, and the balance and
    // hasGetWifiResult stay as they are.
    if (!HttpNetWork::isLogin) {
        Finish();
        return;
    }
    Busy(true);
    Send();
}

void WifiFinalResult::Send() {
    HttpNetWork::GetInstance()->RequestWifiResult(NetCallback::Bind(this, &WifiFinalResult::OnRequestRes));
}

engine::Routine WifiFinalResult::SendLater() {
    co_await engine::WaitRealSeconds(kRetrySeconds);
    Send();
}

void WifiFinalResult::Finish() {
    // Set before the windows are destroyed, this component's own among them, so a reply that still
    // arrives is ignored. Nothing may use the object after the next call.
    finished_ = true;
    OnSHowFinalRes();
}

void WifiFinalResult::OnRequestRes(const NetResponse& response) {
    if (finished_) return;  // the result is open; a late answer changes nothing
    std::string error;
    std::optional<GameOverDataWrapper> reply;
    if (!response.IsError)
        reply = JsonMapper::ReadObject<GameOverDataWrapper>(response.Data, JsonMapper::Mode::Plain, error);
    // A failed request, an unreadable body and a body without data all count as one failure. The
    // first and second lead to another request, the third opens the result unconfirmed.
    if (!reply || !reply->data) {
        if (++resultFailNum >= kMaxFailures) {
            Finish();
            return;
        }
        Busy(false);
        StartRoutine(SendLater());
        return;
    }
    // An unfinished match is a valid answer, so it asks again without raising resultFailNum.
    if (!reply->data->isFinished) {
        OneVsOneGameConfig::hasGetWifiResult = false;
        StartRoutine(SendLater());
        return;
    }
    OneVsOneGameConfig::hasGetWifiResult = true;
    UserData& user = UserData::GetInstance();
    const int64_t reported = reply->data->player.total_coin;
    if (PlausibleBalance(reported, user.GetCoin(), RealPVPGameData::selfData.bet)) {
        user.SetCoin(reported, true);
    } else {
        engine::Log::Warning("WifiGame: the hosting phone reports a balance of " + std::to_string(reported) +
                             " that no settlement of the bet " + std::to_string(RealPVPGameData::selfData.bet) +
                             " gives from " + std::to_string(user.GetCoin()) +
                             "; the balance is kept until the next login");
    }
    Finish();
}

void WifiFinalResult::OnSHowFinalRes() {
    using C = OneVsOneGameConfig;
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    // Player 1 is this phone's player. Sets of 1 to 3 play "fail"; 3 to 1 and an even 2 to 2 play
    // "win".
    bus.RunListener(MessageDefine::PLAY_EFFECT,
                    MicData{C::Player1WonSet < C::Player2WonSet ? "fail" : "win", false});
    bus.RunListener(MessageDefine::CLOSE_ONEVSONE);
    if (SoundManager* sound = SoundManager::Existing()) sound->PauseBGM();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The old windows must go first, or this call would also close the two shown next.
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::Bg);
    ui->Show(UIWindowName::WifiOver);
}

}  // namespace game
