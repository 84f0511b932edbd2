/*
 * Draws one cash pack and announces taps on it. Awake looks up the parts and joins the bus, Start
 * draws the whole cell through Init, and a sku message later repeats only DrawPrice. The price
 * shown and the product bought have separate keys, one picked by channel and the other by device.
 * All cells share the static tapped_, which is set only while a tap message runs.
 */
#include "src/shop/store/CoinShopCashCell.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

// Null when the object or its text is missing; the handle made from it is then empty and drawing
// skips that text.
engine::Text* TextUnder(engine::GameObject& root, const char* path) {
    engine::GameObject* object = TemplateChild(root, path);
    // The section may still be hidden when the cell is made.
    return object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

std::string CoinShopCashCell::PriceSku(const CashConfig& pack) {
    return GameData::GetInstance().GetChannel() == AppChannel::GooglePlay ? pack.android_id : pack.ios_id;
}

// The device decides here, the channel in PriceSku. On Other, a GooglePlay build gets android_id
// and the remaining channels ios_id.
std::string CoinShopCashCell::StoreSku(const CashConfig& pack) {
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::Android:
            return pack.android_id;
        case engine::RuntimePlatform::IPhone:
            return pack.ios_id;
        case engine::RuntimePlatform::Other:
            break;
    }
    return PriceSku(pack);
}

void CoinShopCashCell::Awake() {
    engine::GameObject& root = *GetGameObject();
    num_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "num"));
    price_ = engine::Handle<engine::Text>(TextUnder(root, "btnBuy"));
    frame_ = engine::Handle<engine::GameObject>(TemplateChild(root, "frame"));
    frameText_ = engine::Handle<engine::Text>(TextUnder(root, "frame"));
    hot_ = engine::Handle<engine::GameObject>(TemplateChild(root, "hot"));
    BindPartButton(root, "btnBuy", [this] { OnClickSelf(); });
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_SkuGot,
                                         funmsg::Bind(this, &CoinShopCashCell::OnGotSku));
}

void CoinShopCashCell::Start() { Init(); }

void CoinShopCashCell::OnDestroy() {
    // Mirrors the Register in Awake with the same message, receiver and method, so the bus doesn't
    // go on calling a destroyed cell.
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_SkuGot,
                                       funmsg::Bind(this, &CoinShopCashCell::OnGotSku));
}

// Can be run again whenever data or isDouble changes, as CashPackSale does after a verified pack.
// With an English culture, 12000 reads "12,000" and the bonus "+12,000", the bonus being the same
// amount once more.
void CoinShopCashCell::Init() {
    const engine::Culture& culture = ProjectConst::GetCurrentCulture();
    const std::string amount = engine::NumberFormat::Format("{0:N0}", data.real_num, culture);
    if (engine::Text* num = num_.Get()) num->SetText(amount);
    if (engine::Text* bonus = frameText_.Get()) bonus->SetText("+" + amount);
    SetShown(frame_, isDouble);
    SetShown(hot_, !data.hot.empty());
    DrawPrice();
}

void CoinShopCashCell::DrawPrice() {
    if (engine::Text* price = price_.Get())
        price->SetText(GameData::GetInstance().GetItemPriceLocal(PriceSku(data)));
}

void CoinShopCashCell::OnClickSelf() {
    // Set before the message and emptied after it, so a listener must ask for Tapped() during the
    // call; one that puts it off finds null.
    tapped_ = engine::Handle<CoinShopCashCell>(this);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ClickCashShopCell, funmsg::Payload(data.id));
    tapped_ = {};
}

void CoinShopCashCell::OnGotSku(const funmsg::Payload&) { DrawPrice(); }

}  // namespace game
