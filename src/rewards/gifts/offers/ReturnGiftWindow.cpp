/*
 * Opens the gift of a push notification with a single server request. OnClickOpen sends the code
 * handed over by SetCode, and OnReward either offers a retry or grants the gift, closes the window
 * and reveals the box. The code has to be set before the open button is tapped.
 */
#include "src/rewards/gifts/offers/ReturnGiftWindow.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/UIManager.h"

namespace game {

ReturnGiftWindow::ReturnGiftWindow() { _windowLayer = UIWindowLayer::Pop; }

void ReturnGiftWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    openBtn_ = engine::Handle<engine::Button>(Part<engine::Button>(root, "Bg/openBtn"));
    BindButton("Bg/openBtn", [this] { OnClickOpen(); });
    BindButton("Bg/closeBtn", [this] { OnClickClose(); });
}

// A granted opening takes the button's input; a cached window shown for a later key gets it back here.
void ReturnGiftWindow::OnEnter() {
    DialogWindow::OnEnter();
    SetOpenable(true);
}

void ReturnGiftWindow::SetOpenable(bool on) {
    if (engine::Button* button = openBtn_.Get()) button->SetInteractable(on);
}

void ReturnGiftWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::ReturnGift, true, false);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReturnGiftWindowClose);
}

void ReturnGiftWindow::OnClickOpen() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    // No request means no answer, so the waiting overlay must not go up.
    if (!net) return;
    ShowWaiting();
    net->RequestReturnReward(code_, NetCallback::Bind(this, &ReturnGiftWindow::OnReward));
}

// `success` alone decides: a granted gift may come with another code.
void ReturnGiftWindow::OnReward(const NetResponse& response) {
    CloseWaiting();
    const std::optional<OpenBoxCondom> reply =
        response.NetWorkError ? std::nullopt : OpenBoxCondom::Read(response.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->success != "true" || !reply->data) {
        Tips::OfferRetry(
            response.Error,
            [self = engine::Handle<ReturnGiftWindow>(this)] {
                // Runs the whole request again with the unchanged code_, provided the window still
                // exists.
                if (self) self.Get()->OnClickOpen();
            },
            Tips::RetryOn::Right, nullptr, false);
        return;
    }
    // Cleared only after a grant, so a failed or abandoned opening keeps the key.
    SDKManager::oneSignalinfo.clear();
    // Blocks a second tap while the window is closing, which would request the same gift again.
    SetOpenable(false);
    // Closes directly and not through OnClickClose, which would send Msg_ReturnGiftWindowClose
    // now, ahead of the reveal.
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::ReturnGift, true, false);
    const OpenBoxData& data = *reply->data;
    OpenBoxGrant::ApplyAndReveal(BoxLevel::ReturnGift, data.reward, data.balances);
}

}  // namespace game
