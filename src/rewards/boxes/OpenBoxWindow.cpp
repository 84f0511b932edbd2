#include "src/rewards/boxes/OpenBoxWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UIManager.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

OpenBoxWindow::OpenBoxWindow() { _windowLayer = UIWindowLayer::Pop; }

void OpenBoxWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    look_.Bind(root, GetCanvasGroup());
    boxImg_ = Part<engine::Image>(root, "Bg/boxImg");
    itemImg_ = Part<engine::Image>(root, "Bg/itemImg");
    itemCount_ = Part<engine::Text>(root, "Bg/itemCount");
    BindButton("Bg/btnNext", [this] { OnClickNext(); });
}

void OpenBoxWindow::OnEnter() {
    SetInteractable(false);
    entries_.clear();
    if (rewardData.coin > 0) entries_.push_back({"common/coin_big", rewardData.coin});
    if (rewardData.cash > 0) entries_.push_back({"common/cash_big", rewardData.cash});
    for (const OpenBoxOneCard& card : rewardData.cards)
        entries_.push_back({"icon/" + std::to_string(card.id), card.count});
    if (engine::Image* image = boxImg_.Get()) image->SetSprite("chest/box_" + std::to_string(box));
    shown_ = 0;
    ShowEntry(0);
}

void OpenBoxWindow::ShowEntry(size_t index) {
    const bool any = index < entries_.size();
    if (engine::Image* image = itemImg_.Get()) {
        image->GetGameObject()->SetActive(any);
        if (any) image->SetSprite(entries_[index].sprite);
    }
    if (engine::Text* text = itemCount_.Get()) text->SetText(any ? "x" + std::to_string(entries_[index].count) : "");
    if (any) shown_ = index + 1;
}

void OpenBoxWindow::OnClickNext() {
    if (shown_ < entries_.size()) {
        ShowEntry(shown_);
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::OpenBox, true, false);
}

engine::Routine OpenBoxWindow::EnterAnimatoion() { return look_.ScaleAndFadeIn(); }
void OpenBoxWindow::OnDidEnter() { SetInteractable(true); }
void OpenBoxWindow::OnPause() { SetInteractable(false); }
void OpenBoxWindow::OnResume() { SetInteractable(true); }

void OpenBoxWindow::OnExit() {
    SetInteractable(false);
    look_.FinishEnter();
}

engine::Routine OpenBoxWindow::ExitAnimatoion() { return look_.FadeOut(); }

void OpenBoxWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    const int shownBox = box;
    rewardData = {};
    box = 3;
    entries_.clear();
    shown_ = 0;
    if (shownBox == kReturnGiftBox) UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReturnGiftWindowClose);
}

void OpenBoxWindow::OnBack() {
    if (Interactable()) OnClickNext();
}

}  // namespace game
