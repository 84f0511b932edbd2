/*
 * Picks which ranking tabs are visible and which one starts selected, from two static locks. Awake
 * finds the toggles and puts them in one group; Init merely requests a refresh, and Update carries
 * it out once Start has run. The locks are static, so their values carry over from one page object
 * to the next.
 */
#include "src/challenge/RankWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "src/data/DataCache.h"
#include "src/shell/GameSingletons.h"
#include "src/shell/TemplatePart.h"
#include "src/shell/UIManager.h"

namespace game {

// The initialiser also registers the reset callback, which puts both locks back to false; the
// outer lambda then returns the starting value.
bool RankWindow::isNationalLock = [] {
    GameSingletons::OnReset([] {
        RankWindow::isNationalLock = false;
        RankWindow::isGlobleLock = false;
    });
    return false;
}();
bool RankWindow::isGlobleLock = false;

void RankWindow::Awake() {
    engine::GameObject& root = *GetGameObject();
    nationalToggle = engine::Handle<engine::Toggle>(TemplatePart<engine::Toggle>(root, "nationalToggle"));
    globalToggle = engine::Handle<engine::Toggle>(TemplatePart<engine::Toggle>(root, "globalToggle"));
    rankToggle = engine::Handle<engine::Toggle>(TemplatePart<engine::Toggle>(root, "rankToggle"));
    // One of the three is on at a time.
    auto* group = root.GetComponent<engine::ToggleGroup>();
    for (engine::Handle<engine::Toggle>* tab : {&nationalToggle, &globalToggle, &rankToggle}) {
        if (engine::Toggle* t = tab->Get()) t->SetGroup(group);
    }
}

void RankWindow::OnEnable() {
    if (!DataCache::Instance().day_active) return;
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::RandomGift, true);
}

void RankWindow::Start() { inited = true; }

void RankWindow::Init() { needRefresh = true; }

void RankWindow::Update() {
    // A request made before Start stays pending, and several Init calls before one Update lead to
    // a single refresh.
    if (!inited || !needRefresh) return;
    needRefresh = false;
    RefreshTabs();
}

void RankWindow::RefreshTabs() {
    const bool bothLocked = isNationalLock && isGlobleLock;
    auto show = [](engine::Handle<engine::Toggle>& tab, bool on) {
        if (engine::Toggle* t = tab.Get()) t->GetGameObject()->SetActive(on);
    };
    show(nationalToggle, !isNationalLock && !bothLocked);
    show(globalToggle, !isGlobleLock && !bothLocked);
    show(rankToggle, !bothLocked);
    // With national alone locked, global and rank are shown and rank is selected; with global
    // alone locked, national is selected.
    engine::Handle<engine::Toggle>& selected = isNationalLock ? rankToggle : nationalToggle;
    if (engine::Toggle* t = selected.Get()) t->SetIsOn(true);
}

bool RankWindow::OnBack() {
    engine::Log::Info("Ranwindow OnBack----");
    // None of the three pages opens a view of its own over the list yet, so none uses the key.
    return false;
}

}  // namespace game
