/*
 * Runs one showing of a store offer. Awake wires the buttons and the sale's callbacks, OnEnter
 * books the pop-up and fills the preview from `sData`, and Update turns the model and ticks the
 * offer's time. The close button, a finished sale, the contact path and an offer that has run out
 * all end in OnClickClose, where `closing_` lets one close through per showing.
 */
#include "src/rewards/gifts/offers/SpecialGiftWindow.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr float kSpecialGiftWindowDelaySetSeconds = 0.01f;

}  // namespace

void SpecialGiftWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    if (engine::GameObject* bg = TemplateChild(root, "Bg")) preview.Bind(*bg);
    timeTxt_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "Bg/timeTxt"));
    BindButton("btnClose", [this] { OnClickClose(); });
    BindButton("Bg/btnBuy", [this] { OnClickBuy(); });
    sale.onDone = [this] { OnClickClose(); };
    sale.onContact = [this] { OnClickClose(); };
    sale.Attach(root);
}

void SpecialGiftWindow::OnDestroy() {
    preview.Release();
    BaseWindow::OnDestroy();
}

void SpecialGiftWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (SpecialGiftWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_RewardAnimOver, &SpecialGiftWindow::OnAnimOver0},
    };
    Bus().Listen(on, this, table);
}

void SpecialGiftWindow::RecordPopUp() {
    UserData& user = UserData::GetInstance();
    user.popGift = false;
    DataCache::Instance().popup = false;
    user.popSpecialRecord.user_id.clear();
    ++user.popSpecialRecord.count;
    user.WritePopSpecialRecord();
}

void SpecialGiftWindow::OnEnter() {
    // Booked before the offer is checked, so an entry without `sData` still counts as a pop-up.
    RecordPopUp();
    DialogWindow::OnEnter();
    closing_ = false;
    sale.count = 1;
    Invoke("DelaySet", kSpecialGiftWindowDelaySetSeconds, [this] { preview.DelaySet(); });
    if (!sData) {
        engine::Log::Error("SpecialGiftWindow: opened without an offer; nothing to show");
        return;
    }
    preview.Init(OfferLook::Of(*sData));
}

void SpecialGiftWindow::OnClickClose() {
    // Update asks again on each frame while Tick answers false, so without this flag the window
    // would be closed repeatedly during its exit. OnEnter clears it because a cached window comes
    // back with its old fields.
    if (closing_) return;
    closing_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void SpecialGiftWindow::Update() {
    preview.Turn();
    if (sData && !sale.Tick(*sData, timeTxt_.Get())) OnClickClose();
}

void SpecialGiftWindow::OnClickBuy() {
    if (sData) sale.OnClickBuy(*sData);
}

void SpecialGiftWindow::OnAnimOver0(const funmsg::Payload&) { sale.OnRewardAnimOver(); }

}  // namespace game
