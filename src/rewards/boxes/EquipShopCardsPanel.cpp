/*
 * Fills the pack cells by way of the message bus: a request goes out, the completion message
 * carries only a bool, and on true the offers are read from DataCache. Awake has to collect the
 * cells before an answer arrives, since the fill walks that list. Request and OnCardInfo switch
 * the row and the busy mark in opposite ways, so one stands in for the other.
 */
#include "src/rewards/boxes/EquipShopCardsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/data/cache/DataCache.h"
#include "src/net/HttpNetWork.h"
#include "src/rewards/boxes/EquipShopSingleCard.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

constexpr size_t kCells = 3;

}  // namespace

void EquipShopCardsPanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    content = engine::Handle<engine::GameObject>(TemplateChild(root, "content"));
    waiting = engine::Handle<engine::GameObject>(TemplateChild(root, "waiting"));
    if (engine::GameObject* row = content.Get()) {
        // Cells are taken in child order, which later pairs cell i with offer i. Children without
        // the component are passed over; with fewer than three cells the panel logs and works with
        // what it has.
        for (size_t i = 0; i < row->ChildCount() && cards.size() < kCells; ++i) {
            if (auto* cell = row->Child(i)->GetComponent<EquipShopSingleCard>()) cards.emplace_back(cell);
        }
    }
    if (cards.size() != kCells)
        engine::Log::Error("EquipShopCardsPanel: the layout has " + std::to_string(cards.size()) +
                           " pack cells, not 3");
    Listen(true);
}

void EquipShopCardsPanel::OnDestroy() { Listen(false); }

void EquipShopCardsPanel::Listen(bool on) {
    static constexpr std::pair<const char*, void (EquipShopCardsPanel::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_RequestCardInfoComplete, &EquipShopCardsPanel::OnCardInfo},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void EquipShopCardsPanel::Start() {
    started = true;
    Request();
}

void EquipShopCardsPanel::OnEnable() {
    // Before Start has run this does nothing, so the first showing asks once and not twice.
    if (started) Request();
}

void EquipShopCardsPanel::Request() {
    SetShown(content, false);
    SetShown(waiting, true);
    if (HttpNetWork::isLogin) UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestCardInfo);
}

void EquipShopCardsPanel::OnCardInfo(const funmsg::Payload& data) {
    const bool* got = PayloadAs<bool>(data);
    // A hidden panel can drop the answer because OnEnable asks again.
    if (!got || !GetGameObject()->ActiveInHierarchy()) return;
    if (!*got) {
        Invoke("Request", kRetrySeconds, [this] { Request(); });
        return;
    }
    // Shown first: a cell wakes, and finds its label, only once its row is active.
    SetShown(content, true);
    SetShown(waiting, false);
    const std::optional<std::vector<ShopCardsData>>& offers = DataCache::Instance().cardData;
    const size_t count = offers ? offers->size() : 0;
    // With two offers, cells 0 and 1 are filled and cell 2 is hidden; an empty cache hides every
    // cell.
    for (size_t i = 0; i < cards.size(); ++i) {
        EquipShopSingleCard* cell = cards[i].Get();
        if (!cell) continue;
        cell->GetGameObject()->SetActive(i < count);
        if (i >= count) continue;
        cell->data = (*offers)[i];
        cell->ShowPrice();
    }
}

}  // namespace game
