/*
 * Runs a typed key through a chain of asynchronous steps: OnClickObtain hands it over,
 * OnCDKeyResult takes the answer, OnGetCode the verification code and OnReward the rewards. The
 * flag awaitingPartner_ and the routine partnerWait_ guard the first step and are cleared together
 * by StopWaitingForPartner. answer_ and code_ carry the results of earlier steps forward, so a
 * failed step can be repeated without starting over. The busy overlay goes up at the click and
 * must come down on every way out of the chain.
 */
#include "src/rewards/gifts/CDKeyWindow.h"

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/replies/NetReplyReader.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/gifts/CDKeyWrapper.h"
#include "src/rewards/gifts/GetRewardWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// The partner's own dialog terms, shown translated.
constexpr const char* kEnterKey = "请输入兑换码！";
constexpr const char* kWrongKey = "兑换码错误！";
constexpr const char* kConfirm = "确定";
constexpr const char* kRefused = "false";

}  // namespace

CDKeyWindow::CDKeyWindow() : DialogWindow(kFadeSeconds) { _windowLayer = UIWindowLayer::Pop; }

void CDKeyWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    _inputField = engine::Handle<engine::InputField>(Part<engine::InputField>(root, "Bg/keyField"));
    if (engine::InputField* field = _inputField.Get()) {
        field->SetCharacterLimit(kMaxKeyLength);
        if (engine::GameObject* shown = field->GetGameObject()->FindChild("text"))
            field->SetTextComponent(shown->GetComponent<engine::Text>());
    }
    BindButton("Bg/btnUse", [this] { OnClickObtain(); });
    BindButton("Bg/btnClose", [this] { OnClickClose(); });
}

void CDKeyWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (CDKeyWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_CDKeyResult, &CDKeyWindow::OnCDKeyResult},
    };
    // A further message needs only another row in the table, since the same call serves both
    // subscribing and unsubscribing through `on`.
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void CDKeyWindow::OnEnter() {
    DialogWindow::OnEnter();
    awaitingPartner_ = false;
}

void CDKeyWindow::OnExit() {
    DialogWindow::OnExit();
    // Ends the wait with the window, so that neither the timeout tip nor a late answer acts after
    // it has closed.
    StopWaitingForPartner();
}

void CDKeyWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::CDKey, true, false);
}

// The key goes to the partner exactly as typed.
void CDKeyWindow::OnClickObtain() {
    engine::InputField* field = _inputField.Get();
    const std::string key = field ? field->GetText() : std::string();
    if (GameUtil::IsNullOrEmpty(key)) {
        Tips::Single(Tips::Term(kEnterKey), kConfirm, nullptr);
        return;
    }
    ShowWaiting();
    // Must come before the flag is set, because it clears that flag. It also stops the timer of an
    // earlier press, which would otherwise cut the new wait short.
    StopWaitingForPartner();
    awaitingPartner_ = true;
    // The flag and timer are in place before the key is handed over, so even an answer delivered
    // during that call is accepted.
    partnerWait_ = StartRoutine(WaitForPartner());
    SDKManager::UseCDKey(key);
}

// The partner's platform may never answer; the player is not left under the busy overlay.
engine::Routine CDKeyWindow::WaitForPartner() {
    co_await engine::WaitRealSeconds(kPartnerWaitSeconds);
    if (!awaitingPartner_) co_return;
    // Clearing the flag makes OnCDKeyResult drop a later answer: with the 15 second wait, one at
    // 14 seconds goes on to the server, one at 16 is ignored.
    awaitingPartner_ = false;
    CloseWaiting();
    Tips::Single(Tips::Term(NetReplyReader::kConnectionError), "OK", nullptr);
}

void CDKeyWindow::StopWaitingForPartner() {
    awaitingPartner_ = false;
    if (partnerWait_.IsRunning()) StopRoutine(partnerWait_);
    partnerWait_ = {};
}

void CDKeyWindow::OnCDKeyResult(const funmsg::Payload& data) {
    const std::string* text = PayloadAs<std::string>(data);
    // A payload that is not a string leaves the wait running, so the timeout still applies.
    if (!awaitingPartner_ || !text) return;
    // The timer covers the partner's answer alone; the server requests that follow are not limited
    // by it.
    StopWaitingForPartner();
    // Only the exact text "false" is a refusal, and it closes this window too, whereas the timeout
    // leaves it open for another try. Other text is kept unread for the server.
    if (*text == kRefused) {
        CloseWaiting();
        OnClickClose();
        Tips::Single(Tips::Term(kWrongKey), kConfirm, nullptr);
        return;
    }
    answer_ = *text;
    RequestCode();
}

// "Cancel" only closes; "Retry" puts the overlay up and repeats `step`.
void CDKeyWindow::OfferRetry(const NetResponse& response, void (CDKeyWindow::*step)()) {
    Tips::OfferRetry(
        response.Error,
        [self = engine::Handle<CDKeyWindow>(this), step] {
            // The dialog may outlive the window, so the handle is checked before the step is
            // called on it.
            if (!self) return;
            ShowWaiting();
            (self.Get()->*step)();
        },
        Tips::RetryOn::Right);
}

void CDKeyWindow::RequestCode() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->GetVertificationCode(NetCallback::Bind(this, &CDKeyWindow::OnGetCode));
}

void CDKeyWindow::OnGetCode(const NetResponse& response) {
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        CloseWaiting();
        // No code was obtained, so the retry asks for a new one; answer_ is untouched and is used
        // again.
        OfferRetry(response, &CDKeyWindow::RequestCode);
        return;
    }
    code_ = *code;
    HttpNetWork::vertificationCode = *code;
    SendClaim();
}

void CDKeyWindow::SendClaim() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->RequestCDKeyReward(code_, answer_, NetCallback::Bind(this, &CDKeyWindow::OnReward));
}

// The reply's code alone decides; `success` is not read.
void CDKeyWindow::OnReward(const NetResponse& response) {
    CloseWaiting();
    const std::optional<CDKeyWrapper> reply =
        response.NetWorkError ? std::nullopt : CDKeyWrapper::Read(response.Data, JsonMapper::Mode::Plain);
    // An empty reply stands for a network error or data that could not be read, and the code is
    // compared as text. The retry repeats SendClaim with the same code_ and answer_.
    if (!reply || reply->code != "200") {
        OfferRetry(response, &CDKeyWindow::SendClaim);
        return;
    }
    // A reply without data gives an empty list, and the reward window is still shown.
    std::vector<RewardData> list = reply->data ? reply->data->list : std::vector<RewardData>{};
    GameData::GetInstance();  // installs the equipment credit the cards go through
    // Crediting comes before the list is moved into the callback below, which leaves the local one
    // unusable.
    DataCache::Instance().GetAllReward(list);
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::GetReward, true, [list = std::move(list)](BaseWindow* window) {
            if (auto* reward = dynamic_cast<GetRewardWindow*>(window)) reward->rewardList = list;
        });
    }
}

}  // namespace game
