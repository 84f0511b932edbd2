#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

// The detail window of a box offer bought with cash (the card packs' and the themed boxes'): a pop-up
// filled on every entry with input off, the panel "Bg" scaling in (out-back) while the window fades in over
// 0.3 s, then input on and the box animator "Bg/boxAnim" playing "PackInfo_anim"; no exit animation. The
// back key and the close button "Bg/btnClose" close it, kept in the cache, while it takes input. Main thread.
class BoxOfferWindow : public DialogWindow {
public:
    static constexpr const char* kBoxAnim = "PackInfo_anim";

    BoxOfferWindow();
    void Awake() override;

protected:
    // Fills the window from the opener's offer.
    virtual void Fill() = 0;
    // Closes the window, kept in the cache.
    void CloseKept();

    void OnEnter() override;
    void OnDidEnter() override;

private:
    engine::Handle<engine::Animator> boxAnim_;
};

}  // namespace game
