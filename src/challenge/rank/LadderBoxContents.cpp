/*
 * Binds the parts of a reward box once and can then be filled any number of times. Both layouts
 * get their texts on each fill, and the kind of box decides only which of the two panels is
 * active.
 */
#include "src/challenge/rank/LadderBoxContents.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

// An empty handle is skipped, so a template may leave out a text without stopping the rest of the
// fill.
void Write(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

}  // namespace

void LadderBoxContents::Bind(engine::GameObject& root) {
    engine::GameObject* bg = root.FindChild("Bg");
    engine::GameObject& body = bg ? *bg : root;
    mormalBoxPanl = TemplateChild(body, "mormalBoxPanl");
    shopBoxPanl = TemplateChild(body, "shopBoxPanl");
    coinNum = TemplatePart<engine::Text>(body, "mormalBoxPanl/coinNum");
    cardsNum = TemplatePart<engine::Text>(body, "mormalBoxPanl/cardsNum");
    coinNumShop = TemplatePart<engine::Text>(body, "shopBoxPanl/coinNumShop");
    cardsNumShop = TemplatePart<engine::Text>(body, "shopBoxPanl/cardsNumShop");
    rareNum = TemplatePart<engine::Text>(body, "rareNum");
    epicNum = TemplatePart<engine::Text>(body, "epicNum");
    pack = TemplatePart<engine::Image>(body, "pack");
}

void LadderBoxContents::Fill(const ShopCardsData& slot) {
    Write(coinNum, slot.gold);
    Write(coinNumShop, slot.gold);
    Write(cardsNum, slot.total);
    Write(cardsNumShop, slot.total);
    // The counts are strings and go in unchanged after the letter: a `rare` of "3" is written as
    // "x3".
    Write(rareNum, "x" + slot.rare);
    Write(epicNum, "x" + slot.legend);
    if (auto* image = pack.Get()) image->SetSprite(ResourcesPathGetter::GetChestPathByQuality(slot.quality));
    // Both panels are set on each fill, one on and the other off, so a view filled with a shop box
    // and later with a normal one does not keep the old panel.
    if (auto* shop = shopBoxPanl.Get()) shop->SetActive(slot.IsShopBox());
    if (auto* normal = mormalBoxPanl.Get()) normal->SetActive(!slot.IsShopBox());
}

}  // namespace game
