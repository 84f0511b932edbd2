#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/cache/RewardData.h"
#include "src/rewards/RewardItemLook.h"
#include "src/shell/windows/GatedWindow.h"

namespace game {

// The item pop-up (window GetItem): one granted reward, as a rule an equipment card, turned in over 0.5 s and
// shown for `limite` seconds or until the first tap after the turn-in; after it has closed (back in the
// cache) it sends "Msg_RewardAnimOver" once per showing, so a listener may show it again at once. The opener
// sets `reward` in the show callback. Everything is read on entering, so a cached instance acts as a new one;
// the back key does nothing. Template parts: "clickBg" (Button over everything), "rotateBg" with "bg" and
// "bg/icon", "nameTxt", "numTxt", "effect" (its first two children's particles start). Main thread only.
class GetItemWindow : public GatedWindow {
public:
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr const char* kEnterSound = "wheel_get_eq";

    RewardData reward;
    float limite = 3;
    QualitySprites frames;

    GetItemWindow();
    void Awake() override;

    void OnClickBg();
    bool clickBg() const { return clickBg_; }

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;

private:
    engine::Routine CloseTimer();
    void Close();

    engine::Handle<engine::RectTransform> rotateBg_;
    engine::Handle<engine::Image> bg_;
    engine::Handle<engine::Image> icon_;
    engine::Handle<engine::Text> nameTxt_;
    engine::Handle<engine::Text> numTxt_;
    engine::Handle<engine::GameObject> effect_;
    bool enterOver_ = false;
    bool clickBg_ = false;
};

}  // namespace game
