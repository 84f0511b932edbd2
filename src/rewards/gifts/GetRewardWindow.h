#pragma once

#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/cache/RewardData.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The reward list pop-up (window GetReward): coins, cash and equipment cards moved one by one into their
// slots, 0.4 s apart, then an OK button; it announces nothing when it closes. The opener sets `rewardList`
// in the show callback; the cards are built anew at every entry, so a cached window never shows an earlier
// list. Template parts: "cardRoot", "btnOk". Main thread only.
class GetRewardWindow : public FadeInOutWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kCardStep = 0.4f;
    static constexpr const char* kSlot = "prefab/ui/getreward/GetRewardSlot";
    static constexpr const char* kCoinCard = "prefab/ui/getreward/GetRewardCoinCard";
    static constexpr const char* kCashCard = "prefab/ui/getreward/GetRewardCashCard";
    static constexpr const char* kEquipCard = "prefab/ui/getreward/GetRewardEquipCard";

    std::vector<RewardData> rewardList;

    GetRewardWindow();
    void Awake() override;

    void OnClickOK();
    const std::vector<engine::Handle<engine::GameObject>>& cards() const { return cards_; }

protected:
    void OnEnter() override;
    void OnBack() override;

private:
    void Init();
    engine::Routine ShowAll();

    engine::Handle<engine::GameObject> cardRoot_;
    engine::Handle<engine::GameObject> btnOk_;
    std::vector<engine::Handle<engine::GameObject>> cards_;
    std::vector<engine::Handle<engine::GameObject>> poses_;
};

}  // namespace game
