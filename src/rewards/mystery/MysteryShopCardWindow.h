#pragma once

#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/MysteryInfoNetData.h"

namespace game {

class MysteryShopCardItem;
struct NetResponse;

// The mystery shop's discount cards tab, on the shop's cards page: one row per card of
// DataCache::mysteryInfo's card row, made under "content" from kRowTemplate; the row's time left, the
// refresh price (as first shown) and the "refresh max" line with the best discount (written again on a
// language change). Each Init draws the shared row again: the rows are rebound while the number of cards
// stays, and made again when it changes. A refresh is paid with cash on the server.
//
// Layout parts: "content", "coolDown", "refreshBtn" (with "price"), "discount". Main thread.
class MysteryShopCardWindow : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "prefab/ui/mystery/MysteryCardItem";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Draws `row`, the card row of DataCache::mysteryInfo.
    void Init(const MysteryCardNetData& row);
    void OnClickRefresh();
    void OnRefresh(const NetResponse& response);

    std::vector<MysteryShopCardItem*> Items() const;

private:
    void DrawDiscount();
    void DrawRows(size_t count);
    void OnLocalize();

    engine::Handle<engine::GameObject> content_;
    engine::Handle<engine::Text> coolDown_, price_, discount_;
    std::vector<engine::Handle<MysteryShopCardItem>> items;
    int languageListener_ = 0;
    bool inited = false;
};

}  // namespace game
