#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/MysteryInfoNetData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shop/purchase/StoreSale.h"

namespace game {

class MysteryShopRewardItem;

// The mystery shop's career bonus tab, on the shop's reward page: one row per career target of
// DataCache::mysteryInfo's bonus rows, claimable first, then in progress, then claimed, made under "content"
// from kRowTemplate (rebound by position while the number of rows stays, made again when it changes). The
// career bonus is one store product, sold through the StoreSale on the tab's object: journaled, verified
// by the server, and from then on every reached row is claimed from the server. Before it is bought a claim
// offers the purchase instead (MysteryTipsDoubleButton).
//
// Layout parts: "normalDesc" (shown before the purchase, with the buy button "normalDesc/buyBtn" and its
// price "normalDesc/buyBtn/buyNum"), "buyDesc" (shown after it), "content". Main thread.
class MysteryShopRewardWindow : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "prefab/ui/mystery/MysteryRewardItem";
    static constexpr const char* kProduct = "varnholt.verararo.free.game.android.carrer.bonus";

    // Class-wide, surviving the window: the career bonus was bought (the shop state's flag at each Init,
    // true from a verified purchase on) and its store product id.
    static inline bool isbuy = false;
    static inline std::string identifier;
    static void ResetStatics();

    // The price handed to the store, in the fixed number culture; the layout may set another.
    std::string price = "4.99";

    // Whether `a` is shown before `b`: status 1, then 0, then 2, each by ascending id; a row whose status is
    // outside 0 to 2 is ordered against any other by id alone.
    static bool Before(const MysteryRewardItem& a, const MysteryRewardItem& b);
    // Orders `rows` by Before, in place.
    static void Sort(std::vector<MysteryRewardItem>& rows);

    void Awake() override;
    void OnDestroy() override;

    // Sorts `data` (the bonus rows of DataCache::mysteryInfo) in place and draws it.
    void Init(MysteryRewardNetData& data);
    // The buy button and "Msg_MysteryRewardRequstBuy": the store purchase of the career bonus.
    void OnClickBuy();

    std::vector<MysteryShopRewardItem*> Items() const;

private:
    void OnRequestBuy(const funmsg::Payload& payload);
    void OnStage(StoreSale::Stage stage);
    void OnVerified();
    void DrawDesc();
    void OnLocalize();

    engine::Handle<engine::GameObject> content_, normalDesc_, buyDesc_;
    engine::Handle<engine::Text> buyNum_;
    engine::Handle<engine::Button> buyBtn_;
    engine::Handle<StoreSale> sale_;
    std::vector<engine::Handle<MysteryShopRewardItem>> items;
    int languageListener_ = 0;
    bool inited = false;
};

}  // namespace game
