#include "src/shop/store/CoinShopCashPanel.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/data/DataCache.h"
#include "src/data/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/PurchaseDataCache.h"
#include "src/platform/SDKManager.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/TemplatePart.h"
#include "src/shell/Tips.h"
#include "src/shell/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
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

void CoinShopCashPanel::Awake() {
    engine::GameObject& self = *GetGameObject();
    content = engine::Handle<engine::GameObject>(TemplateChild(self, "content"));
    root = engine::Handle<engine::GameObject>(TemplateChild(self, "content/root"));
    waiting = engine::Handle<engine::GameObject>(TemplateChild(self, "waiting"));
    group = engine::Handle<engine::CanvasGroup>(self.GetComponent<engine::CanvasGroup>());
    StoreSale* seller = self.GetComponent<StoreSale>();
    if (!seller) seller = self.AddComponent<StoreSale>();
    sale = engine::Handle<StoreSale>(seller);
    StoreSale::Seller part;
    part.setControls = [this](bool on) { SetInteractable(on); };
    part.onVerified = [this](const PurchaseRecord& entry, const CoinShopData& balances) {
        OnVerified(entry, balances);
    };
    part.rollCash = true;
    seller->SetSeller(std::move(part));
    seller->SetNoBalanceSku(adsIdentifier);
    Bus().Register(MessageDefine::Msg_ClickCashShopCell, funmsg::Bind(this, &CoinShopCashPanel::OnClickCell));
    Bus().Register(MessageDefine::Msg_RequestCashInfoComplete,
                   funmsg::Bind(this, &CoinShopCashPanel::OnCashInfo));
}

void CoinShopCashPanel::OnDestroy() {
    Bus().Remove(MessageDefine::Msg_ClickCashShopCell, funmsg::Bind(this, &CoinShopCashPanel::OnClickCell));
    Bus().Remove(MessageDefine::Msg_RequestCashInfoComplete,
                 funmsg::Bind(this, &CoinShopCashPanel::OnCashInfo));
}

void CoinShopCashPanel::Start() {
    started = true;
    Show();
}

void CoinShopCashPanel::OnEnable() {
    if (started) Show();
}

void CoinShopCashPanel::Show() {
    SetActive(content, false);
    SetActive(waiting, true);
    if (HttpNetWork::isLogin) RequestCashInfo();
}

void CoinShopCashPanel::RequestCashInfo() { Bus().RunListener(MessageDefine::Msg_RequestCashInfo); }

void CoinShopCashPanel::OnCashInfo(const funmsg::Payload& data) {
    const bool* got = PayloadAs<bool>(data);
    if (!got || !GetGameObject()->ActiveInHierarchy()) return;
    if (!*got) {
        // Invokes stop with the section hidden, so a hidden section asks no more.
        Invoke("RequestCashInfo", kRetrySeconds, [this] { RequestCashInfo(); });
        return;
    }
    datas = CashPackSale::ServerState();
    Init();
    SetActive(content, true);
    SetActive(waiting, false);
}

void CoinShopCashPanel::Init() {
    engine::GameObject* container = root.Get();
    if (!container) {
        engine::Log::Error("CoinShopCashPanel: no pack container; the cash section stays empty");
        return;
    }
    for (size_t i = 0; i < container->ChildCount(); ++i) {
        engine::GameObject& child = *container->Child(i);
        if (i == 0) {
            adsGo = engine::Handle<engine::GameObject>(&child);
            child.SetActive(!GameData::isBuyAds);
            SetAdsButton(child);
            continue;
        }
        if (!child.GetComponent<CoinShopCashCell>())
            CashPackSale::AddCell(child, static_cast<int>(i), datas, cells, "CoinShopCashPanel");
        if (i == kSixChild) {
            sixGo = engine::Handle<engine::GameObject>(&child);
            child.SetActive(GameData::isBuyAds);
        }
    }
}

void CoinShopCashPanel::SetAdsButton(engine::GameObject& adsBtn) {
    if (!adsBound) {
        if (auto* button = TemplatePart<engine::Button>(adsBtn, "btnBuy"))
            button->OnClick().AddListener([this] { OnClickAdsBtn(); });
        engine::GameObject* buy = adsBtn.FindChild("btnBuy");
        adsPrice =
            engine::Handle<engine::Text>(buy ? buy->GetComponentInChildren<engine::Text>(true) : nullptr);
        adsBound = true;
    }
    if (engine::Text* price = adsPrice.Get())
        price->SetText(GameData::GetInstance().GetItemPriceLocal(adsIdentifier));
}

void CoinShopCashPanel::OnClickCell(const funmsg::Payload& data) {
    const int* id = PayloadAs<int>(data);
    // Another cash shop's cell: that seller buys and answers.
    if (!id || !CashPackSale::Owns(cells, CoinShopCashCell::Tapped())) return;
    PurchaseLogic(*id);
}

void CoinShopCashPanel::PurchaseLogic(int id) {
    if (SDKManager::purchasing) return;
    if (GameData::GetInstance().GetChannel() == AppChannel::KESTA &&
        !SDKManager::SwitchState("pay_estimate")) {
        Tips::Notice("该计费暂不可用！", "确定");
        return;
    }
    const auto& packs = GameData::GetInstance().CashData;
    auto pack = packs.find(id);
    StoreSale* seller = sale.Get();
    if (pack == packs.end() || !seller) {
        engine::Log::Error("CoinShopCashPanel: no cash pack " + std::to_string(id) + " to buy");
        return;
    }
    currentId = id;
    PurchaseDataCache::curPayId = currentId;
    seller->Sell(CashPackSale::Product(pack->second, CashPackSale::IsDoubled(datas, id)));
}

void CoinShopCashPanel::OnClickAdsBtn() {
    StoreSale* seller = sale.Get();
    if (SDKManager::purchasing || !seller) return;
    StoreSale::Product product;
    product.identifier = adsIdentifier;
    product.amount = kAdsCents;
    product.consumable = 0;
    seller->Sell(product);
}

void CoinShopCashPanel::SetInteractable(bool on) {
    if (engine::CanvasGroup* g = group.Get()) g->SetInteractable(on);
}

void CoinShopCashPanel::OnVerified(const PurchaseRecord& entry, const CoinShopData&) {
    if (entry.identifier == adsIdentifier) {
        OnBuyAdsSuccess();
    } else {
        OnCashSuccess(entry);
    }
}

void CoinShopCashPanel::OnCashSuccess(const PurchaseRecord& entry) { CashPackSale::Granted(entry, cells, datas); }

void CoinShopCashPanel::OnBuyAdsSuccess() {
    Tips::Notice(Tips::Term("RESTORE_success"), Tips::Term("Continue"));
    SetActive(adsGo, false);
    SetActive(sixGo, true);
    GameData::isBuyAds = true;
}

void CoinShopCashPanel::OnClickLogin() { Bus().RunListener(MessageDefine::Msg_ReLogin); }

}  // namespace game
