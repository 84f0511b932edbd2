/*
 * Switches one window between two panels and closes it on request. Awake resolves the parts and
 * groups the tab toggles; Start then attaches the head toggle's listener and puts the window in
 * its first state. From there the toggle's value alone picks the panel, through
 * OnHeadToggleChange. The close button, the back key and the shop message all end in the same
 * UIManager close call, and gotoShop keeps a repeated shop message from issuing it twice in one
 * showing.
 */
#include "src/home/profile/SelectHeadWindow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void SelectHeadWindow::Awake() {
    ProfileSlideWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    HeadPanel = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/HeadPanel"));
    FramePanel = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/FramePanel"));
    headToogle = engine::Handle<engine::Toggle>(Part<engine::Toggle>(root, "Bg/Tabs/headToogle"));
    title = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/title"));
    if (engine::GameObject* tabs = root.FindChild("Bg/Tabs")) {
        auto* group = tabs->GetComponent<engine::ToggleGroup>();
        // The group is tested in the loop condition, so a tab bar without one leaves its toggles
        // ungrouped; children that carry no toggle are skipped.
        for (size_t i = 0; i < tabs->ChildCount() && group; ++i) {
            if (auto* toggle = tabs->Child(i)->GetComponent<engine::Toggle>()) toggle->SetGroup(group);
        }
    }
    BindButton("Bg/btnClose", [this] { OnClickClose(); });
}

void SelectHeadWindow::Start() {
    BaseWindow::Start();
    if (engine::Toggle* toggle = headToogle.Get())
        toggle->OnValueChanged().AddListener([this](bool b) { OnHeadToggleChange(b); });
    // Called directly because the listener reports changes only: panels and title must agree with
    // the heads tab before any tap.
    ShowHeadPanel();
}

void SelectHeadWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (SelectHeadWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_HomeShowPage, &SelectHeadWindow::OnShowShop},
    };
    Bus().Listen(on, this, table);
}

void SelectHeadWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    // Rearmed once the exit is over, so that the shop message can close the window again at its
    // next showing; a cached instance keeps its fields.
    gotoShop = false;
}

void SelectHeadWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void SelectHeadWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void SelectHeadWindow::OnHeadToggleChange(bool b) {
    if (b) {
        ShowHeadPanel();
    } else {
        ShowFramePanel();
    }
}

void SelectHeadWindow::ShowHeadPanel() {
    if (engine::GameObject* panel = HeadPanel.Get()) panel->SetActive(true);
    if (engine::GameObject* panel = FramePanel.Get()) panel->SetActive(false);
    if (engine::Text* text = title.Get()) text->SetText(Tips::Term("Avatar"));
}

void SelectHeadWindow::ShowFramePanel() {
    if (engine::GameObject* panel = HeadPanel.Get()) panel->SetActive(false);
    if (engine::GameObject* panel = FramePanel.Get()) panel->SetActive(true);
    if (engine::Text* text = title.Get()) text->SetText(Tips::Term("Frame"));
}

// The shop's section is the opener's choice; this window only makes way, once per showing.
void SelectHeadWindow::OnShowShop(const funmsg::Payload& data) {
    const HomePageEnum* page = PayloadAs<HomePageEnum>(data);
    if (!page || *page != HomePageEnum::Shop || gotoShop) return;
    gotoShop = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

}  // namespace game
