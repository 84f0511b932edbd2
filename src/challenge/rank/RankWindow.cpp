/*
 * Runs the rankings page: three toggles choose between three pages, with the countdown, the dots
 * and the tab locks drawn around them. A toggle change goes to its handler, which clears the dot
 * of a ranking tab, and on to ChangeTab, which shows or hides the page. Init only raises a flag;
 * Update acts on it once Start has recorded the resting positions that MoveLayout counts from. The
 * locks are static and the dot counts live in DataCache, so both exist apart from this component.
 */
#include "src/challenge/rank/RankWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "src/challenge/rank/RankList.h"
#include "src/challenge/rank/RankNationalPage.h"
#include "src/challenge/rank/RankPage.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/BackgroundDownload.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

// The constant exists for its side effect: its initializer registers a callback at program start
// that opens both locks again on a reset.
[[maybe_unused]] const bool kLocksReset = [] {
    GameSingletons::OnReset([] {
        RankWindow::isNationalLock = false;
        RankWindow::isGlobleLock = false;
    });
    return true;
}();

// Captions hang under the toggle but pages under the list area: "nationalToggle" leads to
// "nationalToggle/onTxt", "nationalPanel" to "rankGO/nationalPanel".
void RankWindow::BindTab(Tab& tab, const char* toggle, const char* page) {
    engine::GameObject& root = *GetGameObject();
    const std::string path(toggle);
    tab.toggle = TemplatePart<engine::Toggle>(root, path);
    tab.onTxt = TemplateChild(root, path + "/onTxt");
    tab.offTxt = TemplateChild(root, path + "/offTxt");
    tab.page = TemplateChild(root, std::string("rankGO/") + page);
}

void RankWindow::Awake() {
    engine::GameObject& root = *GetGameObject();
    BindTab(national_, "nationalToggle", "nationalPanel");
    BindTab(global_, "globalToggle", "globalPanel");
    BindTab(rank_, "rankToggle", "rankPanel");
    nationalPanel = TemplatePart<RankNationalPage>(root, "rankGO/nationalPanel");
    globalPanel = TemplatePart<RankNationalPage>(root, "rankGO/globalPanel");
    rankPanel = TemplatePart<RankPage>(root, "rankGO/rankPanel");
    resetTimeObj = TemplateChild(root, "resetTimeObj");
    resetTime = TemplatePart<engine::Text>(root, "resetTimeObj/resetTime");
    bgGO = TemplateChild(root, "bgGO");
    imageGO = TemplateChild(root, "imageGO");
    rankGO = TemplatePart<engine::RectTransform>(root, "rankGO");
    nationalDot = TemplateChild(root, "nationalToggle/dot");
    globalDot = TemplateChild(root, "globalToggle/dot");
    // One of the three is on at a time.
    auto* group = root.GetComponent<engine::ToggleGroup>();
    if (engine::Toggle* t = national_.toggle.Get()) {
        t->SetGroup(group);
        t->OnValueChanged().AddListener([this](bool b) { OnNationalToggleChange(b); });
    }
    if (engine::Toggle* t = global_.toggle.Get()) {
        t->SetGroup(group);
        t->OnValueChanged().AddListener([this](bool b) { OnGlobalToggleChange(b); });
    }
    if (engine::Toggle* t = rank_.toggle.Get()) {
        t->SetGroup(group);
        t->OnValueChanged().AddListener([this](bool b) { OnRankToggleChange(b); });
    }
}

void RankWindow::OnEnable() {
    // This runs at every showing of the page, not just the first, for as long as day_active is
    // set.
    if (!DataCache::Instance().day_active) return;
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::RandomGift);
}

void RankWindow::Start() {
    if (engine::Toggle* t = national_.toggle.Get()) t->SetIsOn(true);
    if (engine::Toggle* t = global_.toggle.Get()) t->SetIsOn(false);
    SetShown(global_.page, false);
    // ChangeTab returns early for a page that is already hidden and would leave the captions
    // alone, so they are set directly here.
    for (Tab* tab : {&global_, &rank_}) {
        SetShown(tab->onTxt, false);
        SetShown(tab->offTxt, true);
    }
    // Recorded before any MoveLayout, since RefreshTabs waits for inited. Positions read after a
    // lift would carry that lift into every later move.
    if (engine::GameObject* bg = bgGO.Get()) OldPosBg = bg->GetTransform().Position();
    if (engine::GameObject* image = imageGO.Get()) OldPosImg = image->GetTransform().Position();
    engine::Log::Info("OldPosImg----(" + std::to_string(OldPosImg.x) + ", " + std::to_string(OldPosImg.y) + ", " +
                      std::to_string(OldPosImg.z) + ")");
    inited = true;
}

// May be called before Start; the request then waits in the flag. Several calls before the next
// Update lead to one refresh.
void RankWindow::Init() { needRefresh = true; }

void RankWindow::Update() {
    count += engine::Time::UnscaledDeltaTime();
    if (count >= kRefreshSeconds) {
        // The remainder is dropped, not carried over: 0.99 s plus a frame of 0.02 s writes the
        // text and starts again from 0.
        count = 0;
        WriteResetTime();
    }
    if (!inited || !needRefresh) return;
    needRefresh = false;
    RefreshDots();
    RefreshTabs();
}

void RankWindow::WriteResetTime() {
    engine::Text* text = resetTime.Get();
    if (!text) return;
    // Rounded up to whole seconds, and a time already past counts as 0. For example 93784.2
    // becomes 93785: 1 day leaves 7385 s, which is 2 hours and 185 s, so 3 minutes, shown as " 1d
    // 2h 3m". Seconds are cut off, so the last minute reads " 0d 0h 0m".
    const int r = static_cast<int>(std::max(0.0f, std::ceil(TimeManager::RetRankTime)));
    const int day = r / 86400;
    const int innerDaySec = r % 86400;
    const int hour = innerDaySec / 3600;
    const int minutes = innerDaySec % 3600 / 60;
    text->SetText(engine::LocalizationTable::Instance().Translate(kResetTerm) +
                  engine::NumberFormat::Format(ProjectConst::GetCurrentCulture(), kResetFormat,
                                               {day, hour, minutes}));
}

void RankWindow::RefreshDots() {
    const DataCache& cache = DataCache::Instance();
    auto draw = [](const engine::Handle<engine::GameObject>& dot, int count) {
        engine::GameObject* object = dot.Get();
        if (!object) return;
        object->SetActive(count > 0);
        // The number is left alone under a hidden dot; it is written again once the count is above
        // 0.
        if (count <= 0) return;
        if (auto* num = TemplatePart<engine::Text>(*object, "num")) num->SetText(std::to_string(count));
    };
    draw(nationalDot, cache.rankNationalDot);
    draw(globalDot, cache.rankGlobalDot);
}

void RankWindow::RefreshTabs() {
    const std::optional<RankData>& national = DataCache::Instance().nationalData;
    engine::Log::Info("nationalData.current_rank ---- " + (national ? national->current_rank : std::string()));
    // One lock hides just its own toggle. Both together leave the ladder page alone on screen,
    // hide the whole toggle row and move the layout up.
    const bool bothLocked = isNationalLock && isGlobleLock;
    auto show = [](const Tab& tab, bool on) {
        if (engine::Toggle* t = tab.toggle.Get()) t->GetGameObject()->SetActive(on);
    };
    show(national_, !isNationalLock);
    show(global_, !isGlobleLock);
    show(rank_, !bothLocked);
    if (bothLocked) {
        SetShown(national_.page, false);
        SetShown(rank_.page, true);
        show(national_, false);
        show(global_, false);
        show(rank_, false);
        engine::Log::Info("HideToggle-----------" + UserData::GetInstance().user_id);
        // The ladder page is already active here, so if this reaches OnRankToggleChange, ChangeTab
        // returns without a sound.
        if (engine::Toggle* t = rank_.toggle.Get()) t->SetIsOn(true);
        MoveLayout(true);
        return;
    }
    // With the national tab locked the choice falls on the ladder tab, even when the global tab is
    // open.
    Tab& selected = isNationalLock ? rank_ : national_;
    if (engine::Toggle* t = selected.toggle.Get()) t->SetIsOn(true);
    // Whichever tab was on before, only the selected page stays.
    for (Tab* tab : {&national_, &global_, &rank_}) ChangeTab(*tab, tab == &selected, national_);
    MoveLayout(false);
}

void RankWindow::MoveLayout(bool tabsHidden) {
    // The lift is added to the recorded positions, not the current ones, so repeated calls do not
    // add up and false puts everything back.
    const engine::Vector3 lift{0, tabsHidden ? kHiddenTabsLift : 0.0f, 0};
    if (engine::GameObject* bg = bgGO.Get()) bg->GetTransform().SetPosition(OldPosBg + lift);
    if (engine::GameObject* image = imageGO.Get()) image->GetTransform().SetPosition(OldPosImg + lift);
    engine::RectTransform* area = rankGO.Get();
    const engine::RectTransform* panel = engine::RectTransform::Ensure(*GetGameObject());
    // The right edge follows the page's own. The top edge goes from -818 to -737 when the tabs are
    // hidden, which gives the list area 81 units more height.
    if (area && panel) area->SetOffsetMax({panel->OffsetMax().x, tabsHidden ? kHiddenTabsTop : kTabsTop});
}

bool RankWindow::PageShown(const Tab& tab) {
    const engine::GameObject* page = tab.page.Get();
    // Reads the page's own active flag, so the selected tab is still known while the whole window
    // is hidden. A page that was not found counts as not shown.
    return page && page->ActiveSelf();
}

void RankWindow::ChangeTab(Tab& tab, bool b, const Tab& sound) {
    // The page's state is the guard: both the toggle handlers and RefreshTabs come through here,
    // and the second call for the same change must do nothing.
    if (PageShown(tab) == b) return;
    if (b) {
        if (SoundManager::EffectsOn()) {
            if (engine::Toggle* t = sound.toggle.Get()) {
                if (auto* source = t->GetGameObject()->GetComponent<engine::AudioSource>()) source->Play();
            }
        }
        // Before the page: its showing may hide the line again (the ladder's locked notice, a rule view).
        SetShown(resetTimeObj, true);
    }
    SetShown(tab.page, b);
    SetShown(tab.onTxt, b);
    SetShown(tab.offTxt, !b);
}

void RankWindow::OnNationalToggleChange(bool b) {
    engine::Log::Info("OnNationalToggleChange----");
    ClearDot(true);
    ChangeTab(national_, b, national_);
}

void RankWindow::OnGlobalToggleChange(bool b) {
    ClearDot(false);
    ChangeTab(global_, b, national_);
}

void RankWindow::OnRankToggleChange(bool b) {
    engine::Log::Info("OnRankToggleChange----");
    ChangeTab(rank_, b, rank_);
}

void RankWindow::ClearDot(bool national) {
    // The mark is kept per user, so another account on the same device still gets its dot.
    const std::string key =
        std::string(national ? BackgroundDownload::kRankNationalDot : BackgroundDownload::kRankGlobalDot) +
        UserData::GetInstance().user_id;
    engine::Settings& settings = engine::Settings::Instance();
    // A mark other than 0 means this dot has been cleared before; the count, the redraw and the
    // message are then all skipped.
    if (settings.GetInt(key, 0) != 0) return;
    (national ? DataCache::Instance().rankNationalDot : DataCache::Instance().rankGlobalDot) = 0;
    settings.SetInt(key, 1);
    // The count is already 0 at this point, because RefreshDots reads it from the cache; the
    // message goes out last, so its listeners find the new state as well.
    RefreshDots();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpdateRankDot);
}

bool RankWindow::OnBack() {
    engine::Log::Info("Ranwindow OnBack----");
    if (PageShown(national_)) {
        // The back key counts as having seen the ranking, even when the page then returns false
        // and the home screen handles the key.
        ClearDot(true);
        RankNationalPage* page = nationalPanel.Get();
        return page && page->OnBack();
    }
    if (PageShown(global_)) {
        ClearDot(false);
        RankNationalPage* page = globalPanel.Get();
        return page && page->OnBack();
    }
    if (PageShown(rank_)) {
        RankPage* page = rankPanel.Get();
        return page && page->OnBack();
    }
    return false;
}

}  // namespace game
