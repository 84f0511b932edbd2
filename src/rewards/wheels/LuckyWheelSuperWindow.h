#pragma once

#include "engine/EngineFwd.h"
#include "src/rewards/wheels/WheelWindow.h"

namespace game {

// The super wheel (window SuperWheel): every spin costs `super_cost` cash ("spin" type 2), as often as the
// player can pay; a player short of cash is offered the cash shop. A discount badge shows (100 -
// `super_cost`) "% OFF" while `discount` is set. The switch button leads back to the lucky wheel; every close
// skips the exit animation. Extra layout parts: "btnSpin/price" (Text), "offObj" with "offObj/off" (Text). Main
// thread.
class LuckyWheelSuperWindow : public WheelWindow {
public:
    static constexpr int kFullPrice = 100;

    void Awake() override;

    void OnClickSpin() override;
    void OnClickNormal();
    // Draws the showcase, the badge and the price.
    void Init();

protected:
    const std::vector<RewardData>& CellList(const LuckyWheelData& wheel) const override {
        return wheel.super_lists;
    }
    const std::vector<RewardData>& ShowcaseList(const LuckyWheelData& wheel) const override {
        return wheel.super_special_list;
    }
    const char* BgName() const override { return "superwheel"; }
    UIWindowName OtherWheel() const override { return UIWindowName::LuckyWheel; }
    int SpinType() const override { return 2; }
    int ResourceId(const LuckyWheelData& wheel) const override { return wheel.super_resource_id; }
    void RetryCode() override { OnClickSpin(); }
    void OnSpinAccepted() override;
    void AfterSpinStarted() override;
    void OnSpinInfoApplied() override { Init(); }
    int SpinInfoResends() const override { return 0; }
    bool SpinInfoOfflineLogsIn() const override { return false; }
    bool CloseAnimated() const override { return false; }

    void OnEnter() override;

private:
    engine::Handle<engine::Text> price_;
    engine::Handle<engine::GameObject> offObj_;
    engine::Handle<engine::Text> off_;
};

}  // namespace game
