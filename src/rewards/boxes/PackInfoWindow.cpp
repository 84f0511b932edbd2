/*
 * Fills the detail window of a card pack from `slot`, sells the pack for cash and hands its
 * contents to the box opening. A tap runs from OnClickOpen through CashBoxPurchase to the server;
 * the reply reaches OnBought, which closes the window, applies the reward, reports the sale and
 * starts the reveal. `slot` must be set before Fill runs, since the texts, the picture, the price
 * and the request all read it. No part of the reward is applied before the reply is accepted.
 */
#include "src/rewards/boxes/PackInfoWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/rewards/LadderRules.h"
#include "src/rewards/boxes/CashBoxPurchase.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

namespace {

const char* DesignEventOf(BoxLevel level) {
    switch (level) {
        case BoxLevel::Diamond:
            return "diamond_pack";
        case BoxLevel::Ace:
            return "ace_pack";
        // Takes Champion and every level without a case of its own, so a new pack level needs a
        // case here to be reported under its own name.
        default:
            return "champion_pack";
    }
}

}  // namespace

BoxLevel PackInfoWindow::LevelOf(int id) {
    return id == 1 ? BoxLevel::Diamond : id == 2 ? BoxLevel::Ace : BoxLevel::Champion;
}

void PackInfoWindow::Awake() {
    BoxOfferWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    coinNum_ = Part<engine::Text>(root, "Bg/coinNum");
    cardsNum_ = Part<engine::Text>(root, "Bg/cardsNum");
    rareNum_ = Part<engine::Text>(root, "Bg/rareNum");
    epicNum_ = Part<engine::Text>(root, "Bg/epicNum");
    price_ = Part<engine::Text>(root, "Bg/btnOpen/price");
    ladderTotalNum_ = Part<engine::Text>(root, "Bg/ladder_totalNum");
    ladderRareNum_ = Part<engine::Text>(root, "Bg/ladder_rareNum");
    ladderEpicNum_ = Part<engine::Text>(root, "Bg/ladder_epicNum");
    pack_ = Part<engine::Image>(root, "Bg/boxAnim/pack");
    BindButton("Bg/btnOpen", [this] { OnClickOpen(); });
}

void PackInfoWindow::Fill() {
    SetPartText(coinNum_, slot.gold);
    SetPartText(cardsNum_, slot.total);
    SetPartText(rareNum_, "x" + slot.rare);
    SetPartText(epicNum_, "x" + slot.legend);
    SetPartText(price_,
                engine::NumberFormat::Format("{0:N0}", slot.cost_cash, ProjectConst::GetCurrentCulture()));
    if (engine::Image* image = pack_.Get()) {
        // Ids count from 1 and pictures from 0: pack 3 takes sprites[2]. An id of 0 would wrap to
        // a huge size_t, so the id is tested as well as the index.
        const size_t index = static_cast<size_t>(slot.id - 1);
        if (slot.id >= 1 && index < sprites.size()) {
            image->SetSprite(sprites[index]);
        } else {
            engine::Log::Warning("PackInfo: no picture for pack " + std::to_string(slot.id) +
                                 "; the last one stays");
        }
    }
    const std::optional<LadderRule>& rule = DataCache::Instance().currentRule;
    const int incomeAdd = rule ? rule->income_add : 0;
    const std::pair<const engine::Handle<engine::Text>*, const std::string*> lines[] = {
        {&ladderTotalNum_, &slot.total}, {&ladderRareNum_, &slot.rare}, {&ladderEpicNum_, &slot.legend}};
    // Without a ladder rule each line gets a bonus of 0; with one, each count gets its own bonus.
    for (const auto& [line, count] : lines)
        LadderBonus::ShowLine(line->Get(), rule ? LadderBonus::Bonus(incomeAdd, *count) : 0);
}

void PackInfoWindow::OnClickOpen() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    if (!CashBoxPurchase::Begin(slot.cost_cash, [this] { CloseKept(); })) return;
    engine::Handle<PackInfoWindow> self(this);
    // `pack` is a copy of the slot as it was sent, so OnBought reports the pack that was bought
    // even if `slot` has been set again by then.
    net->BuyShopCard(slot.id, NetCallback(self, [self, pack = slot](const NetResponse& response) {
                         if (PackInfoWindow* window = self.Get()) window->OnBought(response, pack);
                     }));
}

void PackInfoWindow::OnBought(const NetResponse& response, const ShopCardsData& pack) {
    engine::Handle<PackInfoWindow> self(this);
    // A retry runs the whole tap again, so the purchase passes CashBoxPurchase::Begin once more
    // before a second request.
    const std::optional<OpenBoxData> data = CashBoxPurchase::Accepted<OpenBoxData>(response, [self] {
        if (PackInfoWindow* window = self.Get()) window->OnClickOpen();
    });
    if (!data) return;
    // Closed first so that the reveal does not open over this window; the steps below use `pack`
    // and `data`, not the window's fields.
    CloseKept();
    OpenBoxGrant::Apply(data->reward, data->balances);
    // Sales in game cash report straight to the service, whatever the device.
    AnalyticsSink& analytics = AnalyticsSink::Instance();
    // Price and won cash are reported separately, not as a net sum: a pack for 500 holding 20
    // gives a sink of 500 and a source of 20.
    analytics.Resource(
        {ResourceFlow::Sink, "cash", static_cast<float>(pack.cost_cash), "cashItem", "buyBox"});
    if (data->reward.cash > 0)
        analytics.Resource(
            {ResourceFlow::Source, "cash", static_cast<float>(data->reward.cash), "cashItem", "openBox"});
    const BoxLevel level = LevelOf(pack.id);
    analytics.DesignEvent(DesignEventOf(level));
    OpenBoxGrant::Reveal(level, data->reward);
}

}  // namespace game
