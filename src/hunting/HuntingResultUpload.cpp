/*
 * Settles a hunting match in two requests that run one after the other: first a code, then the
 * scores sent with that code. Each answer either moves on to the next step, offers a retry of the
 * step that failed, or ends in leaving through the callback given by the owner. The scores, entry
 * and reward live in HuntingGameConfig, so the result window can read them after the hand-over.
 */
#include "src/hunting/HuntingResultUpload.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/result/DuelResultUpload.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VertificationCondom.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/BusyOverlay.h"

namespace game {

namespace {

using H = HuntingGameConfig;

// An unset entry is sent as match 0.
int MatchId() { return H::curEntry ? H::curEntry->id : 0; }

// A failure's own text, or the connection error when it carries none.
std::string ErrorText(const NetResponse& response) {
    return response.Error.empty() ? Tips::Term("Connection error") : response.Error;
}

}  // namespace

NetCallback HuntingResultUpload::Answer(void (HuntingResultUpload::*handler)(const NetResponse& response)) {
    // The callback is tied to the owning window, because this object is a member of that window
    // and `this` is valid only as long as the window is.
    return NetCallback(engine::Handle<engine::Object>(owner_.Get()),
                       [this, handler](const NetResponse& response) { (this->*handler)(response); });
}

void HuntingResultUpload::Start() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) {
        engine::Log::Error("HuntingResultUpload: no server client; the hunting result is not sent");
        return;
    }
    ShowWaiting();
    // The old code is dropped before a new one is asked for, so a retry from here never uploads
    // with an earlier code.
    code_.clear();
    net->GetVertificationCode(Answer(&HuntingResultUpload::OnGetVertificationCode));
}

void HuntingResultUpload::OnGetVertificationCode(const NetResponse& response) {
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        engine::Log::Warning("HuntingResultUpload: no verification code for the hunting result");
        Offer(ErrorText(response), &HuntingResultUpload::Start);
        return;
    }
    code_ = *code;
    HttpNetWork::vertificationCode = *code;
    UploadResult();
}

void HuntingResultUpload::UploadResult() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    ShowWaiting();
    net->UploadHuntingResult(code_, MatchId(), H::player1Score, H::player2Score, H::ResultNetData(),
                             Answer(&HuntingResultUpload::OnUploadRes));
}

void HuntingResultUpload::OnUploadRes(const NetResponse& response) {
    // A request that failed in transit keeps `code_`, so Retry repeats the same upload. A reply
    // that arrived but was refused or unreadable gets no retry below, only Continue.
    if (response.IsError) {
        engine::Log::Warning("HuntingResultUpload: the hunting result did not reach the server: " +
                             response.Error);
        Offer(ErrorText(response), &HuntingResultUpload::UploadResult);
        return;
    }
    std::string error;
    const std::optional<PvpRewardCondom> reply =
        JsonMapper::ReadObject<PvpRewardCondom>(response.Data, JsonMapper::Mode::Plain, error);
    if (!reply || !reply->IsSuccess()) {
        engine::Log::Warning("HuntingResultUpload: the hunting result was refused (code " +
                             (reply ? reply->code : "unreadable: " + error) + ")");
        CloseWaiting();
        Tips::Single(ErrorText(response), "Continue", [this, owner = owner_] {
            if (owner.Get()) Leave();
        });
        return;
    }
    const PvpRewardData& data = reply->data;
    DataCache& cache = DataCache::Instance();
    cache.popup = false;
    cache.special_time = data.special_time;
    TimeManager::ServerSetPopSpecialAgainMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // The reward is stored before HandOver.
    H::rewardData = data;
    data.balances.Apply("HuntingResultUpload", ServerBalances::Show::Now, ServerBalances::Show::Now);
    DuelResultUpload::HandOver(true);
}

// `retry` names the step to repeat: Start for a failed code request, UploadResult for a failed
// upload. Both buttons test the owner's handle before touching `this`, since the dialog can
// outlast the window.
void HuntingResultUpload::Offer(const std::string& error, void (HuntingResultUpload::*retry)()) {
    CloseWaiting();
    engine::Handle<BaseWindow> owner = owner_;
    Tips::Double(
        error, "Retry", "Cancel",
        [this, owner, retry] {
            if (owner.Get()) (this->*retry)();
        },
        [this, owner] {
            if (owner.Get()) Leave();
        });
}

void HuntingResultUpload::Leave() {
    if (leave_) leave_();
}

}  // namespace game
