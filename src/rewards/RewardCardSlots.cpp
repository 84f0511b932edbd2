/*
 * Reveals reward cards one after another, as a routine that suspends between cards.
 */
#include "src/rewards/RewardCardSlots.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Routine ShowCardsInSlots(const std::vector<engine::Handle<engine::GameObject>>& cards,
                                 const std::vector<engine::Handle<engine::GameObject>>& slots, float step) {
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::GameObject* card = cards[i].Get();
        // A card without a live slot stays where it is but still shows. A missing card still takes
        // its step, so the timing of the others does not shift.
        engine::GameObject* slot = i < slots.size() ? slots[i].Get() : nullptr;
        if (card && slot) {
            card->SetParent(slot, false);
            if (auto* rect = engine::RectTransform::Of(card)) rect->SetAnchoredPosition({0, 0});
        }
        if (card) card->SetActive(true);
        co_await engine::WaitSeconds(step);
    }
}

}  // namespace game
