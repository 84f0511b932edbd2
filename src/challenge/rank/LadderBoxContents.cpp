#include "src/challenge/rank/LadderBoxContents.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/shell/ResourcesManager.h"

namespace game {

namespace {

engine::GameObject* Child(engine::GameObject& root, const char* path) {
    engine::GameObject* child = root.FindChild(path);
    if (!child) engine::Log::Error("UI: " + root.Name() + " lacks " + path + "; check its template");
    return child;
}

template <class T>
T* PartAt(engine::GameObject& root, const char* path) {
    engine::GameObject* child = Child(root, path);
    T* part = child ? child->GetComponent<T>() : nullptr;
    if (child && !part) engine::Log::Error("UI: " + root.Name() + "/" + path + " lacks its widget");
    return part;
}

void Write(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

}  // namespace

void LadderBoxContents::Bind(engine::GameObject& root) {
    engine::GameObject* bg = root.FindChild("Bg");
    engine::GameObject& body = bg ? *bg : root;
    body_ = &body;
    mormalBoxPanl = Child(body, "mormalBoxPanl");
    shopBoxPanl = Child(body, "shopBoxPanl");
    coinNum = PartAt<engine::Text>(body, "mormalBoxPanl/coinNum");
    cardsNum = PartAt<engine::Text>(body, "mormalBoxPanl/cardsNum");
    coinNumShop = PartAt<engine::Text>(body, "shopBoxPanl/coinNumShop");
    cardsNumShop = PartAt<engine::Text>(body, "shopBoxPanl/cardsNumShop");
    rareNum = PartAt<engine::Text>(body, "rareNum");
    epicNum = PartAt<engine::Text>(body, "epicNum");
    pack = PartAt<engine::Image>(body, "pack");
}

void LadderBoxContents::Fill(const ShopCardsData& slot) {
    Write(coinNum, slot.gold);
    Write(coinNumShop, slot.gold);
    Write(cardsNum, slot.total);
    Write(cardsNumShop, slot.total);
    Write(rareNum, "x" + slot.rare);
    Write(epicNum, "x" + slot.legend);
    if (auto* image = pack.Get()) image->SetSprite(ResourcesPathGetter::GetChestPathByQuality(slot.quality));
    if (auto* shop = shopBoxPanl.Get()) shop->SetActive(slot.IsShopBox());
    if (auto* normal = mormalBoxPanl.Get()) normal->SetActive(!slot.IsShopBox());
}

}  // namespace game
