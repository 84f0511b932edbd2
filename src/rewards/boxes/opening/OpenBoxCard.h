#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/rewards/RewardItemLook.h"
#include "src/rewards/boxes/opening/OpenBoxReward.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// A small result card of a box opening (coin, cash or equipment template): "x" and the count, and for
// equipment its frame, icon and a can-upgrade mark whose button opens the upgrade window of its kind.
// Template parts: "bg", "img" (Image), "num" (Text), "eff", "upable", "upableBtn" (Button), "source"
// (AudioSource). Main thread only.
class OpenBoxCard : public engine::Component {
public:
    static constexpr float kGlowDelay = 0.2f;

    OpenBoxOneCard data;
    QualitySprites frames;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnUpgradeEquip(const funmsg::Payload& payload);
    void OnClickUpdate();

    // "1500K" from 1,000,000 up, else the decimal count.
    static std::string CountText(int count);

private:
    bool IsEquipment() const;
    void CheckUpgrade();

    engine::Handle<engine::GameObject> upable_;
    engine::Handle<engine::GameObject> upableBtn_;
};

}  // namespace game
