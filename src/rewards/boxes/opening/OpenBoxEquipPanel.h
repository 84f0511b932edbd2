#pragma once

#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/player/OwnItem.h"
#include "src/data/tables/Category.h"
#include "src/rewards/RewardItemLook.h"
#include "src/rewards/boxes/opening/OpenBoxPanel.h"

namespace game {

class NumberChange;
class ProgressChange;

// The large equipment panel of a box opening: the card's frame, icon, name and level, and its experience
// bar counting from before the box (or from `from`) to after it, 0.7 s in, over count x 0.2 s (0.2 to 2 s).
// Template parts: "redPar", "yellowPar" (ParticleSystem), "redLight", "yellowLight", "blueLight",
// "upAble", "upAbleLight", "expBg" (Animator with "ExpbgShock_anim") with "progress" (filled Image,
// ProgressChange) and "expTxt" (Text, NumberChange), "levelTxt", "nameTxt", "numTxt", "equipBg" with
// "equip" and "firstUnlock". Main thread only.
class OpenBoxEquipPanel : public OpenBoxPanel {
public:
    static constexpr const char* kShakeState = "ExpbgShock_anim";

    int from = -1;  // -1: a first unlock starts from 0, else from the owned experience minus the count
    QualitySprites frames;

    std::optional<Category> cate;  // absent: the table lacks the id
    OwnItem ownItem;
    float progressChangeTo = 1;
    int expStart = 0;
    std::string expTail;

    void Awake() override;
    void Start() override;

    // Seconds the experience rolls for `count` cards.
    static float RollSeconds(int count);

protected:
    void OnFlyAway() override;

private:
    void Roll();
    void FreezeShake();
    void ShowLight(bool on);

    engine::Handle<engine::Animator> shake_;
    engine::Handle<ProgressChange> progress_;
    engine::Handle<NumberChange> expRoll_;
    int toNext_ = 0;
    bool belowMax_ = false;
};

// An animation event piece of the experience bar: "eventSound" plays its source when effects are on.
class OpenBoxEquipExp : public engine::Component {
public:
    OpenBoxEquipExp();
    void eventSound();
};

}  // namespace game
