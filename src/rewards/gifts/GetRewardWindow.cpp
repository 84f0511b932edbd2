/*
 * Builds a reward pop-up afresh at each entry. Init removes the objects of the last showing, makes
 * a slot and a hidden card for each reward and starts ShowAll, which hands both lists to
 * ShowCardsInSlots and brings up the OK button when that has finished. The button and the back key
 * both close through OnClickOK.
 */
#include "src/rewards/gifts/GetRewardWindow.h"

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/rewards/RewardCardSlots.h"
#include "src/rewards/gifts/GetRewardCard.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

engine::GameObject* Make(const char* path, engine::GameObject* parent) {
    return ResourcesManager::InstantiateSync(path, parent, "GetRewardWindow");
}

void DestroyAll(std::vector<engine::Handle<engine::GameObject>>& objects) {
    // Handles whose object is already gone give null and are skipped.
    for (const engine::Handle<engine::GameObject>& object : objects)
        if (engine::GameObject* o = object.Get()) engine::Destroy(o);
    objects.clear();
}

}  // namespace

GetRewardWindow::GetRewardWindow() : FadeInOutWindow(kFadeSeconds) { _windowLayer = UIWindowLayer::Pop; }

void GetRewardWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    cardRoot_ = TemplateChild(root, "cardRoot");
    btnOk_ = TemplateChild(root, "btnOk");
    BindButton("btnOk", [this] { OnClickOK(); });
}

void GetRewardWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    Init();
}

void GetRewardWindow::Init() {
    // A cached window may return with the button still visible from last time, so it is hidden
    // until ShowAll ends.
    if (engine::GameObject* ok = btnOk_.Get()) ok->SetActive(false);
    // A cached window drops the cards of its previous showing.
    DestroyAll(cards_);
    DestroyAll(poses_);
    for (const RewardData& reward : rewardList) {
        if (engine::GameObject* slot = Make(kSlot, cardRoot_.Get())) poses_.emplace_back(slot);
        const char* templ = reward.item_id == RewardData::kCoin   ? kCoinCard
                            : reward.item_id == RewardData::kCash ? kCashCard
                                                                  : kEquipCard;
        engine::GameObject* card = Make(templ, cardRoot_.Get());
        if (!card) continue;
        // The card has to stay inactive until `data` is set, because GetRewardCard fills itself
        // only on its first enable.
        card->SetActive(false);
        if (auto* view = card->GetComponent<GetRewardCard>()) view->data = reward;
        cards_.emplace_back(card);
    }
    StartRoutine(ShowAll());
}

engine::Routine GetRewardWindow::ShowAll() {
    co_await engine::NextFrame();
    co_await ShowCardsInSlots(cards_, poses_, kCardStep);
    // The handle is resolved after the waits, as the button may have been destroyed meanwhile.
    if (engine::GameObject* ok = btnOk_.Get()) ok->SetActive(true);
}

void GetRewardWindow::OnClickOK() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::GetReward, true, false);
}

void GetRewardWindow::OnBack() {
    if (Interactable()) OnClickOK();
}

}  // namespace game
