#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// What the give-up and match reward windows share: the two players' panels side by side, the opponent's
// name and downloaded head picture, the prize (twice the arena fee) in one coin text, the back button that
// leads home behind the loading screen, and the pack button that opens the quick-open window. Controls take
// touches from the end of the entry to a pause or the exit; the exit fades the window out in kExitSeconds.
// Layout parts: "selfBg", "oppBg", "backTrans" (Button), "oppName", "oppHead" (Image), "selfCoin",
// "oppCoin" (Text); optional "packBtn" (Button). Main thread.
class PvpOutcomeWindow : public FadeInOutWindow {
public:
    static constexpr float kExitSeconds = 0.3f;
    static constexpr float kBackScaleSeconds = 0.4f;
    static constexpr float kPanelSlideSeconds = 1;

    PvpOutcomeWindow() : FadeInOutWindow(kExitSeconds) {}

    void Awake() override;

    virtual void OnClickBack();
    virtual void OnClickPack();

protected:
    void OnEnter() override;

    // The prize text into `winner`, the other coin text emptied.
    void ShowPrize(bool selfWins);
    // The back button scaled from 0 to 1 with an out-back ease; awaited to its end.
    engine::Routine ShowBack();
    // `front` comes to the front and slides to x 0 while `other` fades out, both over kPanelSlideSeconds.
    engine::TweenHandle SlideIn(const engine::Handle<engine::RectTransform>& front,
                                const engine::Handle<engine::RectTransform>& other);

    engine::Handle<engine::RectTransform> selfBg, oppBg, backTrans;
    engine::Handle<engine::Text> oppName, selfCoin, oppCoin;
    engine::Handle<engine::Image> oppHead;
};

}  // namespace game
