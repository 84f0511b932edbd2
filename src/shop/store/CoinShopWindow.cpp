/*
 * Finds the shop page's sections, shows the offer and box panels that the fetched data calls for,
 * and scrolls to the section held in the static gotoPage. Awake looks up the parts and starts
 * listening; Start and OnEnable place the scroll at once and send two requests over the message
 * bus, answered in OnHotInfo and OnHalloweenBoxInfo. Each good answer sets its flag, and the
 * handler that finds the other flag set as well starts DelayedJump. That routine waits a frame,
 * measures the sections again and calls JumpTo, which clears gotoPage.
 */
#include "src/shop/store/CoinShopWindow.h"

#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "src/data/cache/DataCache.h"
#include "src/net/HttpNetWork.h"
#include "src/rewards/gifts/offers/SpecialGiftPanel.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Hot-offer panel of an offer's picture frame: 4 the first, 0 the third, any other the second.
size_t HotPanelOf(int frame) { return frame == 4 ? 0 : frame == 0 ? 2 : 1; }

// Box frame shown on the HalloweenBoxPanel card; a box with any other frame goes to
// GeneralBoxPanel.
constexpr int kFestivalFrame = 1;

}  // namespace

// The initializer also registers a hook that puts the choice back to Normal when the game
// singletons are reset.
ShopPageEnum CoinShopWindow::gotoPage = [] {
    GameSingletons::OnReset([] { CoinShopWindow::gotoPage = ShopPageEnum::Normal; });
    return ShopPageEnum::Normal;
}();

void CoinShopWindow::GotoSection(ShopPageEnum page) {
    // Stored before the message goes out, because showing the page reads gotoPage to place the
    // scroll.
    gotoPage = page;
    Bus().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
}

void CoinShopWindow::Awake() {
    engine::GameObject& root = *GetGameObject();
    scroll = engine::Handle<engine::ScrollRect>(TemplatePart<engine::ScrollRect>(root, "scroll"));
    engine::GameObject* content = nullptr;
    if (engine::ScrollRect* s = scroll.Get(); s && s->Content()) content = s->Content()->GetGameObject();
    if (!content) {
        engine::Log::Error("CoinShopWindow: the scroll has no content; the sections cannot be found");
        // The lookups below dereference content, so it must not stay null; the root stands in for
        // it.
        content = &root;
    }
    for (size_t i = 0; i < hotPanels_.size(); ++i) {
        // Names count from 1 and indexes from 0: index 0 is "HotPanel1". Both arrays share the
        // index, one holding the object to show or hide, the other the script that receives the
        // offer.
        const std::string name = "HotPanel" + std::to_string(i + 1);
        hotPanels_[i] = engine::Handle<engine::GameObject>(TemplateChild(*content, name));
        hotPanelScripts_[i] =
            engine::Handle<SpecialGiftPanel>(TemplatePart<SpecialGiftPanel>(*content, name));
    }
    CardsPanel =
        engine::Handle<engine::RectTransform>(TemplatePart<engine::RectTransform>(*content, "CardsPanel"));
    CashPanel =
        engine::Handle<engine::RectTransform>(TemplatePart<engine::RectTransform>(*content, "CashPanel"));
    HalloweenBoxPanel = engine::Handle<engine::RectTransform>(
        TemplatePart<engine::RectTransform>(*content, "HalloweenBoxPanel"));
    GeneralBoxPanel = engine::Handle<engine::GameObject>(TemplateChild(*content, "GeneralBoxPanel"));
    if (engine::GameObject* head = root.FindChild("head"))
        if (auto* button = head->GetComponent<engine::Button>())
            button->OnClick().AddListener([this] { OnClickHead(); });
    Listen(true);
}

void CoinShopWindow::OnDestroy() { Listen(false); }

// Adding and removing use the same table, so a handler entered here is also taken off in
// OnDestroy.
void CoinShopWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (CoinShopWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_SpecialStateChange, &CoinShopWindow::OnSpecialStateChange},
        {MessageDefine::Msg_RequestHotInfoComplete, &CoinShopWindow::OnHotInfo},
        {MessageDefine::Msg_RequestHalloweenBoxInfoComplete, &CoinShopWindow::OnHalloweenBoxInfo},
    };
    Bus().Listen(on, this, table);
}

void CoinShopWindow::Start() {
    GenerateCashPos();
    if (engine::ScrollRect* s = scroll.Get()) s->SetNormalizedPosition({0.5f, PosOf(gotoPage)});
    started = true;
    RequestHotInfo();
    RequestHalloweenBoxInfo();
}

void CoinShopWindow::OnEnable() {
    // The first showing is left to Start, which sets the flag.
    if (!started) return;
    HideHotPanels();
    GenerateCashPos();
    if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(PosOf(gotoPage));
    // Cleared before the requests go out, so an answer that comes back within the call is not
    // wiped, and the jump waits for two answers of this showing.
    specialInfoGot = false;
    halloweenBoxInfoGot = false;
    RequestHotInfo();
    RequestHalloweenBoxInfo();
}

void CoinShopWindow::OnDisable() {
    // The routine stops with the object; the scroll tween would run on.
    jumpTween_.Kill();
}

void CoinShopWindow::RequestHotInfo() {
    // Logged out, nothing is sent and the position set at showing stands.
    if (HttpNetWork::isLogin) Bus().RunListener(MessageDefine::Msg_RequestHotInfo);
}

void CoinShopWindow::RequestHalloweenBoxInfo() {
    if (HttpNetWork::isLogin) Bus().RunListener(MessageDefine::Msg_RequestHalloweenBoxInfo);
}

// Turns each section's anchored y into a normalized scroll position. With a content of 3000 and a
// viewport of 1000, h is 2000: a section at y -500 gives (2000 - 500) / 2000 = 0.75, and one at
// -2500 gives -0.25, clamped to 0, the bottom.
void CoinShopWindow::GenerateCashPos() {
    engine::ScrollRect* s = scroll.Get();
    if (!s) return;
    // A laid-out content is as tall as its shown sections, so the bottom is the last section's end.
    if (engine::RectTransform* content = s->Content()) {
        if (auto* layout = content->GetGameObject()->GetComponent<engine::LayoutGroup>()) {
            content->SetSizeDelta({content->SizeDelta().x, layout->PreferredSize().y});
        }
    }
    const float h = s->ContentSize().y - s->ViewportSize().y;
    // This branch also keeps zero and negative heights out of the division below.
    if (h <= 0) {
        // Everything fits: every section is at the top.
        cashPos = boxPos = hwBoxPos = normalPos;
        return;
    }
    // A section that was not found keeps the position it had, initially 1.
    auto at = [h](const engine::Handle<engine::RectTransform>& section, float& pos) {
        if (engine::RectTransform* r = section.Get())
            pos = engine::Mathf::Clamp01((h + r->AnchoredPosition().y) / h);
    };
    at(CashPanel, cashPos);
    at(CardsPanel, boxPos);
    at(HalloweenBoxPanel, hwBoxPos);
}

float CoinShopWindow::PosOf(ShopPageEnum page) const {
    switch (page) {
        case ShopPageEnum::Cash:
            return cashPos;
        case ShopPageEnum::Coin:
            return coinPos;
        case ShopPageEnum::Box:
            return boxPos;
        case ShopPageEnum::HwBox:
            return hwBoxPos;
        case ShopPageEnum::Normal:
            break;
    }
    return normalPos;
}

void CoinShopWindow::JumpTo() {
    // Kept for ShownSection(), since gotoPage is cleared below.
    shownSection_ = gotoPage;
    engine::Log::Info("CoinShopWindow: jumps to section " + std::to_string(static_cast<int>(gotoPage)));
    if (engine::ScrollRect* s = scroll.Get()) {
        // A tween still running would write the same position as the new one.
        jumpTween_.Kill();
        jumpTween_ = engine::UiTweens::NormalizedPosition(
            *s, {s->HorizontalNormalizedPosition(), PosOf(gotoPage)}, kJumpSeconds);
        jumpTween_.SetEase(engine::Ease::OutSine);
    }
    gotoPage = ShopPageEnum::Normal;
    Lobby::shopSection = ShopPageEnum::Normal;
}

void CoinShopWindow::HideHotPanels() {
    for (const auto& panel : hotPanels_) SetShown(panel, false);
}

// Refreshes the positions only; no jump is started.
void CoinShopWindow::OnSpecialStateChange(const funmsg::Payload&) { GenerateCashPos(); }

void CoinShopWindow::OnHotInfo(const funmsg::Payload& data) {
    const bool* got = PayloadAs<bool>(data);
    // Listening goes on while the page is hidden, so answers can arrive then. They are dropped
    // here, which also ends a chain of retries; OnEnable asks afresh.
    if (!got || !GetGameObject()->ActiveInHierarchy()) return;
    if (!*got) {
        Invoke("RequestHotInfo", kRetrySeconds, [this] { RequestHotInfo(); });
        return;
    }
    specialInfoGot = true;
    // Hidden first, so a panel with no offer in the new list does not stay up.
    HideHotPanels();
    if (const auto& offers = DataCache::Instance().specialDataList) {
        for (const SpecialData& offer : offers->list) {
            // Offers can share a panel: frames 1 and 2 both map to index 1, and the later one in
            // the list replaces the earlier one's data.
            const size_t panel = HotPanelOf(offer.frame);
            // The offer is handed over before the panel is shown, so the script already has it
            // when it becomes active.
            if (SpecialGiftPanel* script = hotPanelScripts_[panel].Get()) script->sData = offer;
            SetShown(hotPanels_[panel], true);
        }
    }
    if (halloweenBoxInfoGot) StartJump();
}

void CoinShopWindow::OnHalloweenBoxInfo(const funmsg::Payload& data) {
    const bool* got = PayloadAs<bool>(data);
    if (!got || !GetGameObject()->ActiveInHierarchy()) return;
    if (!*got) {
        Invoke("RequestHalloweenBoxInfo", kRetrySeconds, [this] { RequestHalloweenBoxInfo(); });
        return;
    }
    halloweenBoxInfoGot = true;
    engine::GameObject* festival =
        HalloweenBoxPanel.Get() ? HalloweenBoxPanel.Get()->GetGameObject() : nullptr;
    engine::GameObject* general = GeneralBoxPanel.Get();
    // Both cards start hidden, so one without a box in the list stays so.
    if (festival) festival->SetActive(false);
    if (general) general->SetActive(false);
    if (const auto& boxes = DataCache::Instance().halloweenBoxList) {
        for (const HalloweenBoxData& box : boxes->list) {
            engine::GameObject* card = box.frame == kFestivalFrame ? festival : general;
            if (card) card->SetActive(box.diff > 0);
        }
    }
    if (specialInfoGot) StartJump();
}

void CoinShopWindow::StartJump() {
    // Replaces a jump still waiting for its frame, so answers close together cause one scroll.
    StopRoutine(jump_);
    jump_ = StartRoutine(DelayedJump());
}

engine::Routine CoinShopWindow::DelayedJump() {
    // The layout places the panels just shown or hidden at the end of this frame.
    co_await engine::NextFrame{};
    // Must precede JumpTo, whose target comes from these positions; the earlier ones predate the
    // panels just switched.
    GenerateCashPos();
    JumpTo();
}

// ---- Career profile.

void CoinShopWindow::OnClickHead() { profile_.Open(); }

void CoinShopWindow::OnClickLogin() { Bus().RunListener(MessageDefine::Msg_ReLogin); }

}  // namespace game
