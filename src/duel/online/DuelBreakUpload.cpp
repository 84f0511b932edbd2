/*
 * Runs the loss upload as a chain of server answers, each step starting the next. One shared State
 * travels inside the pending callbacks and retry buttons, and these references alone keep the loss
 * and its code alive. The code must be fetched before the upload, which a retry can then repeat
 * without a new fetch. Success, refusal and giving up all end in OnCancel, so the listeners get
 * the same closing message in each case.
 */
#include "src/duel/online/DuelBreakUpload.h"

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/store/JsonMapper.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VertificationCondom.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// An answer bound to the server client: it outlives every scene.
NetCallback Answer(HttpNetWork& net, std::function<void(const NetResponse&)> handler) {
    return NetCallback(engine::Handle<engine::Object>(&net), std::move(handler));
}

// Without a window manager nobody can choose, so cancel runs at once and the flow still reaches
// its closing message.
void OfferRetry(const std::string& error, std::function<void()> retry, std::function<void()> cancel) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("DuelBreakUpload: no window manager; the lost match is given up");
        cancel();
        return;
    }
    ui->Show(UIWindowName::TipsDoubleButton, true,
             [error, retry = std::move(retry), cancel = std::move(cancel)](BaseWindow* window) {
                 auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
                 if (!tips) return;
                 tips->SetTipInfo(error, Term("Retry"), Term("Cancel"));
                 tips->OnClickLeftButton = retry;
                 tips->OnClickRightButton = cancel;
             });
}

}  // namespace

void DuelBreakUpload::Start(Loss loss) {
    auto state = std::make_shared<State>();
    state->loss = std::move(loss);
    ReGetVertification(state);
}

void DuelBreakUpload::ReGetVertification(const Shared& state) {
    HttpNetWork* net = HttpNetWork::GetInstance();
    net->GetVertificationCode(
        Answer(*net, [state](const NetResponse& response) { OnGetVertificationCode(state, response); }));
}

void DuelBreakUpload::OnGetVertificationCode(const Shared& state, const NetResponse& response) {
    std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        OfferRetry(
            response.Error, [state] { ReGetVertification(state); }, [] { OnCancel(); });
        return;
    }
    // The upload reads this copy, so a retry keeps its code even if the static one below is
    // changed in the meantime.
    state->code = *code;
    HttpNetWork::vertificationCode = *code;
    OnRetry(state);
}

// Serves the first upload as well as the repeats. It reads the loss without moving it out of the
// state, because another retry may need it again.
void DuelBreakUpload::OnRetry(const Shared& state) {
    HttpNetWork* net = HttpNetWork::GetInstance();
    const Loss& loss = state->loss;
    net->UploadPvpResult(
        state->code, loss.matchId, false, loss.round, loss.record, true,
        Answer(*net, [state](const NetResponse& response) { OnUploadRes(state, response); }));
}

void DuelBreakUpload::OnUploadRes(const Shared& state, const NetResponse& response) {
    // Stays empty after a network error and after a body that does not read, so both take the
    // retry branch; only a readable reply can count as refused or accepted.
    std::optional<PvpRewardCondom> reply;
    if (!response.NetWorkError) {
        std::string error;
        reply = JsonMapper::ReadObject<PvpRewardCondom>(response.Data, JsonMapper::Mode::Plain, error);
        if (!reply) engine::Log::Error("DuelBreakUpload: the result reply does not read: " + error);
    }
    if (!reply) {
        OfferRetry(
            response.Error, [state] { OnRetry(state); }, [] { OnCancel(); });
        return;
    }
    // The server has answered here, so the same upload is not offered again; the dialog has one
    // button, and it ends the flow.
    if (!reply->IsSuccess()) {
        engine::Log::Warning("DuelBreakUpload: the lost match was refused (code " + reply->code + ")");
        UIManager* ui = UIManager::Instance();
        if (!ui) {
            OnCancel();
            return;
        }
        // The dialog's callback keeps its own copy of the text and so does not depend on how long
        // the response lives.
        const std::string error = response.Error;
        ui->Show(UIWindowName::TipsSingleButton, true, [error](BaseWindow* window) {
            auto* tips = dynamic_cast<TipsSingleButtonWindow*>(window);
            if (!tips) return;
            tips->SetTipInfo(error, Term("Continue"));
            tips->OnClickButton = [] { OnCancel(); };
        });
        return;
    }
    OnCancel();
}

void DuelBreakUpload::OnCancel() { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BreakConnect); }

}  // namespace game
