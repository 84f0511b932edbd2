/*
 * Runs the arena choice from the window's entrance to the hand-off to matchmaking. The list in
 * entryData is either set before the window enters or fetched by RequestEntryInfo, and both ways
 * end in the carousel's Init. Cells report taps over the message bus; OnClickEntryCell looks the
 * id up in that same list and stores the record in OneVsOneGameConfig before it opens a window.
 * The enter flag, cleared on enter and on resume, drops further taps once matchmaking opens, while
 * tryTime carries the resend count from one reply to the next.
 */
#include "src/duel/arena/SelectEntryWindow.h"

#include <string>
#include <utility>

#include "engine/anim/Tweens.h"
#include "engine/anim/WaitForTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/data/player/UserData.h"
#include "src/duel/arena/EntryView.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void SelectEntryWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& self = *GetGameObject();
    view = engine::Handle<EntryView>(Part<EntryView>(self, "view"));
    BtnBack = engine::Handle<engine::GameObject>(TemplateChild(self, "BtnBack"));
    BindButton("BtnBack", [this] { OnClickBack(); });
}

engine::RectTransform* SelectEntryWindow::Back() const {
    engine::GameObject* back = BtnBack.Get();
    return back ? back->GetComponent<engine::RectTransform>() : nullptr;
}

void SelectEntryWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (SelectEntryWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ClickEntryCell, &SelectEntryWindow::OnClickEntryCell},
    };
    Bus().Listen(on, this, table);
}

void SelectEntryWindow::OnEnter() {
    GatedWindow::OnEnter();
    enter = false;
}

// The slide is started but not awaited, so it overlaps the fade: the button moves from about 0.2 s
// to 0.5 s, the window fades in from about 0.24 s to 0.64 s.
engine::Routine SelectEntryWindow::EnterAnimatoion() {
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(0);
    engine::RectTransform* back = Back();
    if (back) {
        const engine::Vector2 at = back->AnchoredPosition();
        back->SetAnchoredPosition({kBackOffset, at.y});
    }
    co_await engine::WaitSeconds{kBackDelay};
    // Looked up again because the button may have gone during the wait; the pointer from before
    // the co_await must not be reused.
    if ((back = Back())) {
        engine::UiTweens::AnchorPos(*back, {0, back->AnchoredPosition().y}, kBackSlideSeconds)
            .SetEase(engine::Ease::OutSine)
            .SetTarget(this);
    }
    co_await engine::WaitSeconds{kFadeDelay};
    co_await FadeWindow(1, kFadeSeconds, 0.0f);
}

void SelectEntryWindow::OnDidEnter() {
    GatedWindow::OnDidEnter();
    if (EntryView* carousel = view.Get(); carousel && entryData) carousel->Init(*entryData);
}

void SelectEntryWindow::OnResume() {
    GatedWindow::OnResume();
    enter = false;
}

engine::Routine SelectEntryWindow::ExitAnimatoion() {
    if (engine::RectTransform* back = Back()) {
        const engine::TweenHandle slide =
            engine::UiTweens::AnchorPos(*back, {kBackOffset, back->AnchoredPosition().y}, kBackSlideSeconds)
                .SetEase(engine::Ease::Linear)
                .SetTarget(this);
        // Unlike on entry, the slide is awaited, so leaving takes about 0.3 + 0.04 + 0.4 = 0.74 s.
        co_await engine::WaitForTween(slide);
    }
    co_await engine::WaitSeconds{kFadeDelay};
    co_await FadeWindow(0, kFadeSeconds);
}

void SelectEntryWindow::OnBack() {
    if (Interactable()) OnClickBack();
}

void SelectEntryWindow::OnClickBack() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // No window name: the manager holds no row to close it by.
    Exit(true, false);
    ui->Show(UIWindowName::Home, true,
             [](BaseWindow* w) {
                 Lobby::SetPage(w, HomePageEnum::Match);
             });
}

void SelectEntryWindow::OnClickEntryCell(const funmsg::Payload& data) {
    const int* id = PayloadAs<int>(data);
    if (!id || enter || !entryData) return;
    // Ids count from 1 and stand for a position in the list: id 3 reads data[2]. Testing for less
    // than 1 first keeps a negative id from turning into a huge size_t.
    if (*id < 1 || static_cast<size_t>(*id) > entryData->data.size()) {
        engine::Log::Error("SelectEntryWindow: a tap on arena " + std::to_string(*id) + ", which the list of " +
                           std::to_string(entryData->data.size()) + " lacks");
        return;
    }
    std::shared_ptr<EntryData> entry = entryData->data[static_cast<size_t>(*id - 1)];
    OneVsOneGameConfig::pvpEntry = *id;
    OneVsOneGameConfig::curEntry = entry;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Without the fee the coin prompt opens, as on the home screen's chooser.
    if (UserData::GetInstance().GetCoin() < entry->fee) {
        ui->Show(UIWindowName::GotoCoinShop);
        return;
    }
    // Set only on the paid path, so after the coin prompt the window still accepts a tap.
    enter = true;
    SetInteractable(false);
    ui->Show(UIWindowName::Match);
}

void SelectEntryWindow::RequestEntryInfo() {
    ShowWaiting();
    SendEntryInfo();
}

// Kept apart from RequestEntryInfo so that a resend does not call ShowWaiting a second time.
void SelectEntryWindow::SendEntryInfo() {
    HttpNetWork::GetInstance()->EntryInfo(NetCallback::Bind(this, &SelectEntryWindow::OnEntryInfo));
}

void SelectEntryWindow::OnEntryInfo(const NetResponse& response) {
    if (response.IsError) {
        if (!HttpNetWork::isConnect) {
            tryTime = 0;
            CloseWaiting();
            Tips::LostConnection();
            return;
        }
        // With kResends at 2, failures one and two send again and the third opens the dialog,
        // three requests in all. Every way out resets tryTime, so the next request starts with its
        // full count.
        if (tryTime < kResends) {
            ++tryTime;
            SendEntryInfo();
            return;
        }
        tryTime = 0;
        CloseWaiting();
        // The dialog may outlast the window, so its callbacks hold a handle and check it instead
        // of capturing this.
        engine::Handle<SelectEntryWindow> self(this);
        Tips::Double(
            response.Error, "Retry", "Cancel",
            [self] {
                if (SelectEntryWindow* w = self.Get()) w->RequestEntryInfo();
            },
            [self] {
                if (SelectEntryWindow* w = self.Get()) w->OnClickBack();
            });
        return;
    }
    tryTime = 0;
    CloseWaiting();
    std::optional<EntryCondom> list = EntryCondom::Read(response, "SelectEntryWindow");
    if (!list) {
        engine::Handle<SelectEntryWindow> self(this);
        Tips::Single(response.Error, "Continue", [self] {
            if (SelectEntryWindow* w = self.Get()) w->OnClickBack();
        });
        return;
    }
    // Stored before the carousel is filled, so the ids its cells report are looked up in the list
    // they show.
    entryData = std::move(*list);
    if (EntryView* carousel = view.Get()) carousel->Init(*entryData);
}

}  // namespace game
