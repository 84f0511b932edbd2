#include "src/shop/store/FloatCashWindow.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/data/DataCache.h"
#include "src/data/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/PurchaseDataCache.h"
#include "src/platform/SDKManager.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UIManager.h"
#include "src/shop/purchase/StoreSale.h"
#include "src/shop/store/CashPackSale.h"
#include "src/shop/store/CoinShopCashCell.h"

namespace game {

namespace {

UnsafeMsgCenter& Bus() { return UnsafeMsgCenter::Instance(); }

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

FloatCashWindow::FloatCashWindow() : FadingWindow(kFadeSeconds) { _windowLayer = UIWindowLayer::Pop; }

void FloatCashWindow::Awake() {
    FadingWindow::Awake();
    engine::GameObject& self = *GetGameObject();
    content = engine::Handle<engine::GameObject>(TemplateChild(self, "Bg/content"));
    root = engine::Handle<engine::GameObject>(TemplateChild(self, "Bg/content/root"));
    waiting = engine::Handle<engine::GameObject>(TemplateChild(self, "Bg/waiting"));
    SetActive(content, false);
    SetActive(waiting, true);
    StoreSale* seller = self.GetComponent<StoreSale>();
    if (!seller) seller = self.AddComponent<StoreSale>();
    sale = engine::Handle<StoreSale>(seller);
    StoreSale::Seller part;
    part.setControls = [this](bool on) { SetInteractable(on); };
    part.onVerified = [this](const PurchaseRecord& entry, const CoinShopData&) { OnCashSuccess(entry); };
    part.onStage = [this](StoreSale::Stage stage) {
        if (stage == StoreSale::Stage::PayFailed) OnClickClose();
    };
    part.rollCash = true;
    seller->SetSeller(std::move(part));
    BindButton("btnClose", [this] { OnClickClose(); });
}

void FloatCashWindow::Start() {
    FadingWindow::Start();
    if (HttpNetWork::isLogin) RequestCashInfo();
}

void FloatCashWindow::RegisterWindowEvent() {
    Bus().Register(MessageDefine::Msg_ClickCashShopCell, funmsg::Bind(this, &FloatCashWindow::OnClickCell));
    Bus().Register(MessageDefine::Msg_RequestCashInfoComplete, funmsg::Bind(this, &FloatCashWindow::OnCashInfo));
}

void FloatCashWindow::RemoveWindowEvent() {
    Bus().Remove(MessageDefine::Msg_ClickCashShopCell, funmsg::Bind(this, &FloatCashWindow::OnClickCell));
    Bus().Remove(MessageDefine::Msg_RequestCashInfoComplete, funmsg::Bind(this, &FloatCashWindow::OnCashInfo));
}

void FloatCashWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, true);
}

void FloatCashWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void FloatCashWindow::RequestCashInfo() { Bus().RunListener(MessageDefine::Msg_RequestCashInfo); }

void FloatCashWindow::OnCashInfo(const funmsg::Payload& data) {
    const bool* got = PayloadAs<bool>(data);
    if (!got) return;
    if (!*got) {
        // The window object stays active while hidden or covered, so the retry runs either way.
        Invoke("RequestCashInfo", kRetrySeconds, [this] { RequestCashInfo(); });
        return;
    }
    datas = CashPackSale::ServerState();
    Init();
    SetActive(content, true);
    SetActive(waiting, false);
}

void FloatCashWindow::Init() {
    engine::GameObject* container = root.Get();
    if (!container) {
        engine::Log::Error("FloatCashWindow: no pack container; the floating shop stays empty");
        return;
    }
    for (size_t i = 0; i < container->ChildCount(); ++i) {
        engine::GameObject& child = *container->Child(i);
        if (!child.GetComponent<CoinShopCashCell>())
            CashPackSale::AddCell(child, static_cast<int>(i) + 1, datas, cells, "FloatCashWindow");
    }
}

void FloatCashWindow::OnClickCell(const funmsg::Payload& data) {
    const int* id = PayloadAs<int>(data);
    // Another cash shop's cell: that seller buys and answers.
    if (!id || !CashPackSale::Owns(cells, CoinShopCashCell::Tapped())) return;
    PurchaseLogic(*id);
}

void FloatCashWindow::PurchaseLogic(int id) {
    if (SDKManager::purchasing) return;
    const auto& packs = GameData::GetInstance().CashData;
    auto pack = packs.find(id);
    StoreSale* seller = sale.Get();
    if (pack == packs.end() || !seller) {
        engine::Log::Error("FloatCashWindow: no cash pack " + std::to_string(id) + " to buy");
        return;
    }
    currentId = id;
    PurchaseDataCache::curPayId = currentId;
    seller->Sell(CashPackSale::Product(pack->second, CashPackSale::IsDoubled(datas, id)));
}

void FloatCashWindow::OnCashSuccess(const PurchaseRecord& entry) { CashPackSale::Granted(entry, cells, datas); }

}  // namespace game
