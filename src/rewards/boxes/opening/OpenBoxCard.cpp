/*
 * Fills a small result card once and keeps its can-upgrade mark current. Awake reads no card data:
 * it finds the mark and its button and subscribes to the upgrade message. Start reads `data` and
 * `frames`, so both have to be set by then. CheckUpgrade runs from Start and again on each upgrade
 * message, and a click on the button opens the upgrade window for the card's item category.
 * OnDestroy ends the subscription.
 */
#include "src/rewards/boxes/opening/OpenBoxCard.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/RewardData.h"
#include "src/data/tables/GameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/equipment/UpgradeEquipWindow.h"

namespace game {

namespace {

constexpr int kThousandsFrom = 1000000;

}  // namespace

// The division drops the remainder: 1,999,999 gives "1999K", while 999,999 is still written in
// full.
std::string OpenBoxCard::CountText(int count) {
    return count >= kThousandsFrom ? std::to_string(count / 1000) + "K" : std::to_string(count);
}

void OpenBoxCard::Awake() {
    engine::GameObject& root = *GetGameObject();
    upable_ = root.FindChild("upable");
    upableBtn_ = root.FindChild("upableBtn");
    if (auto* button = upableBtn_ ? upableBtn_.Get()->GetComponent<engine::Button>() : nullptr)
        button->OnClick().AddListener([this] { OnClickUpdate(); });
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_UpgradeEquip,
                                         funmsg::Bind(this, &OpenBoxCard::OnUpgradeEquip));
}

void OpenBoxCard::OnDestroy() {
    // Binds the same object and method as Awake did, so that Remove names the handler registered
    // there.
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_UpgradeEquip,
                                       funmsg::Bind(this, &OpenBoxCard::OnUpgradeEquip));
}

// Coins and cash have no item category, so Start and CheckUpgrade use this to keep their ids out
// of the item lookups.
bool OpenBoxCard::IsEquipment() const { return data.id != RewardData::kCoin && data.id != RewardData::kCash; }

void OpenBoxCard::Start() {
    engine::GameObject& root = *GetGameObject();
    if (auto* source = root.GetComponent<engine::AudioSource>()) source->Play();
    if (IsEquipment()) {
        const Category* category = FindItemCategory(data.id, "OpenBoxCard");
        if (auto* bg = TemplatePart<engine::Image>(root, "bg")) bg->SetSprite(frames.For(category));
        if (auto* img = TemplatePart<engine::Image>(root, "img"))
            img->SetSprite("icon/" + std::to_string(ItemCategoryId(data.id)));
        CheckUpgrade();
    }
    if (auto* num = TemplatePart<engine::Text>(root, "num")) num->SetText("x" + CountText(data.count));
    Invoke("eff", kGlowDelay, [this] {
        if (engine::GameObject* eff = GetGameObject()->FindChild("eff")) eff->SetActive(true);
    });
}

// Hides both parts first, so a card whose experience was spent by an upgrade loses its mark. With
// 10 needed, 12 owned shows it and 9 does not; a need of 0 or less never shows it.
void OpenBoxCard::CheckUpgrade() {
    SetShown(upable_, false);
    SetShown(upableBtn_, false);
    if (!IsEquipment()) return;
    const GameData& game = GameData::GetInstance();
    const int category = ItemCategoryId(data.id);
    const auto owned = game.OwnItemDic.find(category);
    if (owned == game.OwnItemDic.end()) return;
    const int toNext = game.ExpToNext(category);
    if (toNext > 0 && owned->second.exp >= toNext) {
        SetShown(upable_, true);
        SetShown(upableBtn_, true);
    }
}

void OpenBoxCard::OnUpgradeEquip(const funmsg::Payload&) { CheckUpgrade(); }

void OpenBoxCard::OnClickUpdate() {
    engine::Log::Info("OnClickUpdate---" + std::to_string(data.id));
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const Category* row = FindItemCategory(data.id, "OpenBoxCard");
    if (!row) return;
    // The row is copied into the callback, which then does not depend on how long the table
    // pointer stays valid.
    ui->Show(UpgradeWindowFor(ItemCategoryId(data.id)), true, [cate = *row](BaseWindow* window) {
        if (auto* upgrade = dynamic_cast<UpgradeEquipWindow*>(window)) upgrade->cateData = cate;
    });
}

}  // namespace game
