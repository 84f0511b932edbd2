#pragma once

#include <map>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/rewards/boxes/opening/BatchBoxWrapper.h"
#include "src/rewards/boxes/opening/BoxRevealWindow.h"
#include "src/rewards/boxes/opening/OpenBoxReward.h"

namespace game {

// The opening of a batch of boxes (window OpenBatchBox): each box drops in, opens on a tap (the first) or
// 2 s after its drop (the others), and throws its cards one by one (a coin card before every card carrying
// coins), each until a tap or for 4 s, 2 s after a box's last card; after the last box every distinct card
// is laid out in a summary with OK. It only shows what the buyer applied (BatchBoxOpening); the buyer sets
// `box`, `rewardList`, `UserCoin` and `itemOrigin` in the show callback. Every close destroys it. Template
// parts as OpenBox's, plus "boxNumTxt" (the boxes left). Main thread only.
class OpenBatchBoxWindow : public BoxRevealWindow {
public:
    static constexpr int boxnum = 5;
    static constexpr float kCardSeconds = 4;
    static constexpr float kLastCardSeconds = 2;
    static constexpr float kAutoOpenSeconds = 2;

    BatchBoxList rewardList;
    int64_t UserCoin = 0;
    std::map<int, int> itemOrigin;

    OpenBatchBoxWindow();
    void Awake() override;

    void OnClickBox() override;
    void EnterEvent() override;

    // Read by tests.
    const std::vector<std::vector<OpenBoxOneCard>>& datas() const { return datas_; }
    const std::vector<int>& singleBoxReward() const { return singleBoxReward_; }
    int curBox() const { return curBox_; }
    size_t SummaryCount() const { return cards_.size(); }
    // The summary card of `id`, or null.
    engine::GameObject* SummaryCard(int id) const;

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnBack() override;

private:
    void CalReward();
    void Entered();
    void OpenBox();
    void ThrowCard();
    void NextBox();
    void ShowAll();
    int Boxes() const { return static_cast<int>(datas_.size()); }
    engine::Routine AutoOpen();
    engine::Routine NextCardAfter(float seconds);
    engine::Routine Drop();
    engine::Routine Summary();

    std::vector<std::vector<OpenBoxOneCard>> datas_;
    std::vector<int> singleBoxReward_;
    int curBox_ = 0;
    int curCard_ = 0;
    std::vector<std::pair<int, engine::Handle<engine::GameObject>>> cards_;  // by first appearance
    engine::Handle<engine::Text> boxNumTxt_;
};

}  // namespace game
