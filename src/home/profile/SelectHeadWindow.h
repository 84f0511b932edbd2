#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/home/profile/ProfileSlide.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// The avatar window (window SelectHead), opened from the own profile: the head grid and the frame grid behind
// one tab switch (on: heads, titled "Avatar"; off: frames, titled "Frame"); it opens on the heads. The cells
// do the choosing. It slides in and out as the profile does; its close button and the back key (while it
// takes input) close it, kept cached, and so does the first shop hand-off ("Msg_HomeShowPage" with Shop) of
// a showing. Main thread.
//
// Layout parts under "Bg": "title" (text), "Tabs/headToogle" (toggle), "HeadPanel", "FramePanel",
// "btnClose".
class SelectHeadWindow : public ProfileSlideWindow {
public:
    void Awake() override;
    void Start() override;

    void OnHeadToggleChange(bool b);
    void OnClickClose();

protected:
    void Listen(bool on) override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void ShowHeadPanel();
    void ShowFramePanel();
    void OnShowShop(const funmsg::Payload& data);

    engine::Handle<engine::GameObject> HeadPanel;
    engine::Handle<engine::GameObject> FramePanel;
    engine::Handle<engine::Toggle> headToogle;
    engine::Handle<engine::Text> title;
    bool gotoShop = false;
};

}  // namespace game
