#pragma once

#include <cstddef>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/MysteryInfoNetData.h"
#include "src/rewards/RewardItemLook.h"

namespace game {

struct NetResponse;

// One career target of the mystery shop's career bonus tab, read from DataCache::mysteryInfo's bonus rows at
// the position it was bound to on every use: the target, its state (in progress: the shortcut to where it
// is played; reached: the claim; claimed: the mark), the reward (coins and cash by picture, equipment in the
// frame of its quality, an arrow in two pictures) and the red dot of a reached row while the tab counts one.
//
// Layout parts: "desc", "gotoGo", "getGo" (both buttons), "recivedGo", "icon", "numBgGo" (with "num"),
// "equipGo" (with "equipFrame", "equip", "arrowGo" holding "arrowImg" and "arrowImg1", "equipName",
// "equipNum"), "dotGo" (with "dotNum"). Main thread.
class MysteryShopRewardItem : public engine::Component {
public:
    static constexpr const char* kLevelTerm = "Complete level in Single mode";
    static constexpr const char* kArenaTerm = "Unlock arena";
    static constexpr const char* kAsymmetricTerm = "indifference_arena_play_n";

    CurrencySprites sprites;
    QualitySprites equipSprites;

    void Awake() override;
    void Bind(size_t index);
    void SetItem();
    void OnClickGoto();
    void OnClickGet();
    void OnGet(const NetResponse& response);

    // The bound row, or null.
    MysteryRewardItem* Item() const;

private:
    engine::Handle<engine::Text> desc_, num_, equipName_, equipNum_, dotNum_;
    engine::Handle<engine::GameObject> gotoGo_, getGo_, recivedGo_, numBgGo_, equipGo_, arrowGo_, dotGo_;
    engine::Handle<engine::Image> icon_, equipFrame_, equip_, arrowImg_, arrowImg1_;
    bool isInited = false;
    size_t index_ = 0;
    int claimingId_ = 0;  // the id of the row whose claim is under way
};

}  // namespace game
