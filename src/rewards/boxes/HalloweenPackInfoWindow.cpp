/*
 * Draws one themed offer from `slot` and buys from that same copy. The base window's Awake runs
 * first, then the parts under "Bg" are bound, which Fill relies on. Both buttons go through
 * HalloweenBoxSale::Buy and differ only in the number of boxes.
 */
#include "src/rewards/boxes/HalloweenPackInfoWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/rewards/LadderRules.h"

namespace game {

// Without a cached rule the result is 0; Fill uses one result for both the rare and the epic line.
int HalloweenPackInfoWindow::LadderExtra() {
    const std::optional<LadderRule>& rule = DataCache::Instance().currentRule;
    return rule ? LadderBonus::Bonus(rule->income_add, 1) : 0;
}

void HalloweenPackInfoWindow::Awake() {
    BoxOfferWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    labels_.Bind(root, "Bg/");
    coinNum_ = Part<engine::Text>(root, "Bg/coinNum");
    ladderRareNum_ = Part<engine::Text>(root, "Bg/ladder_rareNum");
    ladderEpicNum_ = Part<engine::Text>(root, "Bg/ladder_epicNum");
    boxImg_ = Part<engine::Image>(root, "Bg/boxAnim/boxImg");
    BindButton("Bg/btnOpen", [this] { OnClickOpen(); });
    BindButton("Bg/btnOpen5", [this] { OnClickOpen5(); });
}

// Reads `slot` as it stands, so the opener has to set it before this runs.
void HalloweenPackInfoWindow::Fill() {
    if (engine::Text* coins = coinNum_.Get()) coins->SetText(std::to_string(slot.gold));
    labels_.Fill(slot);
    if (engine::Image* image = boxImg_.Get())
        image->SetSprite(slot.frame == HalloweenBoxSale::kFestivalFrame ? FestivalBoxSprite
                                                                        : GeneralBoxSprite);
    const int extra = LadderExtra();
    LadderBonus::ShowLine(ladderRareNum_.Get(), extra);
    LadderBonus::ShowLine(ladderEpicNum_.Get(), extra);
}

void HalloweenPackInfoWindow::OnClickOpen() {
    // The callback can run as late as the server's reply, so it holds a handle: a window already
    // gone is not touched.
    HalloweenBoxSale::Buy(*this, slot, 1, [self = engine::Handle<HalloweenPackInfoWindow>(this)] {
        if (HalloweenPackInfoWindow* window = self.Get()) window->CloseKept();
    });
}

void HalloweenPackInfoWindow::OnClickOpen5() {
    HalloweenBoxSale::Buy(*this, slot, 5, [self = engine::Handle<HalloweenPackInfoWindow>(this)] {
        if (HalloweenPackInfoWindow* window = self.Get()) window->CloseKept();
    });
}

}  // namespace game
