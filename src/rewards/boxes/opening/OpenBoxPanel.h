#pragma once

#include <cstdint>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/rewards/boxes/opening/OpenBoxReward.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// Base of the three large reveal panels of a box opening: the card it shows and its fly-away. On the first
// "Msg_CardFlyAway" it hides its own pieces (OnFlyAway), plays "EquipFlyAway_anim" on the Animator of its
// root and is destroyed 0.2 s later. Every delayed step of a panel belongs to it, so a panel destroyed early
// never runs one. Main thread only.
class OpenBoxPanel : public engine::Component {
public:
    static constexpr const char* kFlyAwayState = "EquipFlyAway_anim";
    static constexpr float kFlyAwaySeconds = 0.2f;
    static constexpr float kRollDelay = 0.7f;  // seconds before a panel starts counting

    OpenBoxOneCard data;

    void Awake() override;
    void OnDestroy() override;

    void OnCardFlyAway(const funmsg::Payload& payload);
    bool flyAway() const { return flyAway_; }

protected:
    virtual void OnFlyAway() {}
    // The subclass's own listening, beside "Msg_CardFlyAway"; called with true in Awake and false when gone.
    virtual void Listen(bool /*on*/) {}
    // The coin and cash panels' texts: "numTxt" the count, "nameTxt" the translated term, "totalTxt" the
    // balance to count from, grouped ("{0:N0}").
    void FillCurrency(const char* term, int64_t start);
    // Rolls "totalTxt" to `end` over `seconds` (its NumberChange).
    void RollTotal(int64_t start, int64_t end, float seconds);

private:
    engine::Handle<engine::Animator> anim_;
    bool flyAway_ = false;
};

}  // namespace game
