/*
 * Carries a decided match through a chain of requests, each answer starting the next step: Start
 * saves the record and asks for a code, OnGetVertificationCode stores it, OnRetry uploads, and
 * OnUploadRes settles the record. From there a win goes straight to HandOver, while a loss takes
 * one more request through OnUploadFail. The set counts, round and entry are read from the shared
 * match state at each step, so that state must stay unchanged until the chain ends. The pending
 * record is written to storage before the request that depends on it, so an interrupted chain
 * leaves something to resume.
 */
#include "src/duel/result/DuelResultUpload.h"

#include <nlohmann/json.hpp>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/duel/result/FinalResWindow.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/PvpResultLedger.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/analytics/Statistics.h"
#include "src/rewards/LoseGiftCondom.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

// Only fewer won sets count as lost: 1 to 2 is true, while 2 to 1 and equal counts are false.
bool Lost() { return C::Player1WonSet < C::Player2WonSet; }
int MatchId() { return C::curEntry ? C::curEntry->id : 0; }

// The score record as the upload sends it: the state's own JSON text, an empty object if it does not read.
nlohmann::ordered_json ScoreRecord(const std::string& text) {
    // Parsing with exceptions off returns a discarded value for bad text, which the next test
    // turns into an empty object; the upload then still goes out.
    nlohmann::ordered_json score = nlohmann::ordered_json::parse(text, nullptr, false);
    if (score.is_discarded()) {
        engine::Log::Error("DuelResultUpload: the score record is not JSON; it is uploaded empty");
        return nlohmann::ordered_json::object();
    }
    return score;
}

}  // namespace

template <class F>
NetCallback DuelResultUpload::Answer(F handler) {
    // The owner's handle goes with the callback, while `this` is captured as a plain pointer. This
    // object must therefore live at least as long as the window behind that handle.
    return NetCallback(engine::Handle<engine::Object>(owner_.Get()),
                       [this, handler](const NetResponse& response) { (this->*handler)(response); });
}

void DuelResultUpload::Start() {
    ShowWaiting();
    const bool lost = Lost();
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{lost ? "fail" : "win", false});
    UserData& user = UserData::GetInstance();
    LocalPvpResultRecord& record = user.pvpRecord;
    record.user_id = user.user_id;
    record.vertificationCode.clear();  // the code of an older result is spent or belongs to it
    record.field = MatchId();
    // The round counter stands one past the last round played: a counter of 4 is recorded as 3.
    // OnRetry sends the same value.
    record.round = C::round - 1;
    record.win = !lost;
    record.scoreJson = C::GetInstance().GetJsonScore();
    user.WritePvpRecord();
    // Cleared together with the record's code, so neither copy can carry over from an earlier
    // match.
    code_.clear();
    HttpNetWork::GetInstance()->GetVertificationCode(Answer(&DuelResultUpload::OnGetVertificationCode));
}

// Asks for a code again without rebuilding the record, which Start has already saved.
void DuelResultUpload::ReGetVertification() {
    ShowWaiting();
    HttpNetWork::GetInstance()->GetVertificationCode(Answer(&DuelResultUpload::OnGetVertificationCode));
}

void DuelResultUpload::OnGetVertificationCode(const NetResponse& response) {
    // An empty optional covers a reply without a usable code. The response may then carry no error
    // text, hence the general message as fallback.
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        engine::Log::Warning("DuelResultUpload: no verification code for the result; it stays pending");
        Offer(response.Error.empty() ? Term("Connection error") : response.Error,
              &DuelResultUpload::ReGetVertification);
        return;
    }
    code_ = *code;
    // The code is kept in three places: here for repeated uploads, in the network class, and in
    // the saved record. The record is written before OnRetry sends anything, so a result whose
    // upload is cut off still has its code on disk.
    HttpNetWork::vertificationCode = *code;
    UserData& user = UserData::GetInstance();
    user.pvpRecord.vertificationCode = *code;
    user.WritePvpRecord();
    OnRetry();
}

// Serves the first upload as well as each repeat. The score comes from the saved record, not from
// the live state, so every attempt sends the same text.
void DuelResultUpload::OnRetry() {
    ShowWaiting();
    const LocalPvpResultRecord& record = UserData::GetInstance().pvpRecord;
    HttpNetWork::GetInstance()->UploadPvpResult(code_, MatchId(), !Lost(), C::round - 1,
                                                ScoreRecord(record.scoreJson), true,
                                                Answer(&DuelResultUpload::OnUploadRes));
}

void DuelResultUpload::OnUploadRes(const NetResponse& response) {
    // Returns before SettlePending is reached, which is what keeps the record pending when the
    // request itself failed.
    if (response.IsError) {
        engine::Log::Warning("DuelResultUpload: the result upload failed; it stays pending");
        Offer(response.Error, &DuelResultUpload::OnRetry);
        return;
    }
    UserData& user = UserData::GetInstance();
    std::string error;
    const std::optional<PvpRewardCondom> reply =
        JsonMapper::ReadObject<PvpRewardCondom>(response.Data, JsonMapper::Mode::Plain, error);
    // A reply that does not parse counts as not accepted; SettlePending then gets an empty code,
    // and the log shows the parse error in place of the code.
    const bool accepted = reply && reply->IsSuccess();
    const bool dropped = PvpResultLedger::SettlePending(accepted, reply ? reply->code : std::string());
    if (!accepted) {
        engine::Log::Warning("Reseponse_Error: user_id: " + user.user_id +
                             " code: " + (reply ? reply->code : "unreadable (" + error + ")") +
                             (dropped ? "" : "; the result stays pending for the next login"));
        CloseWaiting(true);
        const std::string text = response.Error.empty() ? Term("Connection error") : response.Error;
        if (UIManager* ui = UIManager::Instance()) {
            // A refusal has a single button and no retry. The lambda copies the text because the
            // response may be gone when the window is set up.
            ui->Show(UIWindowName::TipsSingleButton, true, [text](BaseWindow* window) {
                auto* tips = dynamic_cast<TipsSingleButtonWindow*>(window);
                if (!tips) return;
                tips->SetTipInfo(text, Term("Continue"));
                tips->OnClickButton = [] { OnCancel(); };
            });
        }
        return;
    }
    // The rewards are applied and kept in the match state before any hand-over, since the windows
    // that follow read them there.
    PvpResultLedger::Apply(reply->data);
    C::rewardData = reply->data;
    if (Lost()) {
        // The loser's hand-over waits for this answer; see OnUploadFail.
        HttpNetWork::GetInstance()->UploadFail(Answer(&DuelResultUpload::OnUploadFail));
    } else {
        // Asked for only while the cached ladder level is -1, and only when the match was not
        // lost.
        if (DataCache::Instance().ladder_level == -1) Bus().RunListener(MessageDefine::Msg_RequestRankInfo);
        Statistics::GA_DesignEvent("get_chest_" + std::to_string(reply->data.box_quality));
    }
    user.RecordAdjust(2);
    user.RecordFirebase(2, 0);
    // Last, because HandOver closes all windows; a loss gets there from OnUploadFail instead.
    if (!Lost()) HandOver();
}

void DuelResultUpload::OnUploadFail(const NetResponse& response) {
    // Stays empty on a failed request or unreadable data. The gift is optional, so every path
    // through this method still ends in HandOver.
    std::optional<LoseGiftCondom> reply;
    if (!response.IsError) {
        std::string error;
        reply = JsonMapper::ReadObject<LoseGiftCondom>(response.Data, JsonMapper::Mode::Plain, error);
        if (!reply) engine::Log::Warning("DuelResultUpload: the lose gift does not read: " + error);
    }
    if (reply && reply->data) {
        const std::map<int, Category>& items = GameData::GetInstance().ItemData;
        // An item missing from the table is not kept, so later code does not receive a gift it
        // cannot look up.
        if (items.count(reply->data->item_id) > 0) {
            C::loseGift = *reply->data;
        } else {
            engine::Log::Warning("DuelResultUpload: the lose gift names item " +
                                 std::to_string(reply->data->item_id) + ", which the item table lacks");
        }
    }
    HandOver();
}

// "Retry" on the left, so the back key, which presses the left button, retries too.
void DuelResultUpload::Offer(const std::string& error, void (DuelResultUpload::*retry)()) {
    CloseWaiting(true);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Copied into the button's handler, which may run after the owning window has gone; the retry
    // touches `this` only once the handle has proved alive.
    engine::Handle<BaseWindow> owner = owner_;
    ui->Show(UIWindowName::TipsDoubleButton, true, [this, owner, error, retry](BaseWindow* window) {
        auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
        if (!tips) return;
        tips->SetTipInfo(error, Term("Retry"), Term("Cancel"));
        tips->OnClickLeftButton = [this, owner, retry] {
            if (owner.Get()) (this->*retry)();
        };
        tips->OnClickRightButton = [] { OnCancel(); };
    });
}

void DuelResultUpload::OnCancel() {
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    Lobby::ReturnTo(UIWindowName::Home);
}

void DuelResultUpload::HandOver(bool isHunting) {
    // The order matters: the match scene is told to close, then the old windows go, and only then
    // are the background and the result opened, so the closing sweep does not take them too.
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    if (SoundManager* sound = SoundManager::Existing()) sound->PauseBGM();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::Bg);
    ui->Show(UIWindowName::FinalRes, true, [isHunting](BaseWindow* window) {
        auto* result = dynamic_cast<FinalResWindow*>(window);
        if (!result) return;
        result->isHunting = isHunting;
        result->videoCoin = DataCache::Instance().GetMyConfig().match_end_span;
    });
}

}  // namespace game
