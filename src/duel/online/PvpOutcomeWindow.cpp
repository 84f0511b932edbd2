/*
 * Supplies the shared pieces from which the outcome windows build their entry. Awake resolves the
 * layout into handles, OnEnter fills in the opponent from the match reply, and derived windows
 * then call ShowPrize, SlideIn and ShowBack in their own order. Each step looks its handle up
 * again and skips a part that is gone. The tweens carry the window as their target.
 */
#include "src/duel/online/PvpOutcomeWindow.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/anim/WaitForTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/data/player/HeadPicture.h"
#include "src/data/tables/ProjectConst.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

using C = OneVsOneGameConfig;

void PvpOutcomeWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    selfBg = engine::Handle<engine::RectTransform>(Part<engine::RectTransform>(root, "selfBg"));
    oppBg = engine::Handle<engine::RectTransform>(Part<engine::RectTransform>(root, "oppBg"));
    backTrans = engine::Handle<engine::RectTransform>(Part<engine::RectTransform>(root, "backTrans"));
    oppName = engine::Handle<engine::Text>(Part<engine::Text>(root, "oppName"));
    oppHead = engine::Handle<engine::Image>(Part<engine::Image>(root, "oppHead"));
    selfCoin = engine::Handle<engine::Text>(Part<engine::Text>(root, "selfCoin"));
    oppCoin = engine::Handle<engine::Text>(Part<engine::Text>(root, "oppCoin"));
    BindButton("backTrans", [this] { OnClickBack(); });
    // Looked up first because a layout may lack this button; the back button is bound without such
    // a test.
    if (root.FindChild("packBtn")) BindButton("packBtn", [this] { OnClickPack(); });
}

void PvpOutcomeWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    // Without a match reply the name is cleared, so no placeholder from the layout stays visible.
    if (engine::Text* name = oppName.Get()) name->SetText(C::resData ? C::resData->data.opp_info.name : "");
    HeadPicture::ShowDownloaded(oppHead.Get(), C::kOppHeadKey, C::player2Tex);
}

void PvpOutcomeWindow::ShowPrize(bool selfWins) {
    // Without a kept entry the fee is 0 and the prize reads "0". The fee is widened before
    // doubling so the product cannot overflow an int; a fee of 500 gives 1000, grouped as the
    // current culture does.
    const int fee = C::curEntry ? C::curEntry->fee : 0;
    const std::string prize =
        engine::NumberFormat::Format("{0:N0}", 2 * static_cast<int64_t>(fee), ProjectConst::GetCurrentCulture());
    if (engine::Text* winner = (selfWins ? selfCoin : oppCoin).Get()) winner->SetText(prize);
    if (engine::Text* other = (selfWins ? oppCoin : selfCoin).Get()) other->SetText("");
}

engine::Routine PvpOutcomeWindow::ShowBack() {
    // The growth starts from whatever scale the button has, so the entry must set it to zero
    // beforehand; otherwise there is nothing to see.
    engine::RectTransform* back = backTrans.Get();
    if (!back) co_return;
    back->GetGameObject()->SetActive(true);
    const engine::TweenHandle grow = engine::Tweens::LocalScale(back->GetTransform(), 1.0f, kBackScaleSeconds)
                                         .SetEase(engine::Ease::OutBack)
                                         .SetTarget(this);
    co_await engine::WaitForTween(grow);
}

engine::TweenHandle PvpOutcomeWindow::SlideIn(const engine::Handle<engine::RectTransform>& front,
                                              const engine::Handle<engine::RectTransform>& other) {
    // Fading needs a CanvasGroup, which is added when the panel has none. Only the slide's handle
    // is returned, but the fade has the same length, so waiting for the slide covers both.
    if (engine::RectTransform* o = other.Get()) {
        engine::CanvasGroup* group = o->GetGameObject()->GetComponent<engine::CanvasGroup>();
        if (!group) group = o->GetGameObject()->AddComponent<engine::CanvasGroup>();
        engine::UiTweens::Fade(*group, 0, kPanelSlideSeconds).SetEase(engine::Ease::Linear).SetTarget(this);
    }
    engine::RectTransform* f = front.Get();
    // A missing front panel yields an empty handle, though the other panel's fade has already
    // begun.
    if (!f) return {};
    f->GetTransform().SetAsLastSibling();
    return engine::UiTweens::AnchorPos(*f, {0, f->AnchoredPosition().y}, kPanelSlideSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this);
}

void PvpOutcomeWindow::OnClickBack() {
    Exit(true, false);
    Lobby::Open(UIWindowName::Home);
}

void PvpOutcomeWindow::OnClickPack() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::QuickOpen);
}

}  // namespace game
