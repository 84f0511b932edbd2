#pragma once

#include <functional>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The mail window (window Email), opened by the top bar's inbox button; its layout holds the inbox panel
// (GiftWindow). It pops `Bg` in (scale 0 to 1 with an out-back ease, opacity 0 to 1, 0.3 s) and fades out
// in 0.5 s, kept in the cache. Its close button ("btnClose", also the back key while it takes input) counts
// once per showing; after such a close `OnClickButton`, when set, runs once and is cleared. Main thread.
class EmailWindow : public FadeInOutWindow {
public:
    static constexpr float kEnterSeconds = 0.3f;
    static constexpr float kExitSeconds = 0.5f;

    EmailWindow() : FadeInOutWindow(kEnterSeconds, kExitSeconds) {}

    std::function<void()> OnClickButton;

    void Awake() override;
    void OnClick();

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    engine::Handle<engine::RectTransform> bg_;
    bool clicked_ = false;
};

}  // namespace game
