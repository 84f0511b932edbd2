/*
 * Keeps the loading screen up until enough time has been counted and the load-over message has
 * arrived, in either order. The message handler and the timer only set flags; Update checks both
 * each frame and is the one place that asks for the close. Messages sent after entering and after
 * exiting let listeners follow its progress.
 */
#include "src/shell/dialogs/LoadingWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/CanvasGroup.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void LoadingWindow::Awake() {
    BaseWindow::Awake();
    logoNormal_ = GetGameObject()->FindChild("logoNormal");
    logoChina_ = GetGameObject()->FindChild("logoChina");
    if (!logoNormal_ || !logoChina_) {
        engine::Log::Error("UI: " + GetGameObject()->Name() +
                           " lacks logoNormal or logoChina; check its template");
    }
}

void LoadingWindow::Start() {
    BaseWindow::Start();
    const std::string& language = engine::LocalizationTable::Instance().CurrentLanguage();
    // The names are compared exactly; any other language gets logoNormal.
    const bool chinese = language == "Chinese" || language == "Chinese (Traditional)";
    if (auto* logo = logoChina_.Get()) logo->SetActive(chinese);
    if (auto* logo = logoNormal_.Get()) logo->SetActive(!chinese);
}

void LoadingWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (LoadingWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_SingleGameLoadOver, &LoadingWindow::OnSingleGameLoadOver},
    };
    Bus().Listen(on, this, table);
}

void LoadingWindow::OnSingleGameLoadOver(const funmsg::Payload&) { loadOver_ = true; }

void LoadingWindow::OnEnter() { SetInteractable(false); }

void LoadingWindow::OnDidEnter() {
    SetInteractable(true);
    // Counting starts here, so the enter animation is not part of the minimum time. Listeners run
    // inside the send below; one that reports load-over at once only sets the flag, and the close
    // still waits for Update.
    startCount_ = true;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_LoadingUIDidEnter);
}

void LoadingWindow::OnResume() { SetInteractable(true); }

void LoadingWindow::OnExit() { SetInteractable(false); }

void LoadingWindow::Update() {
    if (startCount_ && !timeEnough_) {
        counter_ += engine::Time::DeltaTime();
        // With the default of 3 and frames of 0.5 s, the sixth counted frame reaches the limit.
        if (counter_ >= minLoadingTime) {
            timeEnough_ = true;
            startCount_ = false;
        }
    }
    if (timeEnough_ && loadOver_) {
        // Cleared before closing, so the frames during the exit animation do not ask for the close
        // again. timeEnough_ stays set.
        loadOver_ = false;
        if (UIManager* manager = UIManager::Instance()) manager->Close(UIWindowName::Loading, true, true);
    }
}

void LoadingWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_LoadingUIExitOver);
}

}  // namespace game
