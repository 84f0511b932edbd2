/*
 * Runs the credits from fade-in to the return of the lobby music. EnterAnimatoion parks the column
 * half a screen down and fades the window in, OnDidEnter starts the scroll through Move, and the
 * scroll's completion calls Close. A tap and the back key reach the same Close early. OnExit then
 * stops the scroll, and OnDidExit asks for the lobby clip, whichever way the window was closed.
 */
#include "src/home/settings/CreditsWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

void PlayLobbyMusic(const char* clip) {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_LobbyBGM, MicData{clip, true});
}

}  // namespace

void CreditsWindow::Awake() {
    BaseWindow::Awake();
    root = engine::Handle<engine::RectTransform>(Part<engine::RectTransform>(*GetGameObject(), "root"));
    trigger = engine::Handle<engine::EventTrigger>(GetGameObject()->GetComponent<engine::EventTrigger>());
    if (engine::EventTrigger* tap = trigger.Get()) {
        tap->OnTap().AddListener([this](const engine::PointerEventData&) { OnClick(); });
    } else {
        engine::Log::Error("Credits: the window has no tap trigger; only the back key ends it");
    }
}

// The credits music plays when lobby music is on; the sound manager decides.
void CreditsWindow::Start() {
    BaseWindow::Start();
    PlayLobbyMusic("credits");
}

engine::Routine CreditsWindow::EnterAnimatoion() {
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(0);
    // Set at each entrance, since an earlier scroll leaves the column where it stopped.
    if (engine::RectTransform* column = root.Get())
        column->SetAnchoredPosition({0, -static_cast<float>(engine::Screen::Height()) / 2});
    co_await FadeWindow(1, kFadeSeconds);
}

void CreditsWindow::OnDidEnter() {
    FadeInOutWindow::OnDidEnter();
    Move();
}

void CreditsWindow::Move() {
    engine::RectTransform* column = root.Get();
    if (!column) return;
    // For a screen 1920 high the column goes from -960 to 960 + 3434 = 4394, which is 5354 units
    // in 30 s, about 178 per second.
    const float end = static_cast<float>(engine::Screen::Height()) / 2 + kColumnHeight;
    scroll_ = engine::UiTweens::AnchorPos(*column, {column->AnchoredPosition().x, end}, kScrollSeconds)
                  .SetEase(engine::Ease::Linear)
                  .SetTarget(this)
                  .OnComplete([this] { Close(); });
}

void CreditsWindow::OnExit() {
    FadeInOutWindow::OnExit();
    // A scroll left running after an early close would complete later and call Close a second
    // time.
    scroll_.Kill();
}

void CreditsWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    PlayLobbyMusic("lobby_bgm");
}

void CreditsWindow::OnClick() {
    // Further taps during the exit must not call Close again.
    if (engine::EventTrigger* tap = trigger.Get()) tap->OnTap().RemoveAllListeners();
    Close();
}

void CreditsWindow::OnBack() { Close(); }

void CreditsWindow::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

}  // namespace game
