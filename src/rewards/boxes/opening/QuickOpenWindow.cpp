/*
 * Offers a won box for cash and carries the purchase through two requests: FetchCode gets a
 * verification code, and SendOpen spends it on opening the box. OnCode and OnOpen each offer a
 * retry of their own step when no readable answer came. rewardData, taken in OnEnter, supplies the
 * price and box for the whole exchange, and closing_ keeps a window on its way out from acting on
 * its buttons again.
 */
#include "src/rewards/boxes/opening/QuickOpenWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "src/data/player/CurrentMatch.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VertificationCondom.h"
#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/BoxReply.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

QuickOpenWindow::QuickOpenWindow() : FadingWindow(kFadeSeconds) { _windowLayer = UIWindowLayer::Pop; }

void QuickOpenWindow::Awake() {
    FadingWindow::Awake();
    price_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(*GetGameObject(), "Bg/price"));
    BindButton("btnContinue", [this] { OnClickContinue(); });
    BindButton("btnGiveup", [this] { OnClickGiveup(); });
}

void QuickOpenWindow::OnEnter() {
    FadingWindow::OnEnter();
    closing_ = false;
    // The offer is copied once here, so the price shown, the price checked against the balance and
    // the price sent to the server are the same value.
    rewardData = isHunting ? CurrentMatch::huntingReward : CurrentMatch::duelReward;
    if (!rewardData) engine::Log::Error("QuickOpenWindow: no won box to offer");
    // Without a won box the price reads 0, and OnClickContinue refuses to go on, so only giving up
    // is left.
    if (engine::Text* t = price_.Get()) t->SetText(std::to_string(rewardData ? rewardData->cost_cash : 0));
}

void QuickOpenWindow::OnBack() {
    if (Interactable()) OnClickGiveup();
}

void QuickOpenWindow::Close() {
    if (closing_) return;
    // Set before the UIManager is asked to close, so a second tap during the fade neither closes
    // again nor repeats the message of OnClickGiveup.
    closing_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, true);
}

void QuickOpenWindow::OnClickGiveup() {
    if (closing_) return;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EnableQuikOpen);
    Close();
}

void QuickOpenWindow::OnClickContinue() {
    if (closing_ || !rewardData) return;
    // A balance equal to the price is enough: with a price of 30, 30 cash starts the purchase,
    // while 29 drops the offer and brings up the FloatCash window.
    if (UserData::GetInstance().GetCash() >= rewardData->cost_cash) {
        FetchCode();
        return;
    }
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EnableQuikOpen);
    Close();
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::FloatCash);
}

void QuickOpenWindow::FetchCode() {
    ShowWaiting();
    HttpNetWork::GetInstance()->GetVertificationCode(NetCallback::Bind(this, &QuickOpenWindow::OnCode));
}

void QuickOpenWindow::OnCode(const NetResponse& response) {
    engine::Log::Info("OnGetVertificationCode --------------");
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        CloseWaiting();
        // The retry may be chosen after this window has been destroyed, so it holds a handle and
        // checks it rather than keeping a bare `this`. On success CloseWaiting is not called here,
        // since the wait goes on into SendOpen.
        BoxReply::OfferRetry(response, [self = engine::Handle<QuickOpenWindow>(this)] {
            if (self) self->FetchCode();
        });
        return;
    }
    HttpNetWork::vertificationCode = *code;
    SendOpen();
}

// A retry repeats the stored code: the server has not taken it when the answer never came.
void QuickOpenWindow::SendOpen() {
    if (!rewardData) return;
    ShowWaiting();
    HttpNetWork::GetInstance()->QuickOpenBox(rewardData->box_id, rewardData->cost_cash,
                                             HttpNetWork::vertificationCode,
                                             NetCallback::Bind(this, &QuickOpenWindow::OnOpen));
}

void QuickOpenWindow::OnOpen(const NetResponse& response) {
    CloseWaiting();
    std::optional<OpenBoxCondom> reply;
    if (!response.IsError) reply = OpenBoxCondom::Read(response.Data, JsonMapper::Mode::Converting);
    // A failed request and a reply that cannot be read are treated alike. The retry calls SendOpen
    // rather than FetchCode, so the code already stored is sent again.
    if (!reply) {
        BoxReply::OfferRetry(response, [self = engine::Handle<QuickOpenWindow>(this)] {
            if (self) self->SendOpen();
        });
        return;
    }
    // The server did answer but refused, so its message is shown without a retry. The window stays
    // open and closing_ stays false, which leaves both buttons working.
    if (reply->code != "200") {
        Tips::Single(response.Error, "Continue", nullptr, false);
        return;
    }
    if (!reply->data || !rewardData) {
        engine::Log::Error("QuickOpenWindow: the opened box came without a readable reward");
        return;
    }
    // The box level is worked out before Close, because closing destroys the window and rewardData
    // with it. The reply is a local of this function and can still be used afterwards.
    const BoxLevel box = GetLevelByQuality(rewardData->box_quality);
    Close();
    OpenBoxGrant::ApplyAndReveal(box, reply->data->reward, reply->data->balances);
}

}  // namespace game
