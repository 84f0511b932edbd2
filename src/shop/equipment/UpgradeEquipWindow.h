#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "src/data/player/OwnItem.h"
#include "src/data/tables/Category.h"
#include "src/net/BalanceCheck.h"
#include "src/shell/windows/PopUpWindow.h"

namespace game {

class NumberChange;
struct NetResponse;

// One level of an equipment kind as the upgrade window shows it.
struct UpgradeLevel {
    int id = 0;
    int exp_to_next = 0;  // 0 at the last level
    int coin_to_next = 0;
    std::array<double, 3> stats{};  // the three shown values; the sight's third is 1 or 0 (have, not have)
};

// What the bow, arrow and sight windows do differently: one row each.
struct UpgradeKind {
    UIWindowName window;
    std::optional<UpgradeLevel> (*levelOf)(int cateId);  // the owned item's current level
    std::optional<UpgradeLevel> (*row)(int levelId);     // a row of the kind's level table
    bool (*upgrade)(int cateId);                         // the owned item one level up, its file rewritten
    const char* kindMessage;                             // "Msg_UpgradeBow", ...
    const char* eventPrefix;                             // "upgrade_bow_" + quality
    std::array<const char*, 3> valueFormats;
    std::array<const char*, 3> gainFormats;  // null: no gain text
    std::array<float*, 3> maxima;            // the bar scales; null: a have/not-have flag
    float bar2Seconds;                       // the refresh's second bar
    float buttonDelay;                       // the refresh's upgrade button
};

// The equipment upgrade window, one design for the three kinds of UpgradeKind. The opener sets `cateData`
// in the show callback. On entering it shows the item's level, its three stats with the next level's gains,
// the cards gathered and the coin price (red while the coins are short); the upgrade button shows
// kButtonSeconds later when enough cards are in. An upgrade with too few coins closes the window and opens
// GotoCoinShop; otherwise "item/levelUp" (no automatic resend): "200" takes the coins from the reply,
// raises the owned item, announces the kind's message and "Msg_UpgradeEquip", and plays the consume and
// refresh animations, after which the next upgrade can follow at once. The sounds of "Bg/bgImg",
// "Bg/progressBar2" and "Bg/progressBar3" play only with effects on. Main thread.
class UpgradeEquipWindow : public PopUpWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kBarSeconds = 0.3f;
    static constexpr float kButtonSeconds = 0.4f;
    static constexpr float kConsumeSeconds = 1.5f;
    static constexpr float kRefreshFill = 0.5f;
    static constexpr float kRefreshWait = 0.8f;

    Category cateData;

    // Layout fields: the quality frames.
    std::string green, blue, yellow, red;

    void Awake() override;

    void OnClickUpgrade();

    const OwnItem& Item() const { return item; }
    bool ButtonShown() const;

protected:
    explicit UpgradeEquipWindow(const UpgradeKind& kind)
        : PopUpWindow(kFadeSeconds, "Bg/closeBtn"), kind_(kind) {}

    void OnEnter() override;

private:
    struct Bar {
        engine::Handle<engine::Image> fill;
        engine::Handle<engine::Text> value;
        engine::Handle<engine::Text> add;
        engine::Handle<engine::AudioSource> sound;
        engine::Handle<engine::ParticleSystem> par;
        engine::TweenHandle tween;
    };

    void Display();
    void ShowTexts();
    void FillBar(size_t i, float seconds);
    void ShowExperience(float seconds);
    void OnUpgrade(const NetResponse& response);
    // The server raised the item: the local one rises and the window plays the rise.
    void Raised();
    engine::Routine ShowButtonAfter(float seconds);
    engine::Routine Consume();
    engine::Routine Refresh();
    engine::Routine FillLater(size_t i);
    void PlaySound(const engine::Handle<engine::AudioSource>& source) const;
    float BarValue(size_t i) const;

    const UpgradeKind& kind_;
    OwnItem item;
    UpgradeLevel levelData;
    UpgradeLevel nextLevelData;
    std::array<Bar, 3> bars_;
    engine::Handle<engine::Image> itemIcon, bgImg, expProgress;
    engine::Handle<engine::AudioSource> bgSound;
    engine::Handle<engine::Text> itemName, level, price, expTxt;
    engine::Handle<NumberChange> expRoll;
    engine::Handle<engine::GameObject> upArrow, upLight, upgrade, parFrame;
    engine::TweenHandle expTween;
    LostSpend spend_;  // the balances before the upgrade in flight
};

class UpgradeBowWindow final : public UpgradeEquipWindow {
public:
    static const UpgradeKind kKind;
    UpgradeBowWindow() : UpgradeEquipWindow(kKind) {}
};

class UpgradeArrowWindow final : public UpgradeEquipWindow {
public:
    static const UpgradeKind kKind;
    UpgradeArrowWindow() : UpgradeEquipWindow(kKind) {}
};

class UpgradeSightWindow final : public UpgradeEquipWindow {
public:
    static const UpgradeKind kKind;
    UpgradeSightWindow() : UpgradeEquipWindow(kKind) {}
};

}  // namespace game
