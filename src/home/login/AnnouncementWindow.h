#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/windows/FadingWindow.h"

namespace game {

// The server's notice (window Announcement), showing DataCache::announcementData as it stands on the
// window's first frame: its text, and OK for an ordinary notice (marking it shown for this login) or Exit
// and Offline while the server is stopped. OK and Offline close and destroy it, then send
// "Msg_AnnouncementClose" or "Msg_LoginContinue"; Exit quits the app. The back key, while the controls take
// touches, closes it kept cached and sends nothing, so a reopening within its cache time shows the text and
// buttons of its first showing. Fades over 0.3 s. Template parts: "Panel/content" (text), "Panel/btnOK",
// "Panel/btnExit", "Panel/btnOffline" (buttons).
class AnnouncementWindow : public FadingWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    AnnouncementWindow();

    void Awake() override;
    void Start() override;

    void OnClickOK();
    void OnClickExit();
    void OnClickOffline();

protected:
    void OnBack() override;

private:
    void Init();

    engine::Handle<engine::Text> content;
    engine::Handle<engine::GameObject> btnOK;
    engine::Handle<engine::GameObject> btnExit;
    engine::Handle<engine::GameObject> btnOffline;
};

}  // namespace game
