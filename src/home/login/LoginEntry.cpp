/*
 * Settles a match result left on the device, then picks what the player sees next. RestorePvpLogic
 * joins a chain of requests at the step the stored record calls for; a reply leads to the next
 * step or to a dialog whose buttons retry or go on to EnterLogic. EnterLogic chooses between the
 * deep link's challenge and EnterGame, and a challenge that is refused or given up falls back to
 * EnterGame. The steps pass no arguments to each other: they reread the pending record in UserData
 * and the challenge id in OneVsOneGameConfig, which is what lets a retry simply run a step again.
 */
#include "src/home/login/LoginEntry.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "src/challenge/ChallengeLink.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/replies/NetBaseData.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/PvpResultLedger.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/profile/FlagWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/GameShare.h"

namespace game {

std::function<void()> LoginEntry::Later(Step step) {
    engine::Handle<LoginEntry> self(this);
    return [self, step] {
        if (LoginEntry* entry = self.Get()) (entry->*step)();
    };
}

// Each label goes with the step of its own side. The code and upload dialogs retry on the left,
// while the challenge dialog retries on the right.
void LoginEntry::AskAgain(const std::string& content, const char* left, const char* right, Step onLeft,
                          Step onRight) {
    Tips::Double(content, left, right, Later(onLeft), Later(onRight));
}

// A refusal's text is the request client's translation of its code; a reply it could not read has none.
std::string LoginEntry::ErrorText(const NetResponse& response) {
    return response.Error.empty() ? Tips::Term("Connection error") : response.Error;
}

// ---- The pending result.

void LoginEntry::RestorePvpLogic() {
    const LocalPvpResultRecord& record = UserData::GetInstance().pvpRecord;
    // Field 0 means that nothing is pending. A record with a field but no code has to get one
    // first; a code saved by an earlier try is used again without a new request.
    if (record.field == 0) {
        EnterLogic();
    } else if (record.vertificationCode.empty()) {
        RequestCode();
    } else {
        UploadPvp();
    }
}

void LoginEntry::RequestCode() {
    HttpNetWork::GetInstance()->GetVertificationCode(
        NetCallback::Bind(this, &LoginEntry::OnGetVertificationCode));
}

void LoginEntry::OnGetVertificationCode(const NetResponse& response) {
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    // Covers a failed request and a refusal alike; IsError only changes the wording of the log.
    if (!code) {
        engine::Log::Warning("Login: no verification code for the pending result (" +
                             (response.IsError ? std::string("request failed") : "refused") +
                             "); the result stays pending");
        AskAgain(ErrorText(response), "Retry", "Cancel", &LoginEntry::RequestCode, &LoginEntry::EnterLogic);
        return;
    }
    HttpNetWork::vertificationCode = *code;
    UserData& user = UserData::GetInstance();
    user.pvpRecord.vertificationCode = *code;
    // Saved before the upload starts, so if the app ends meanwhile, the next login finds the code
    // and goes straight to UploadPvp.
    user.WritePvpRecord();
    UploadPvp();
}

void LoginEntry::UploadPvp() {
    const LocalPvpResultRecord& record = UserData::GetInstance().pvpRecord;
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // empty object below replaces, so the field, win and round are still uploaded.
    nlohmann::ordered_json score = nlohmann::ordered_json::parse(record.scoreJson, nullptr, false);
    if (score.is_discarded()) {
        engine::Log::Warning("Login: the pending result's score record is not JSON; it is uploaded empty");
        score = nlohmann::ordered_json::object();
    }
    HttpNetWork::GetInstance()->UploadPvpResult(record.vertificationCode, record.field, record.win,
                                                record.round, score, false,
                                                NetCallback::Bind(this, &LoginEntry::OnUploadRes));
}

void LoginEntry::OnUploadRes(const NetResponse& response) {
    // The record is not touched here, so Retry sends the same result with the same code.
    if (response.IsError) {
        AskAgain(ErrorText(response), "Retry", "Cancel", &LoginEntry::UploadPvp, &LoginEntry::EnterLogic);
        return;
    }
    UserData& user = UserData::GetInstance();
    std::string error;
    std::optional<PvpRewardCondom> reply =
        JsonMapper::ReadObject<PvpRewardCondom>(response.Data, JsonMapper::Mode::Plain, error);
    // True only for a reply that could be read and reports success; an unreadable one counts as
    // refused, with an empty code.
    const bool accepted = reply && reply->IsSuccess();
    const std::string code = reply ? reply->code : std::string();
    // Settled before the dialog opens, so what becomes of the record does not wait for the player
    // to press Continue.
    const bool dropped = PvpResultLedger::SettlePending(accepted, code);
    if (!accepted) {
        engine::Log::Warning("Reseponse_Error: user_id: " + user.user_id +
                             " code: " + (reply ? code : "unreadable (" + error + ")") +
                             (dropped ? "; the pending result is dropped"
                                      : "; the pending result is kept for the next login"));
        Tips::Single(ErrorText(response), "Continue", Later(&LoginEntry::EnterLogic));
        return;
    }
    // `reply` is set here, since `accepted` cannot be true without it.
    PvpResultLedger::Apply(reply->data);
    EnterLogic();
}

// ---- The entry.

void LoginEntry::EnterLogic() {
    // Both requests go out before the branch, so they are sent for a challenge as well as for the
    // ordinary entry.
    Send(MessageDefine::Msg_RequestDailyInfo);
    Send(MessageDefine::Msg_RequestBonusInfo);
    const std::string raceId = SDKManager::GetDeeplinkRaceId();
    // A link that carries the player's own user id is passed over, and the login goes on as
    // without a link.
    if (!GameUtil::IsNullOrEmpty(raceId) &&
        SDKManager::GetDeeplinkUserId() != UserData::GetInstance().user_id) {
        OneVsOneGameConfig::challenge_id = raceId;
        ChallengeLogic();
        return;
    }
    EnterGame(false);
}

void LoginEntry::EnterGame(bool gaveUp) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("Login: no window manager; the game cannot be entered");
        return;
    }
    // Asked before the tutorial test, so a logged-in player without a nation meets the flag choice
    // first. Neither the home screen nor the tutorial is started on this path, and the login
    // window is not closed here.
    if (HttpNetWork::isLogin && UserData::GetInstance().GetNation().empty()) {
        ui->Show(UIWindowName::Flag, true, [](BaseWindow* window) {
            if (auto* flag = dynamic_cast<FlagWindow*>(window)) flag->HideClose = true;
        });
        return;
    }
    // An absent setting reads as 0 and leads to the tutorial.
    if (engine::Settings::Instance().GetInt(PlayerPreferDefine::CompleteGuide, 0) == 1) {
        ui->Close(UIWindowName::Login, true, !gaveUp);
        ui->Show(UIWindowName::Bg);
        HomeWindow::ShowWithTop(HomePageEnum::Match);
        return;
    }
    ManagerScene::SwapController(MessageDefine::CLOSE_MENU, ManagerScene::GuideGame, !gaveUp);
}

// ---- The challenge of the deep link.

void LoginEntry::ChallengeLogic() {
    HttpNetWork::GetInstance()->RequestChallengeResult(
        OneVsOneGameConfig::challenge_id, NetCallback::Bind(this, &LoginEntry::OnGetChallengeData));
}

void LoginEntry::OnGetChallengeData(const NetResponse& response) {
    if (response.IsError) {
        AskAgain(ErrorText(response), "Cancel", "Retry", &LoginEntry::OnClickGiveupChallenge,
                 &LoginEntry::ChallengeLogic);
        return;
    }
    // A refused record (its code, an unreadable or unplayable record) is logged and the login goes on as
    // without a link; the link is cleared either way.
    if (!ChallengeLink::TakeRecord(response.Data)) {
        OnClickGiveupChallenge();
        return;
    }
    EnterChallenge();
}

void LoginEntry::EnterChallenge() {
    // A challenge that cannot be entered ends like one given up, so the player still reaches the
    // game.
    if (!ChallengeLink::Enter()) {
        OnClickGiveupChallenge();
        return;
    }
    ManagerScene::SwapController(MessageDefine::CLOSE_MENU, ManagerScene::DataPvpGame);
}

void LoginEntry::OnClickGiveupChallenge() {
    // The link is cleared before the entry goes on, so a later EnterLogic does not take up the
    // same challenge again.
    SDKManager::ResetDeeplinkRaceId();
    EnterGame(true);
}

}  // namespace game
