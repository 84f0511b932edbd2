#pragma once

#include <utility>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/MysteryInfoNetData.h"

namespace game {

class MysteryShopBoxItem;

// The mystery shop's boxes tab, on the shop's boxes page: one cell per gold (type 0) or bronze (type 1)
// offer of DataCache::mysteryInfo, made under "content" from the template of its type in offer order;
// offers of any other type get no cell. Each Init draws the shared offers again: the cells are rebound when
// the offers shown keep their positions and types, and made again when their number, order or types change.
// Main thread.
class MysteryShopBoxWindow : public engine::Component {
public:
    static constexpr const char* kTemplates[2] = {"prefab/ui/mystery/MysteryBoxGold",
                                                  "prefab/ui/mystery/MysteryBoxBronze"};

    void Awake() override;
    // Draws `offers`, the box list of DataCache::mysteryInfo.
    void Init(const std::vector<MysteryBoxItem>& offers);

    std::vector<MysteryShopBoxItem*> Items() const;

private:
    using Shown = std::vector<std::pair<size_t, int>>;  // (offer position, box type) of each cell
    void Make(const Shown& shown);

    engine::Handle<engine::GameObject> content_;
    std::vector<engine::Handle<MysteryShopBoxItem>> items;
    Shown shown_;
    bool inited = false;
};

}  // namespace game
