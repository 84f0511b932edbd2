#pragma once

#include <deque>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/rewards/boxes/opening/BoxRevealWindow.h"
#include "src/rewards/boxes/opening/OpenBoxLooks.h"
#include "src/rewards/boxes/opening/OpenBoxReward.h"

namespace game {

// The box opening (window OpenBox): the closed box drops in and jumps until tapped, then reveals the reward
// one card at a time (coins, cash, then each card of positive count in array order) on a large panel, each
// until a tap or for 4 s, and finally lays the small cards out with an OK button. It only shows what the
// opener already applied (OpenBoxGrant); the opener sets `box` and `rewardData` in the show callback. Every
// close destroys it, so each opening starts from a fresh window. Template parts: "openTxt", "Bg", "bgTrigger"
// and "shadow" (Buttons; the shadow's AudioSource), "shadow/boxImg" (Image, Animator, AudioSource),
// "cardNumObj" with "cardNum", "parOpen", "parSmoke", "lowLight", "highLight", "Gettxt", "Ok", "showRoot",
// "cardRoot"; an Animator on the root whose "enter" clip calls EnterEvent at the landing. Main thread only.
class OpenBoxWindow : public BoxRevealWindow {
public:
    static constexpr float kCardSeconds = 4;  // an untouched card stays this long
    static constexpr float kShadowPos3 = OpenBoxParts::kShadowPos3;
    static constexpr float kGetPos3 = OpenBoxParts::kGetPos3;
    static constexpr float kAddPos = OpenBoxParts::kAddPos;
    static constexpr float kMoveSeconds = OpenBoxParts::kMoveSeconds;
    static constexpr float kCardStep = OpenBoxParts::kCardStep;
    static constexpr float kOkDelay = 0.2f;

    OpenBoxReward rewardData;

    OpenBoxWindow();
    void Start() override;

    void OnClickBox() override;

    // Read by the reveal's observers (and tests).
    int totalReward() const { return totalReward_; }
    size_t Queued() const { return datas_.size(); }
    const std::vector<engine::Handle<engine::GameObject>>& cards() const { return cards_; }

    // The closed and opened pictures of a box level.
    static std::string ClosedSprite(BoxLevel level);
    static std::string OpenSprite(BoxLevel level);

protected:
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void BuildQueue();
    void ShowNext();
    engine::Routine AutoAdvance();
    engine::Routine FinalLayout();
    void StartFinalLayout();

    std::deque<OpenBoxOneCard> datas_;
    std::vector<engine::Handle<engine::GameObject>> cards_;
    int totalReward_ = 0;
    engine::TweenHandle pulse_;
};

}  // namespace game
