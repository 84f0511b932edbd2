/*
 * Plays a batch of boxes one after another and ends on a summary of everything won. CalReward
 * flattens the reply into a card list per box, and curBox_ and curCard_ walk through it. ThrowCard
 * shows the card at that position and starts a timer that calls it again, so the reveal runs on by
 * itself while a tap only hurries it. At the end of a box NextBox drops in the following one, or
 * ShowAll lays out the summary. The opener's fields must be set before OnEnter, which reads the
 * reward list.
 */
#include "src/rewards/boxes/opening/OpenBatchBoxWindow.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/RewardData.h"
#include "src/rewards/boxes/opening/OpenBoxCard.h"
#include "src/rewards/boxes/opening/OpenBoxCoinPanel.h"
#include "src/rewards/boxes/opening/OpenBoxEquipPanel.h"
#include "src/rewards/boxes/opening/OpenBoxLooks.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/util/AnimatorExtension.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

OpenBatchBoxWindow::OpenBatchBoxWindow() : BoxRevealWindow(BoxLevel::General, "OpenBatchBoxWindow") {}

void OpenBatchBoxWindow::Awake() {
    BoxRevealWindow::Awake();
    boxNumTxt_ = Part<engine::Text>(*GetGameObject(), "boxNumTxt");
}

// A linear search keeps cards_ in order of first appearance, the order in which the summary is
// laid out.
engine::GameObject* OpenBatchBoxWindow::SummaryCard(int id) const {
    for (const auto& [cardId, card] : cards_)
        if (cardId == id) return card.Get();
    return nullptr;
}

// A reply of more boxes than a batch holds shows the first ones; fewer show those there are.
void OpenBatchBoxWindow::CalReward() {
    const std::vector<BatchBoxReward>& list = rewardList.list;
    if (list.size() > static_cast<size_t>(boxnum)) {
        engine::Log::Warning("OpenBatchBoxWindow: the reply holds " + std::to_string(list.size()) +
                             " boxes; the first " + std::to_string(boxnum) + " are shown");
    }
    const size_t count = std::min(list.size(), static_cast<size_t>(boxnum));
    datas_.assign(count, {});
    singleBoxReward_.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        for (const BatchBoxOneCard& card : list[i].reward) {
            // A reply card can become two shown cards: 30 of an id with 250 coins gives a coin
            // card of 250, then the card of 30. The count per box is therefore taken from the
            // flattened list, not from the reply.
            if (card.coin >= 1) datas_[i].push_back({RewardData::kCoin, card.coin, false});
            datas_[i].push_back({card.id, card.count, card.first_get});
        }
        singleBoxReward_[i] = static_cast<int>(datas_[i].size());
    }
    parts_.ShowClosed(box);
}

void OpenBatchBoxWindow::OnEnter() {
    BoxRevealWindow::OnEnter();
    CalReward();
    SetPartText(parts_.cardNum, std::to_string(singleBoxReward_.empty() ? 0 : singleBoxReward_.front()));
}

// The scripted entry, for a layout without the "enter" clip.
engine::Routine OpenBatchBoxWindow::EnterAnimatoion() {
    co_await FadeWindow(1, kFadeSeconds, 0.0f);
    // No clip raises the landing event on this path, so it is called directly once the fade is
    // done.
    EnterEvent();
}

void OpenBatchBoxWindow::EnterEvent() {
    // The count includes the box now landing: with ten boxes it reads x10 for the first and x9 for
    // the second.
    SetPartText(boxNumTxt_, "x" + std::to_string(Boxes() - curBox_));
    if (engine::Text* text = boxNumTxt_.Get()) text->GetGameObject()->SetActive(true);
    BoxRevealWindow::EnterEvent();
}

void OpenBatchBoxWindow::OnDidEnter() { Entered(); }

void OpenBatchBoxWindow::Entered() {
    WaitForTap();
    if (firstTouch_) return;  // the first box waits for a tap
    // Set again for each later box, so a tap before the automatic opening opens the box instead of
    // throwing a card from a closed one.
    firstTouch_ = true;
    pending_ = StartRoutine(AutoOpen());
}

engine::Routine OpenBatchBoxWindow::AutoOpen() {
    co_await engine::WaitSeconds(kAutoOpenSeconds);
    OpenBox();
}

void OpenBatchBoxWindow::OnClickBox() {
    if (allOver_) return;
    SetShown(parts_.openTxt, false);
    // The running timer is stopped before the tap acts; otherwise it would fire later and throw
    // one more card.
    CancelPending();
    Send(MessageDefine::Msg_CardFlyAway);
    PlaySound(parts_.tapSound);
    if (firstTouch_) {
        firstTouch_ = false;
        OpenBox();
    } else {
        ThrowCard();
    }
}

void OpenBatchBoxWindow::OpenBox() {
    firstTouch_ = false;
    SetShown(parts_.openTxt, false);
    // An empty batch ends here on its first tap and goes straight to the summary.
    if (curBox_ >= Boxes()) {
        ShowAll();
        return;
    }
    if (engine::Image* image = parts_.boxImg.Get()) image->SetSprite(OpenBoxLooks::OpenSprite(box));
    OpenBoxLooks::Restart(parts_.parOpen.Get());
    SetShown(parts_.bg, true);
    SetShown(parts_.cardNumObj, true);
    ThrowCard();
}

void OpenBatchBoxWindow::ThrowCard() {
    if (curBox_ >= Boxes()) return;
    // Also covers a box without cards: 0 >= 0 moves on to the next box before its list is indexed.
    if (curCard_ >= singleBoxReward_[static_cast<size_t>(curBox_)]) {
        curCard_ = 0;
        ++curBox_;
        NextBox();
        return;
    }
    OpenBoxParts::SetTouches(*GetGameObject(), true);
    PlaySound(parts_.boxSound);
    if (engine::Animator* anim = parts_.boxAnim.Get()) anim->Play("boxjump_anim", 0, 0);
    OpenBoxLooks::Restart(parts_.parSmoke.Get());
    OpenBoxLooks::Restart(parts_.parOpen.Get());

    const std::vector<OpenBoxOneCard>& list = datas_[static_cast<size_t>(curBox_)];
    currentData_ = list[static_cast<size_t>(curCard_)];
    // Shows the cards left after this one: in a box of five the first card shows 4 and the last
    // shows 0.
    SetPartText(parts_.cardNum,
                std::to_string(singleBoxReward_[static_cast<size_t>(curBox_)] - curCard_ - 1));

    ShowPanel([this](engine::GameObject& panel) {
        if (auto* coins = panel.GetComponent<OpenBoxCoinPanel>()) {
            // UserCoin and itemOrigin are running totals, so each panel starts where the previous
            // one ended: from 1000 coins, cards of 200 and 50 start at 1000 and 1200. An id
            // missing from the map starts at 0.
            coins->from = UserCoin;
            UserCoin += currentData_.count;
        } else if (auto* equip = panel.GetComponent<OpenBoxEquipPanel>()) {
            int& origin = itemOrigin[currentData_.id];
            equip->from = origin;
            origin += currentData_.count;
        }
    });
    // A repeated id raises the count on its existing summary card and takes no second slot; coin
    // cards share one id, so they merge as well.
    if (engine::GameObject* summary = SummaryCard(currentData_.id)) {
        if (auto* small = summary->GetComponent<OpenBoxCard>()) small->data.count += currentData_.count;
    } else if (engine::GameObject* card = AddSummaryCard()) {
        cards_.emplace_back(currentData_.id, card);
    }
    ++curCard_;
    // curCard_ already points past the card on view, so equality means the box is finished. The
    // timer then calls ThrowCard once more, which finds no card left and moves to the next box.
    const bool last = curCard_ == singleBoxReward_[static_cast<size_t>(curBox_)];
    pending_ = StartRoutine(NextCardAfter(last ? kLastCardSeconds : kCardSeconds));
}

engine::Routine OpenBatchBoxWindow::NextCardAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    Send(MessageDefine::Msg_CardFlyAway);
    ThrowCard();
}

void OpenBatchBoxWindow::NextBox() {
    if (curBox_ >= Boxes()) {
        ShowAll();
        return;
    }
    SetShown(parts_.openTxt, true);
    if (engine::Text* text = boxNumTxt_.Get()) text->GetGameObject()->SetActive(false);
    if (engine::Image* image = parts_.boxImg.Get()) image->SetSprite(OpenBoxLooks::ClosedSprite(box));
    if (engine::ParticleSystem* open = parts_.parOpen.Get()) open->GetGameObject()->SetActive(false);
    SetShown(parts_.bg, false);
    SetShown(parts_.cardNumObj, false);
    SetPartText(parts_.cardNum, std::to_string(singleBoxReward_[static_cast<size_t>(curBox_)]));
    // Input stays off during the drop: a tap would cancel pending_, which is then Drop itself, and
    // the box would never reach Entered. WaitForTap turns it on again.
    SetInteractable(false);
    OpenBoxParts::SetTouches(*GetGameObject(), false);
    pending_ = StartRoutine(Drop());
}

// The next box drops in as the first did: the "enter" clip (its landing event included), or the scripted
// entry without one; then it waits as an entered box.
engine::Routine OpenBatchBoxWindow::Drop() {
    engine::Animator* clips = animator.Get();
    const float length = AnimatorExtension::GetClipLength(clips, "enter", false);
    if (clips && length > 0) {
        clips->Play("enter", 0, 0);
        co_await engine::WaitSeconds(length);
    } else {
        co_await EnterAnimatoion();
    }
    Entered();
}

void OpenBatchBoxWindow::ShowAll() {
    // From here taps on the box are ignored, and isShowing_ switches the back key from opening
    // cards to closing the window.
    allOver_ = true;
    SetShown(parts_.cardNumObj, false);
    isShowing_ = true;
    if (engine::Text* text = boxNumTxt_.Get()) text->GetGameObject()->SetActive(false);
    pending_ = StartRoutine(Summary());
}

engine::Routine OpenBatchBoxWindow::Summary() {
    std::vector<engine::Handle<engine::GameObject>> ordered;
    for (const auto& entry : cards_) ordered.push_back(entry.second);
    co_await parts_.LayOut(*this, boxnum > 3 ? OpenBoxParts::kAddPos : 0, ordered, posTemp_);
    SetShown(parts_.ok, true);
    // Set only after the layout has finished, so the back key does nothing while the summary cards
    // are still being placed.
    okShown_ = true;
}

// Back acts as a tap on the box during the reveal and as OK afterwards, and in both cases only
// while input is on.
void OpenBatchBoxWindow::OnBack() {
    if (!isShowing_) {
        if (Interactable()) OnClickBox();
    } else if (okShown_ && Interactable()) {
        OnClickOK();
    }
}

}  // namespace game
