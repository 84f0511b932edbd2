/*
 * Registers the reward windows, panels and cells under the names that object trees described as
 * data use for them. Some registrations add a reader that copies layout fields from JSON into the
 * new object; it returns false and leaves a message in `e` when a field is wrong. The offer views
 * share one such reader, ReadOfferView. RegisterRewardsComponents has to run before a tree that
 * names these classes is built.
 */
#include "src/rewards/RewardsComponents.h"

#include <iterator>

#include "engine/core/Prefab.h"
#include "engine/physics/Layers.h"
#include "src/rewards/boxes/CardsWindow.h"
#include "src/rewards/boxes/EquipShopCardsPanel.h"
#include "src/rewards/boxes/EquipShopSingleCard.h"
#include "src/rewards/boxes/HalloweenCard.h"
#include "src/rewards/boxes/HalloweenPackInfoWindow.h"
#include "src/rewards/boxes/PackInfoWindow.h"
#include "src/rewards/boxes/SingleSlot.h"
#include "src/rewards/boxes/SlotsInfoWindow.h"
#include "src/rewards/boxes/opening/OpenBatchBoxWindow.h"
#include "src/rewards/boxes/opening/OpenBoxCard.h"
#include "src/rewards/boxes/opening/OpenBoxCashPanel.h"
#include "src/rewards/boxes/opening/OpenBoxCoinPanel.h"
#include "src/rewards/boxes/opening/OpenBoxEquipPanel.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/rewards/boxes/opening/QuickOpenWindow.h"
#include "src/rewards/gifts/AllBonusWindow.h"
#include "src/rewards/gifts/BonusWindow.h"
#include "src/rewards/gifts/CDKeyWindow.h"
#include "src/rewards/gifts/GetItemWindow.h"
#include "src/rewards/gifts/GetRewardCard.h"
#include "src/rewards/gifts/GetRewardWindow.h"
#include "src/rewards/gifts/RewardCashWindow.h"
#include "src/rewards/gifts/daily/DailyCell.h"
#include "src/rewards/gifts/daily/DailyCell7.h"
#include "src/rewards/gifts/daily/DailyVideoWindow.h"
#include "src/rewards/gifts/daily/DailyWindow.h"
#include "src/rewards/gifts/daily/VideoTaskWindow.h"
#include "src/rewards/gifts/offers/LoseGiftWindow.h"
#include "src/rewards/gifts/offers/RandomGiftWindow.h"
#include "src/rewards/gifts/offers/ReturnGiftWindow.h"
#include "src/rewards/gifts/offers/SpecialGiftPanel.h"
#include "src/rewards/gifts/offers/SpecialGiftWindow.h"
#include "src/rewards/mail/EmailWindow.h"
#include "src/rewards/mail/GiftWindow.h"
#include "src/rewards/mail/InboxCell.h"
#include "src/rewards/mail/SingleEmailWindow.h"
#include "src/rewards/mystery/MysteryShopBoxItem.h"
#include "src/rewards/mystery/MysteryShopBoxWindow.h"
#include "src/rewards/mystery/MysteryShopCardItem.h"
#include "src/rewards/mystery/MysteryShopCardWindow.h"
#include "src/rewards/mystery/MysteryShopRewardItem.h"
#include "src/rewards/mystery/MysteryShopRewardWindow.h"
#include "src/rewards/mystery/MysteryShopWindow.h"
#include "src/rewards/mystery/MysteryTipsDoubleButtonWindow.h"
#include "src/rewards/wheels/LuckyWheelSuperWindow.h"
#include "src/rewards/wheels/LuckyWheelWindow.h"
#include "src/rewards/wheels/WheelCell.h"
#include "src/rewards/wheels/WheelItemCell.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

namespace {

// The layers the shop's offer panels draw their models on.
constexpr int kShopLayers[] = {10, 11};

// The offer views' shared layout fields: "giftType" (0 festival, 1 general, 2 special, the default),
// "frames" (background pictures) and "renderTex".
bool ReadOfferView(OfferPreview& preview, OfferSale* sale, const nlohmann::json& f, std::string& e) {
    // Preset to 2, the value that stands when the layout gives no giftType.
    int type = static_cast<int>(GiftType::DailyGift);
    // The || stops at the first field that fails, so `e` keeps the message of that field.
    if (!engine::PrefabFields::ReadInt(f, "giftType", type, e) ||
        !engine::PrefabFields::ReadString(f, "renderTex", preview.renderTex, e)) {
        return false;
    }
    // The range is checked on the plain int, before the cast, so no GiftType outside the three
    // known values gets into a sale. A giftType of 3 fails with "giftType 3 is not 0, 1 or 2".
    if (type < 0 || type > static_cast<int>(GiftType::DailyGift)) {
        e = "giftType " + std::to_string(type) + " is not 0, 1 or 2";
        return false;
    }
    // `sale` may be null for a view that has no sale state; its giftType is still checked, then
    // dropped.
    if (sale) sale->type = static_cast<GiftType>(type);
    auto frames = f.find("frames");
    // The list is optional: without it the preview keeps the frames it already had.
    if (frames == f.end()) return true;
    if (!frames->is_array()) {
        e = "frames must be a list of picture names";
        return false;
    }
    // A given list replaces the earlier frames instead of adding to them, so an empty list leaves
    // none. The clearing comes after the check that it is a list, so a value of another kind
    // leaves the old frames in place.
    preview.frames.clear();
    for (const nlohmann::json& name : *frames) {
        // An entry that is not text fails the whole view. With ["a", 3] the function returns false
        // while "a" is already in the preview, so a caller must not use the frames after a
        // failure.
        if (!name.is_string()) {
            e = "frames must be a list of picture names";
            return false;
        }
        preview.frames.push_back(name.get<std::string>());
    }
    return true;
}

}  // namespace

void RegisterRewardsComponents() {
    // The two arrays are matched by position: layer 10 takes the first name in
    // SpecialGiftPanel::kLayers and layer 11 the second. The loop follows the length of
    // kShopLayers, so a layer added there needs a name at the same position in kLayers.
    for (size_t i = 0; i < std::size(kShopLayers); ++i)
        engine::Layers::SetLayerName(kShopLayers[i], SpecialGiftPanel::kLayers[i]);
    // The panel reads its own Index first and the shared offer fields after it; a bad Index ends
    // the reading before the preview or sale is touched.
    engine::ComponentRegistry::Register<SpecialGiftPanel>(
        "SpecialGiftPanel", [](SpecialGiftPanel& p, const nlohmann::json& f, std::string& e) {
            return engine::PrefabFields::ReadInt(f, "Index", p.Index, e) &&
                   ReadOfferView(p.preview, &p.sale, f, e);
        });
    // The string is the key that layout data uses, so renaming a class must not change it unless
    // the data changes too. An entry without a reader takes no layout fields from here.
    RegisterWindow<EmailWindow>("EmailWindow");
    RegisterWindow<RewardCashWindow>("RewardCashWindow");
    RegisterWindow<OpenBoxWindow>("OpenBoxWindow");
    // The parts of the box-opening window go straight to the component registry, while the window
    // itself goes through RegisterWindow.
    engine::ComponentRegistry::Register<OpenBoxCoinPanel>("OpenBoxCoinPanel");
    engine::ComponentRegistry::Register<OpenBoxCashPanel>("OpenBoxCashPanel");
    engine::ComponentRegistry::Register<OpenBoxEquipPanel>("OpenBoxEquipPanel");
    engine::ComponentRegistry::Register<OpenBoxEquipExp>("OpenBoxEquipExp");
    engine::ComponentRegistry::Register<OpenBoxCard>("OpenBoxCard");
    RegisterWindow<GetItemWindow>("GetItemWindow");
    RegisterWindow<GetRewardWindow>("GetRewardWindow");
    engine::ComponentRegistry::Register<GetRewardCard>("GetRewardCard");
    RegisterWindow<LuckyWheelWindow>("LuckyWheelWindow");
    RegisterWindow<LuckyWheelSuperWindow>("LuckyWheelSuperWindow");
    RegisterWindow<AllBonusWindow>("AllBonusWindow");
    RegisterWindow<RandomGiftWindow>("RandomGiftWindow");
    RegisterWindow<ReturnGiftWindow>("ReturnGiftWindow");
    // Same fields as SpecialGiftPanel except Index, so a change in ReadOfferView affects both
    // views and the lose-gift window.
    RegisterWindow<SpecialGiftWindow>("SpecialGiftWindow",
                                      [](SpecialGiftWindow& w, const nlohmann::json& f, std::string& e) {
                                          return ReadOfferView(w.preview, &w.sale, f, e);
                                      });
    RegisterWindow<LoseGiftWindow>("LoseGiftWindow",
                                   [](LoseGiftWindow& w, const nlohmann::json& f, std::string& e) {
                                       // There is no sale to fill here, hence the null; a giftType
                                       // outside 0 to 2 still makes the layout fail.
                                       return ReadOfferView(w.preview, nullptr, f, e);
                                   });
    RegisterWindow<MysteryShopWindow>("MysteryShopWindow");
    // A class name ending in Window does not decide the call: this one and the mystery card and
    // reward windows are registered as plain components, as are CardsWindow, GiftWindow,
    // DailyWindow and BonusWindow below.
    engine::ComponentRegistry::Register<MysteryShopBoxWindow>("MysteryShopBoxWindow");
    engine::ComponentRegistry::Register<MysteryShopBoxItem>("MysteryShopBoxItem");
    engine::ComponentRegistry::Register<MysteryShopCardWindow>("MysteryShopCardWindow");
    engine::ComponentRegistry::Register<MysteryShopCardItem>("MysteryShopCardItem");
    engine::ComponentRegistry::Register<MysteryShopRewardWindow>(
        "MysteryShopRewardWindow", [](MysteryShopRewardWindow& w, const nlohmann::json& f, std::string& e) {
            // The price is read as text, so it goes into the window as written, with no number
            // parsing here.
            return engine::PrefabFields::ReadString(f, "price", w.price, e);
        });
    engine::ComponentRegistry::Register<MysteryShopRewardItem>("MysteryShopRewardItem");
    RegisterWindow<MysteryTipsDoubleButtonWindow>("MysteryTipsDoubleButtonWindow");
    RegisterWindow<CDKeyWindow>("CDKeyWindow");
    engine::ComponentRegistry::Register<SingleSlot>("SingleSlot");
    engine::ComponentRegistry::Register<CardsWindow>("CardsWindow");
    RegisterWindow<SlotsInfoWindow>("SlotsInfoWindow");
    RegisterWindow<OpenBatchBoxWindow>("OpenBatchBoxWindow");
    engine::ComponentRegistry::Register<EquipShopCardsPanel>("EquipShopCardsPanel");
    engine::ComponentRegistry::Register<EquipShopSingleCard>("EquipShopSingleCard");
    RegisterWindow<PackInfoWindow>("PackInfoWindow", [](PackInfoWindow& w, const nlohmann::json& f, std::string& e) {
        // Takes a list of names in one call, unlike the single-string reads used for the other
        // windows.
        return engine::PrefabFields::ReadStrings(f, "sprites", w.sprites, e);
    });
    engine::ComponentRegistry::Register<HalloweenCard>(
        "HalloweenCard", [](HalloweenCard& c, const nlohmann::json& f, std::string& e) {
            // The number goes to the card without a range check here; only giftType has one.
            return engine::PrefabFields::ReadInt(f, "frame", c.frame, e);
        });
    RegisterWindow<HalloweenPackInfoWindow>(
        "HalloweenPackInfoWindow", [](HalloweenPackInfoWindow& w, const nlohmann::json& f, std::string& e) {
            // The two pictures are read in order, and a failure on the festival one leaves the
            // general one unread.
            return engine::PrefabFields::ReadString(f, "FestivalBoxSprite", w.FestivalBoxSprite, e) &&
                   engine::PrefabFields::ReadString(f, "GeneralBoxSprite", w.GeneralBoxSprite, e);
        });
    RegisterWindow<QuickOpenWindow>("QuickOpenWindow");
    engine::ComponentRegistry::Register<WheelCell>("WheelCell");
    engine::ComponentRegistry::Register<WheelItemCell>("WheelItemCell");
    engine::ComponentRegistry::Register<GiftWindow>("GiftWindow");
    engine::ComponentRegistry::Register<InboxCell>("InboxCell");
    RegisterWindow<SingleEmailWindow>("SingleEmailWindow");
    using engine::PrefabFields::ReadInt;
    using engine::PrefabFields::ReadString;
    // The using declarations above reach from here to the end of the function, so the readers
    // below can write ReadInt and ReadString; a reader placed further up needs the full names.
    RegisterWindow<DailyVideoWindow>("DailyVideoWindow");
    engine::ComponentRegistry::Register<DailyWindow>(
        "DailyWindow", [](DailyWindow& w, const nlohmann::json& f, std::string& e) {
            // Six separate picture fields, read left to right. The first bad one stops the chain,
            // so one message is reported at a time and the later fields keep their earlier values.
            return ReadString(f, "greenBg", w.greenBg, e) && ReadString(f, "blueBg", w.blueBg, e) &&
                   ReadString(f, "yellowBg", w.yellowBg, e) && ReadString(f, "bowSp", w.bowSp, e) &&
                   ReadString(f, "arrowSp", w.arrowSp, e) && ReadString(f, "sightSp", w.sightSp, e);
        });
    engine::ComponentRegistry::Register<DailyCell>("DailyCell");
    engine::ComponentRegistry::Register<BonusWindow>("BonusWindow");
    RegisterWindow<VideoTaskWindow>("VideoTaskWindow");
    engine::ComponentRegistry::Register<DailyCell7>(
        "DailyCell7", [](DailyCell7& c, const nlohmann::json& f, std::string& e) {
            // The texture name and its size are separate fields, so a layout that changes one
            // should be checked against the others.
            return ReadString(f, "renderTex", c.renderTex, e) &&
                   ReadInt(f, "renderTexWidth", c.renderTexWidth, e) &&
                   ReadInt(f, "renderTexHeight", c.renderTexHeight, e);
        });
}

}  // namespace game
