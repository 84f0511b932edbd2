/*
 * Runs a three-tab shop window over one shared state in DataCache. A toggle leads to TabChanged,
 * which shows the page, lets InitPage hand it its part of the state, and then has ToggleChanged
 * refresh labels, title, dots and analytics. Each frame Update lets the clock count down that same
 * state; when the clock asks for it, RequestState fetches a new one, and OnSuccess stores it and
 * draws the current tab again. OnEnter has to run first, since Update does nothing until then.
 * Tabs are numbered 1 to 3, while the arrays start at 0.
 */
#include "src/rewards/mystery/MysteryShopWindow.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/replies/SyncReply.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/rewards/mystery/MysteryShopBoxWindow.h"
#include "src/rewards/mystery/MysteryShopCardWindow.h"
#include "src/rewards/mystery/MysteryShopRewardWindow.h"
#include "src/rewards/mystery/MysteryShopTips.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

namespace {

// These names build the part paths: "box" gives "Tabs/boxToggle", "Tabs/boxToggle/boxOnTxt" and
// "boxPage". Their order must match kTabEvents, the handlers in Awake and the tab numbers.
constexpr const char* kTabNames[3] = {"box", "card", "reward"};
// The design event of a tab becoming current; the boxes tab sends none.
constexpr const char* kTabEvents[3] = {nullptr, "click_discount_store", "click_career_bonus"};

// Both Chinese variants share one set of title pictures; every other language uses the second set.
bool ChineseTitles() {
    const std::string& language = engine::LocalizationTable::Instance().CurrentLanguage();
    return language == "Chinese" || language == "Chinese (Traditional)";
}

}  // namespace

void MysteryShopWindow::Awake() {
    HomeStandInWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    title_ = TemplatePartHandle<engine::Image>(root, "title");
    auto* group = TemplatePart<engine::ToggleGroup>(root, "Tabs");
    using Handler = void (MysteryShopWindow::*)(bool);
    constexpr Handler handlers[3] = {&MysteryShopWindow::OnChangedMysteryToggle,
                                     &MysteryShopWindow::OnChangedCardToggle,
                                     &MysteryShopWindow::OnChangedRewardToggle};
    for (size_t k = 0; k < tabs_.size(); ++k) {
        const std::string name = kTabNames[k];
        const std::string toggle = "Tabs/" + name + "Toggle";
        Tab& tab = tabs_[k];
        tab.toggle = TemplatePartHandle<engine::Toggle>(root, toggle);
        tab.onTxt = TemplateChildHandle(root, toggle + "/" + name + "OnTxt");
        tab.offTxt = TemplateChildHandle(root, toggle + "/" + name + "OffTxt");
        tab.dot = TemplateChildHandle(root, toggle + "/dot");
        tab.dotTxt = TemplatePartHandle<engine::Text>(root, toggle + "/dot/dotTxt");
        tab.page = TemplateChildHandle(root, name + "Page");
        if (engine::Toggle* t = tab.toggle.Get()) {
            if (group) t->SetGroup(group);
            // The handler is copied into the listener because the array is local to Awake while
            // the listener stays on.
            t->OnValueChanged().AddListener([this, h = handlers[k]](bool on) { (this->*h)(on); });
        }
    }
    // A page without its component leaves the handle empty; InitPage tests for that and draws
    // nothing.
    if (engine::GameObject* page = tabs_[0].page.Get()) boxTab_ = page->GetComponent<MysteryShopBoxWindow>();
    if (engine::GameObject* page = tabs_[1].page.Get()) cardTab_ = page->GetComponent<MysteryShopCardWindow>();
    if (engine::GameObject* page = tabs_[2].page.Get())
        rewardTab_ = page->GetComponent<MysteryShopRewardWindow>();
    // This can fire before any tab has been chosen, which is why DrawTitle checks the range of
    // _index.
    languageListener_ = engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { DrawTitle(); });
}

void MysteryShopWindow::OnDestroy() {
    if (languageListener_ != 0)
        engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    languageListener_ = 0;
    HomeStandInWindow::OnDestroy();
}

void MysteryShopWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (MysteryShopWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_MysteryDotRefresh, &MysteryShopWindow::OnDotRefresh},
        {MessageDefine::Msg_HomeShowPage, &MysteryShopWindow::OnShowShop},
    };
    // Asking twice for the same state does nothing, so a handler is not registered a second time.
    if (listening_ == on) return;
    listening_ = on;
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void MysteryShopWindow::OnEnter() {
    HomeStandInWindow::OnEnter();
    // Cleared for each showing, since OnShowShop acts once and then ignores further messages.
    gotoShop = false;
    clock_.Enter();
    // Set without notifying, because the handlers would otherwise run here and again through the
    // explicit call below, and would send the other tabs' analytics events.
    if (engine::Toggle* t = tabs_[0].toggle.Get()) t->SetIsOnWithoutNotify(true);
    // Starts at 1: the first tab's page is dealt with by OnChangedMysteryToggle below.
    for (size_t k = 1; k < tabs_.size(); ++k) {
        if (engine::Toggle* t = tabs_[k].toggle.Get()) t->SetIsOnWithoutNotify(false);
        SetShown(tabs_[k].page, false);
    }
    inited_ = true;
    DrawCareerToggle();
    OnChangedMysteryToggle(true);
    CheckDot();
}

void MysteryShopWindow::OnChangedMysteryToggle(bool on) { TabChanged(1, on); }
void MysteryShopWindow::OnChangedCardToggle(bool on) { TabChanged(2, on); }
void MysteryShopWindow::OnChangedRewardToggle(bool on) { TabChanged(3, on); }

// Logged out, a tab switched on asks for a login and shows no page; the switch and its labels, title, dot
// and analytics still follow the tab, as for any switch.
void MysteryShopWindow::TabChanged(int n, bool on) {
    // `n` must be 1 to 3; it is used as an index here without a check.
    Tab& tab = tabs_[static_cast<size_t>(n - 1)];
    if (!on) {
        SetShown(tab.page, false);
    } else if (!HttpNetWork::isLogin) {
        Tips::NeedLogin();
    } else {
        SetShown(tab.page, true);
        InitPage(n);
    }
    ToggleChanged(n, on);
}

void MysteryShopWindow::InitPage(int n) {
    std::optional<MysteryInfoNetData>& info = DataCache::Instance().mysteryInfo;
    // The page has already been shown by TabChanged at this point, so without a state it comes up
    // with whatever it held before.
    if (!info) {
        engine::Log::Error("MysteryShop: no shop state to show; the page stays empty");
        return;
    }
    if (n == 1) {
        if (MysteryShopBoxWindow* boxes = boxTab_.Get()) boxes->Init(info->boxesList.items);
    } else if (n == 2) {
        if (MysteryShopCardWindow* cards = cardTab_.Get()) cards->Init(info->cardsList);
    } else if (n == 3) {
        // The tabs receive references into the cached state, not copies; the bonus tab sorts those
        // very rows.
        if (MysteryShopRewardWindow* bonus = rewardTab_.Get()) bonus->Init(info->bonusList);
    }
}

void MysteryShopWindow::ToggleChanged(int n, bool on) {
    // Must be set before DrawTitle, which picks the picture by it.
    _index = n;
    DrawLabels(n, on);
    DrawTitle();
    // The cache's dots are changed first so that CheckDot draws the counts as they stand
    // afterwards.
    DataCache::Instance().ChangeDot(n);
    CheckDot();
    // A null entry, as for the boxes tab, sends nothing.
    if (const char* event = kTabEvents[n - 1]) Statistics::GA_DesignEvent(event);
}

// For n = 2 switched on, tab 2 shows its "OffTxt" part and the other two show their "OnTxt" parts.
// Switched off, tab 2 shows neither.
void MysteryShopWindow::DrawLabels(int n, bool on) {
    for (size_t k = 0; k < tabs_.size(); ++k) {
        const bool current = static_cast<int>(k) + 1 == n;
        SetShown(tabs_[k].onTxt, !current);
        SetShown(tabs_[k].offTxt, current && on);
    }
}

void MysteryShopWindow::DrawTitle() {
    engine::Image* image = title_.Get();
    if (!image || _index < 1 || _index > 3) return;
    const auto& sprites = ChineseTitles() ? spritesCN : spritesElse;
    image->SetSprite(sprites[static_cast<size_t>(_index - 1)]);
}

// The career bonus tab is offered while one of its rows is not claimed yet.
void MysteryShopWindow::DrawCareerToggle() {
    const std::optional<MysteryInfoNetData>& info = DataCache::Instance().mysteryInfo;
    // With no state or no rows this is false and the toggle is hidden. Statuses 2, 2, 0 keep it;
    // 2, 2, 2 hide it.
    const bool open = info && std::any_of(info->bonusList.items.begin(), info->bonusList.items.end(),
                                          [](const MysteryRewardItem& row) { return row.status != 2; });
    if (engine::Toggle* t = tabs_[2].toggle.Get()) t->GetGameObject()->SetActive(open);
}

void MysteryShopWindow::CheckDot() {
    DataCache& cache = DataCache::Instance();
    // Without a state nothing is recounted and the counts already in the cache are drawn.
    if (cache.mysteryInfo) cache.CheckDot();
    const int counts[3] = {cache.boxDot, cache.cardDot, cache.rewardDot};
    for (size_t k = 0; k < tabs_.size(); ++k) {
        SetShown(tabs_[k].dot, counts[k] > 0);
        SetPartText(tabs_[k].dotTxt, std::to_string(counts[k]));
    }
}

void MysteryShopWindow::OnDotRefresh(const funmsg::Payload&) { CheckDot(); }

void MysteryShopWindow::OnShowShop(const funmsg::Payload& payload) {
    const HomePageEnum* page = PayloadAs<HomePageEnum>(payload);
    if (!page || *page != HomePageEnum::Shop || gotoShop) return;
    // Set before the window closes and the lobby opens, so the same message arriving again during
    // those calls is ignored.
    gotoShop = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::MysteryShop, false, true);
    // Any section other than cash falls back to coins. It is chosen before the shop page is shown.
    Lobby::shopSection =
        CoinShopWindow::gotoPage == ShopPageEnum::Cash ? ShopPageEnum::Cash : ShopPageEnum::Coin;
    Lobby::ShowWithTop(HomePageEnum::Shop);
}

// ---- The timers and the state request.

void MysteryShopWindow::Update() {
    HomeStandInWindow::Update();
    DataCache& cache = DataCache::Instance();
    // Without a state the clock stands still, so no automatic request is made either.
    if (!inited_ || !cache.mysteryInfo) return;
    // Frame counts down the cooldowns inside the cached state itself, so the tabs read the same
    // running values.
    if (clock_.Frame(*cache.mysteryInfo, engine::Time::DeltaTime(), TimeManager::GetCurrentTimeUnix()))
        RequestState();
}

void MysteryShopWindow::OnApplicationPause(bool paused) {
    // Pausing at 1000 and resuming at 1090 leaves 90 seconds for the next frame to take off, so a
    // card row at 300 drops to 210.
    if (paused)
        clock_.Pause(TimeManager::GetCurrentTimeUnix());
    else
        clock_.Resume(TimeManager::GetCurrentTimeUnix());
}

void MysteryShopWindow::OnApplicationFocus(bool focused) {
    // Losing focus alone starts no pause. Gaining it after a resume finds the pause already taken
    // and changes nothing.
    if (focused) clock_.Resume(TimeManager::GetCurrentTimeUnix());
}

void MysteryShopWindow::RequestState() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->RequestMysteryInfo(NetCallback::Bind(this, &MysteryShopWindow::OnSuccess));
}

// Receives failures as well as good answers, despite its name.
void MysteryShopWindow::OnSuccess(const NetResponse& data) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Waiting, true, false);
    // Noted as not ok up front, so each early return below leaves the automatic request off until
    // the next OnEnter or a good answer. A retry from the dialog calls RequestState directly and
    // so is not held back by the clock.
    clock_.Answered(TimeManager::GetCurrentTimeUnix(), false);
    if (data.IsError) {
        if (HttpNetWork::isConnect) {
            // The handle guards against the window being destroyed while the dialog is open.
            MysteryOfferRetry(data.Error, [self = engine::Handle<MysteryShopWindow>(this)] {
                if (MysteryShopWindow* window = self.Get()) window->RequestState();
            });
        } else {
            Tips::LostConnection(false);
        }
        return;
    }
    std::optional<SyncReply<MysteryInfoNetData>> reply =
        SyncReply<MysteryInfoNetData>::Read(data.Data, JsonMapper::Mode::Plain);
    // Here and in the next check the old state stays in place; it is replaced only by data that
    // was read in full.
    if (!reply || reply->code != "200") {
        Tips::Single(data.Error, "Continue", nullptr, false);
        return;
    }
    if (!reply->data) {
        engine::Log::Error("mystery-shop: unreadable state: " + reply->error);
        Tips::Single(data.Error, "Continue", nullptr, false);
        return;
    }
    // Lets the clock ask again on its own. If the new card row is still 0 or below, an answer at
    // 1000 allows the next request at 1005 at the earliest.
    clock_.Answered(TimeManager::GetCurrentTimeUnix(), true);
    // Pointers and references into the previous state end here, so the steps below must follow the
    // assignment.
    DataCache::Instance().mysteryInfo = std::move(*reply->data);
    DrawCareerToggle();
    // Draws just the current tab from the new state; the others pick it up when they are next
    // switched on.
    TabChanged(_index, true);
    CheckDot();
}

}  // namespace game
