/*
 * Draws one coin pack and sends its id when tapped. Awake collects the parts, then Start draws
 * them through Init from data. The price is an amount of cash from the pack's own table row, so
 * the cell needs no store lookup, no bus listener and no cleanup of its own.
 */
#include "src/shop/store/CoinShopCoinCell.h"

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void CoinShopCoinCell::Awake() {
    engine::GameObject& root = *GetGameObject();
    num_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "num"));
    if (engine::GameObject* buy = TemplateChild(root, "btnBuy")) {
        // True includes inactive objects, so the text is found even while hidden.
        price_ = engine::Handle<engine::Text>(buy->GetComponentInChildren<engine::Text>(true));
        if (auto* button = buy->GetComponent<engine::Button>())
            button->OnClick().AddListener([this] { OnClickSelf(); });
    }
    hot_ = engine::Handle<engine::GameObject>(TemplateChild(root, "hot"));
}

void CoinShopCoinCell::Start() { Init(); }

// Reads nothing but data and the culture; with an English one, 1500 becomes "1,500". Missing parts
// are skipped.
void CoinShopCoinCell::Init() {
    const engine::Culture& culture = ProjectConst::GetCurrentCulture();
    if (engine::Text* num = num_.Get())
        num->SetText(engine::NumberFormat::Format("{0:N0}", data.real_num, culture));
    if (engine::Text* price = price_.Get())
        price->SetText(engine::NumberFormat::Format("{0:N0}", data.price, culture));
    // The text itself isn't shown here, only whether there is one.
    if (engine::GameObject* hot = hot_.Get()) hot->SetActive(!data.desc.empty());
}

// CoinShopCoinPanel looks the pack up again by this id, so data.id has to equal the pack's key in
// CoinData.
void CoinShopCoinCell::OnClickSelf() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ClickCoinShopCell, funmsg::Payload(data.id));
}

}  // namespace game
