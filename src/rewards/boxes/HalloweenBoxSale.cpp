/*
 * Turns a themed offer into labels and carries out its purchase. Buy runs the cash check, sends
 * the request for one or five boxes and, on an accepted reply, moves the guarantee counters,
 * closes the seller, reports the spending and starts the reveal. The counters live in the offer
 * list in DataCache, and a bus message tells listeners that they changed. The callbacks capture
 * the offer by value, so a purchase under way keeps the id and prices it started with.
 */
#include "src/rewards/boxes/HalloweenBoxSale.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/analytics/Statistics.h"
#include "src/rewards/boxes/CashBoxPurchase.h"
#include "src/rewards/boxes/opening/BatchBoxOpening.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

constexpr int kFive = 5;

std::string Grouped(int value) {
    return engine::NumberFormat::Format("{0:N0}", value, ProjectConst::GetCurrentCulture());
}

void ReportSink(int cash) {
    Statistics::GA_SourceEvent(ResourceFlow::Sink, "cash", static_cast<float>(cash), "cashItem", "buyBox");
}

// Frame 1 with five boxes gives "Christmas_5box"; another frame with one box gives "general_1box".
void DesignEvent(int frame, int boxes) {
    const bool festival = frame == HalloweenBoxSale::kFestivalFrame;
    Statistics::GA_DesignEvent(std::string(festival ? "Christmas_" : "general_") + std::to_string(boxes) +
                               "box");
}

}  // namespace

// `under` is put in front of each path as it is, so a prefix needs its own trailing slash: "" for
// the card, "Bg/" for the window.
void HalloweenOfferLabels::Bind(engine::GameObject& root, const std::string& under) {
    auto text = [&](const std::string& path) {
        return engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, (under + path).c_str()));
    };
    price_ = text("btnOpen/price");
    price5_ = text("btnOpen5/price_5");
    redTxt_ = text("redTxt");
    discountObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, (under + "discountObj").c_str()));
    discountTxt_ = text("discountObj/discountTxt");
}

void HalloweenOfferLabels::Fill(const HalloweenBoxData& offer) {
    SetPartText(price_, Grouped(offer.cost_cash));
    SetPartText(price5_, Grouped(offer.cost_cash_5));
    // A zero discount hides the badge and leaves its text alone, so "0% OFF" is never written.
    if (engine::GameObject* badge = discountObj_.Get()) badge->SetActive(offer.discount != 0);
    if (offer.discount != 0) SetPartText(discountTxt_, std::to_string(offer.discount) + "% OFF");
    FillRed(offer);
}

void HalloweenOfferLabels::FillRed(const HalloweenBoxData& offer) {
    SetPartText(redTxt_, HalloweenBoxSale::GuaranteeLine(offer.last_open_count));
}

std::string HalloweenBoxSale::GuaranteeLine(int count) {
    std::string line = Tips::Term(kGuaranteeTerm);
    const std::string red = "<color=red>" + std::to_string(count) + "</color>";
    // The search goes on behind the inserted text, so each marker is replaced once; a term without
    // "%%" comes back unchanged.
    for (size_t at = line.find("%%"); at != std::string::npos; at = line.find("%%", at + red.size()))
        line.replace(at, 2, red);
    return line;
}

int HalloweenBoxSale::CountAfter(int count, int boxes) {
    // From 3, one box leaves 2, while five boxes pass the guarantee and leave 3 + 10 - 5 = 8. A
    // count equal to the boxes bought gives a full 10, not 0.
    return count > boxes ? count - boxes : count + kGuaranteeCycle - boxes;
}

std::optional<HalloweenBoxData> HalloweenBoxSale::OfferOf(int frame) {
    std::optional<HalloweenBoxData> found;
    if (const std::optional<HalloweenBoxList>& boxes = DataCache::Instance().halloweenBoxList)
        for (const HalloweenBoxData& offer : boxes->list)
            if (offer.frame == frame) found = offer;
    return found;
}

void HalloweenBoxSale::AdvanceCounters(int boxes) {
    // Each cached offer moves by the same amount, whichever one was bought. The message goes out
    // after the list has changed because the cards read the new counts from it.
    if (std::optional<HalloweenBoxList>& list = DataCache::Instance().halloweenBoxList)
        for (HalloweenBoxData& offer : list->list)
            offer.last_open_count = CountAfter(offer.last_open_count, boxes);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RedCountChange);
}

void HalloweenBoxSale::Buy(engine::Component& seller, const HalloweenBoxData& offer, int boxes,
                           std::function<void()> closeSeller) {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    const bool five = boxes == kFive;
    // False ends the purchase here, before any request is sent.
    if (!CashBoxPurchase::Begin(five ? offer.cost_cash_5 : offer.cost_cash, closeSeller)) return;
    engine::Handle<engine::Component> owner(&seller);
    // A handle instead of a raw pointer lets a retry pressed after the seller is gone do nothing.
    auto retry = [owner, offer, boxes, closeSeller] {
        if (engine::Component* s = owner.Get()) Buy(*s, offer, boxes, closeSeller);
    };
    if (five) {
        net->BuyFiveBox(offer.id,
                        NetCallback(owner, [offer, closeSeller, retry](const NetResponse& response) {
                            const std::optional<BatchBoxList> data =
                                CashBoxPurchase::Accepted<BatchBoxList>(response, retry);
                            // An empty result ends here, before any counter, window or report is
                            // touched; Accepted was given `retry` for the failure case.
                            if (!data) return;
                            AdvanceCounters(kFive);
                            if (closeSeller) closeSeller();
                            ReportSink(offer.cost_cash_5);
                            DesignEvent(offer.frame, kFive);
                            // The reveal comes last, after the seller's window has been told to
                            // close.
                            BatchBoxOpening::ApplyAndReveal(LevelOf(offer.frame), *data);
                        }));
        return;
    }
    net->BuyHalloweenBox(
        offer.id, NetCallback(owner, [offer, closeSeller, retry](const NetResponse& response) {
            const std::optional<OpenBoxData> data = CashBoxPurchase::Accepted<OpenBoxData>(response, retry);
            if (!data) return;
            AdvanceCounters(1);
            if (closeSeller) closeSeller();
            // The coins are the offer's own; the reveal shows the reward as granted.
            OpenBoxReward granted = data->reward;
            granted.coin = offer.gold;
            OpenBoxGrant::Apply(granted, data->balances);
            ReportSink(offer.cost_cash);
            // Cash won from the box is reported as a source, apart from the price reported as a
            // sink; a box without cash reports none.
            if (data->reward.cash > 0)
                Statistics::GA_SourceEvent(ResourceFlow::Source, "cash",
                                           static_cast<float>(data->reward.cash), "cashItem", "openBox");
            DesignEvent(offer.frame, 1);
            OpenBoxGrant::Reveal(LevelOf(offer.frame), data->reward);
        }));
}

}  // namespace game
