#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "src/duel/online/PvpOutcomeWindow.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// The match reward card: the box the match earned, drawn in its quality's colour (1 green, 2 blue,
// 3 yellow, anything else, such as an asymmetric arena's 11, red), with the winner's panel sliding in.
// Holding more than kFullBoxes boxes shows the full notice and enables the pack button (the quick-open
// window); "Msg_EnableQuikOpen" does so again. The back key acts as back while the controls take touches.
// Layout parts besides the shared ones: "cardTrans" with the Image "cardTrans/card", "fullObj", "packBtn";
// layout fields "green", "blue", "yellow", "red" (card sprites). Main thread.
class PvpRewardWindow : public PvpOutcomeWindow {
public:
    static constexpr int kFullBoxes = 3;
    static constexpr float kCardSeconds = 0.4f;

    std::string green = "reward/card_green";
    std::string blue = "reward/card_blue";
    std::string yellow = "reward/card_yellow";
    std::string red = "reward/card_red";
    bool selfWin = false;

    void Awake() override;
    void OnClickPack() override;
    // The card sprite of a box quality.
    const std::string& CardOf(int quality) const;

protected:
    void Listen(bool on) override;
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnBack() override;

private:
    void OnEnableQuickOpen(const funmsg::Payload&) { OfferPack(true); }
    void OfferPack(bool on);

    engine::Handle<engine::GameObject> cardTrans, fullObj, packBtn;
};

}  // namespace game
