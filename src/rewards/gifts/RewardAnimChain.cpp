/*
 * Plays a list of rewards as one pop-up after another. Start opens the first; OnRewardAnimOver
 * then opens a refused step again, ignores the message or moves on, and OpenCurrent calls `done`
 * once step_ has passed the last reward. The flag behind opened_, set by the show callback, tells
 * a refused step from an opened one.
 */
#include "src/rewards/gifts/RewardAnimChain.h"

#include <utility>

#include "src/rewards/gifts/GetItemWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"

namespace game {

RewardAnimChain::RewardAnimChain() : opened_(std::make_shared<bool>(false)) {}

UIWindowName RewardAnimChain::PopUpFor(const RewardData& reward) {
    return reward.item_id == RewardData::kCoin || reward.item_id == RewardData::kCash
               ? UIWindowName::AddCurrency
               : UIWindowName::GetItem;
}

void RewardAnimChain::Start(std::vector<RewardData> steps, std::function<void()> done) {
    Stop();
    steps_ = std::move(steps);
    done_ = std::move(done);
    step_ = 0;
    running_ = true;
    OpenCurrent();
}

void RewardAnimChain::Stop() {
    running_ = false;
    // Callbacks of shows still loading belong to the stopped chain.
    opened_ = std::make_shared<bool>(false);
}

void RewardAnimChain::OpenCurrent() {
    if (static_cast<size_t>(step_) >= steps_.size()) {
        running_ = false;
        // done_ is emptied before the call, so the callback may Start a new chain without
        // overwriting the function that is running.
        if (auto done = std::exchange(done_, nullptr)) done();
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    *opened_ = false;
    // Copied for the callback, which may run after steps_ has been replaced.
    const RewardData reward = steps_[static_cast<size_t>(step_)];
    std::weak_ptr<bool> opened = opened_;
    ui->Show(
        PopUpFor(reward), PopUpFor(reward) != UIWindowName::GetItem, [reward, opened](BaseWindow* window) {
            if (auto* pop = dynamic_cast<AddCurrencyWindow*>(window)) {
                pop->AnimType =
                    reward.item_id == RewardData::kCash ? CurrencyAnimType::Cash : CurrencyAnimType::Coin;
                pop->AddNum = reward.count;
            } else if (auto* item = dynamic_cast<GetItemWindow*>(window)) {
                item->reward = reward;
            }
            // Once Stop has replaced the flag, lock() fails for callbacks of the old chain.
            if (std::shared_ptr<bool> mine = opened.lock()) *mine = true;
        });
}

void RewardAnimChain::OnRewardAnimOver() {
    if (!running_) return;
    UIManager* ui = UIManager::Instance();
    const UIWindowName current = PopUpFor(steps_[static_cast<size_t>(step_)]);
    // Another window's pop-up ended while ours was refused (that one was showing): ours opens now.
    if (!*opened_) {
        OpenCurrent();
        return;
    }
    if (ui && ui->IsWindowInShowing(current)) return;  // ours is still on screen
    // With a coin and an item, step_ goes from 0 to 1 and opens GetItem; the next end makes it 2,
    // the size, and finishes.
    ++step_;
    OpenCurrent();
}

}  // namespace game
