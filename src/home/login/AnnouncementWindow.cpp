/*
 * Shows the cached server notice in a popup and turns the player's answer into a closing, a bus
 * message or a quit. Awake finds the parts and binds the clicks; Start then calls Init, which
 * reads DataCache and picks the buttons to show. The answers that go on with the login ask
 * UIManager to close the window first and send their message after it.
 */
#include "src/home/login/AnnouncementWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIManager.h"

namespace game {

AnnouncementWindow::AnnouncementWindow() : FadingWindow(kFadeSeconds) { _windowLayer = UIWindowLayer::Pop; }

void AnnouncementWindow::Awake() {
    FadingWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    content = Part<engine::Text>(root, "Panel/content");
    struct Control {
        const char* path;
        // A reference, so the loop below fills the window's own handle and not a copy.
        engine::Handle<engine::GameObject>& object;
        void (AnnouncementWindow::*handler)();
    };
    const Control controls[] = {{"Panel/btnOK", btnOK, &AnnouncementWindow::OnClickOK},
                                {"Panel/btnExit", btnExit, &AnnouncementWindow::OnClickExit},
                                {"Panel/btnOffline", btnOffline, &AnnouncementWindow::OnClickOffline}};
    for (const Control& control : controls) {
        engine::Button* button = Part<engine::Button>(root, control.path);
        // A missing button leaves its handle empty; Init tests each handle, so the other buttons
        // still work.
        if (!button) continue;
        control.object = button->GetGameObject();
        // The handler is copied into the closure, since `controls` ends with Awake while clicks
        // come later.
        button->OnClick().AddListener([this, handler = control.handler] { (this->*handler)(); });
    }
}

void AnnouncementWindow::Start() {
    FadingWindow::Start();
    Init();
}

void AnnouncementWindow::Init() {
    DataCache& cache = DataCache::Instance();
    if (!cache.announcementData) {
        engine::Log::Error("Announcement: opened without a notice from the server; it shows an empty notice");
    }
    const AnnouncementData notice = cache.announcementData.value_or(AnnouncementData{});
    if (engine::Text* text = content.Get()) text->SetText(notice.content);
    // A stop notice leaves the flag as it was, so it does not count as the ordinary notice having
    // been shown.
    if (!notice.stop_server) cache.normalAnnoucementPoped = true;
    if (engine::GameObject* b = btnOK.Get()) b->SetActive(!notice.stop_server);
    if (engine::GameObject* b = btnExit.Get()) b->SetActive(notice.stop_server);
    if (engine::GameObject* b = btnOffline.Get()) b->SetActive(notice.stop_server);
}

void AnnouncementWindow::OnClickOK() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Announcement, true, true);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_AnnouncementClose);
}

void AnnouncementWindow::OnClickExit() { SDKManager::Quit(); }

void AnnouncementWindow::OnClickOffline() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Announcement, true, true);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_LoginContinue);
}

void AnnouncementWindow::OnBack() {
    // Ignores the key while the window takes no touches, for example in a fade.
    if (!Interactable()) return;
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Announcement, true, false);
}

}  // namespace game
