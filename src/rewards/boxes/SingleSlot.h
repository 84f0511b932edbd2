#pragma once

#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/PvpBoxData.h"
#include "src/data/replies/NetResponse.h"
#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// One of the four box slots of the box page: the box won in a match that waits here locked, unlocks on a
// timer and opens when ready (the slot's own tap), or is handled in the slot information window while it
// waits or unlocks. The box page hands each slot its record (Fresh); a new record keeps the slot's previous
// look until "Msg_BoxArrive". Changes reach the slot's record and the DataCache entry of its position only on
// the server's success. Template parts: the root's Button, CanvasGroup (its opacity) and Animator (state
// "SlotScale_anim"), "bg" and "card" (Images), "light", the panels "emptyPanel", "lockedPanel",
// "cooldownPanel" (with "timeTxt" and the quick-buy Button "quickBuy" holding "price") and "unlockPanel".
// Main thread.
class SingleSlot : public engine::Component {
public:
    static constexpr const char* kPulse = "SlotScale_anim";
    static constexpr float kEmptyAlpha = 0.45f;
    static constexpr int kSprites = 10;     // normal boxes, quality 1 up
    static constexpr int kSpritesAsy = 9;   // asymmetric boxes, quality 11 up
    static constexpr int kFirstAsymmetric = 11;
    static constexpr const char* kEmptySp = "chest/slot_empty";
    static constexpr const char* kLockedSp = "chest/slot_locked";
    static constexpr const char* kCooldownSp = "chest/slot_cooldown";
    static constexpr const char* kUnlockSp = "chest/slot_unlock";

    int position = 0;  // 1 to 4, set by the box page before the first Fresh
    std::optional<PvpBoxData> data;
    SlotsState state = SlotsState::Empty;
    int cash = 0;  // the open-at-once price while counting down

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Fresh(std::optional<PvpBoxData> record);
    void Init();
    void OnClickSelf();
    void OnclickQuickBuy();
    void OpenCard();

    // Seconds left of the box: its whole coolDown until the unlock starts; 0 without a box.
    float Left() const;
    // The box picture for the record's quality; a quality outside its picture list shows the first one.
    static std::string CardSprite(int quality, bool asymmetric);

    // The successes the slot information window reports, applied to the record and its cache entry.
    void Unlocked();
    void CutTo(int coolDown);
    void OpenedAtOnce();

private:
    void OnBoxArrive(const funmsg::Payload& payload);
    void OnOpened(const NetResponse& response);
    void Empty();
    PvpBoxData* Cached() const;
    void SetPulse(bool playing);

    engine::Handle<engine::Button> button_;
    engine::Handle<engine::CanvasGroup> group_;
    engine::Handle<engine::Animator> pulse_;
    engine::Handle<engine::Image> bg_;
    engine::Handle<engine::Image> card_;
    engine::Handle<engine::GameObject> light_;
    engine::Handle<engine::GameObject> emptyPanel_;
    engine::Handle<engine::GameObject> lockedPanel_;
    engine::Handle<engine::GameObject> cooldownPanel_;
    engine::Handle<engine::GameObject> unlockPanel_;
    engine::Handle<engine::Text> timeTxt_;
    engine::Handle<engine::Text> price_;
};

}  // namespace game
