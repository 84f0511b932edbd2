/*
 * Carries the steps of a box opening that do not depend on the number of boxes: binding, music,
 * closing and making the card objects. Awake leaves the tap areas off, and the derived window
 * turns them on through WaitForTap once its box is ready. The derived window fills currentData_
 * before ShowPanel and AddSummaryCard, since both read it. pending_ holds the timed step under
 * way, so that a tap can cut it short.
 */
#include "src/rewards/boxes/opening/BoxRevealWindow.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "src/rewards/boxes/opening/OpenBoxCard.h"
#include "src/rewards/boxes/opening/OpenBoxPanel.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

void Music(const char* path) {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_LobbyBGM, MicData{path, true});
}

}  // namespace

BoxRevealWindow::BoxRevealWindow(BoxLevel first, const char* who)
    : FadeInOutWindow(kFadeSeconds), box(first), who_(who) {
    // The operation bound below calls the virtual EnterEvent, so the clip's event reaches a
    // derived override, such as the batch window's, which sets its box count first.
    _windowLayer = UIWindowLayer::Pop;
    BindOperation("EnterEvent", [this](const std::string&) { EnterEvent(); });
}

void BoxRevealWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    if (auto* clips = root.GetComponent<engine::Animator>()) {
        animator = clips;
        AnimType = UIWindowAnimationType::Animator;
    }
    parts_.Bind(root);
    BindButton("bgTrigger", [this] { OnClickBox(); });
    BindButton("shadow", [this] { OnClickBox(); });
    BindButton("Ok", [this] { OnClickOK(); });
    OpenBoxParts::SetTouches(root, false);
}

void BoxRevealWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (BoxRevealWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_HomeShowPage, &BoxRevealWindow::OnHomeShowPage},
    };
    Bus().Listen(on, this, table);
}

void BoxRevealWindow::OnHomeShowPage(const funmsg::Payload&) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), false, true);
}

void BoxRevealWindow::OnClickOK() {
    // Input goes off before the close starts, so a second tap during the fade cannot ask for
    // another close.
    SetInteractable(false);
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, true);
}

void BoxRevealWindow::EnterEvent() {
    SetShown(parts_.openTxt, true);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT,
                                            MicData{OpenBoxLooks::LandingSound(box), false});
}

void BoxRevealWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    Music("cardpack_ui");
}

void BoxRevealWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    Music("lobby_bgm");
}

void BoxRevealWindow::WaitForTap() {
    SetInteractable(true);
    if (engine::Animator* anim = parts_.boxAnim.Get()) anim->Play("BoxWaitingJump", 0, 0);
    OpenBoxParts::SetTouches(*GetGameObject(), true);
}

void BoxRevealWindow::PlaySound(const engine::Handle<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.Get(); s && SoundManager::EffectsOn()) s->Play();
}

// Clearing the handle makes a repeated call harmless: the next one finds nothing valid to stop.
void BoxRevealWindow::CancelPending() {
    if (pending_.Valid()) StopRoutine(pending_);
    pending_ = {};
}

engine::GameObject* BoxRevealWindow::Make(const char* path, engine::GameObject* parent) const {
    return ResourcesManager::InstantiateSync(path, parent, who_);
}

// The order matters: the data is set first, `prepare` adds start values to it, and only then is
// the panel activated, so it never becomes active without them. When the template does not load,
// `prepare` does not run and the panel made current earlier stays current.
engine::GameObject* BoxRevealWindow::ShowPanel(const std::function<void(engine::GameObject&)>& prepare) {
    engine::GameObject* panel = Make(OpenBoxLooks::PanelFor(currentData_.id), parts_.showRoot.Get());
    if (!panel) return nullptr;
    if (auto* big = panel->GetComponent<OpenBoxPanel>()) big->data = currentData_;
    if (prepare) prepare(*panel);
    panel->SetActive(true);
    currentShowObj_ = panel;
    return panel;
}

engine::GameObject* BoxRevealWindow::AddSummaryCard() {
    engine::GameObject* card = Make(OpenBoxLooks::CardFor(currentData_.id), parts_.cardRoot.Get());
    if (!card) return nullptr;
    if (auto* small = card->GetComponent<OpenBoxCard>()) small->data = currentData_;
    card->SetActive(false);
    // The slot is made only after its card has loaded, so a card that failed leaves no empty place
    // in the summary.
    if (engine::GameObject* pos = Make(OpenBoxLooks::kCardPos, parts_.cardRoot.Get()))
        posTemp_.emplace_back(pos);
    return card;
}

}  // namespace game
