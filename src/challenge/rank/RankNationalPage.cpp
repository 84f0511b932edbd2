/*
 * Runs one ranking tab, global when rankType is 1 and national otherwise. A showing either reuses
 * the ranking in DataCache or asks for a new one by message; the answer message carries only
 * success or failure, and the ranking itself is then read from the cache. Both ways end in
 * ShowCached, which hands the data to the two week pages, fills the reward texts and opens the
 * current week. After that the page switches between current week, last week and rules, with at
 * most one of them active.
 */
#include "src/challenge/rank/RankNationalPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/RankList.h"
#include "src/challenge/rank/RankWeekPage.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void RankNationalPage::Awake() {
    engine::GameObject& self = *GetGameObject();
    canvas = self.GetComponent<engine::CanvasGroup>();
    for (size_t i = 0; i < rewards.size(); ++i)
        rewards[i] = TemplatePart<engine::Text>(self, "rulePage/reward" + std::to_string(i + 1));
    waiting = TemplateChild(self, "waiting");
    rankPage = TemplatePart<RankWeekPage>(self, "rankPage");
    lastPage = TemplatePart<RankLastWeekPage>(self, "lastPage");
    rulePage = TemplateChild(self, "rulePage");
    // The countdown line belongs to an ancestor, not to this page, so the views here switch a
    // shared object on and off.
    resetTimeObj = RankList::CountdownLine(self);
    BindPartButton(self, "rulePage/btnBack", [this] { ShowCurWeek(); });
    Listen(true);
}

// Adding and removing go through the same table, so a message added here is also removed again in
// OnDestroy.
void RankNationalPage::Listen(bool on) {
    static constexpr std::pair<const char*, void (RankNationalPage::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_RequestNationalInfoComplete, &RankNationalPage::OnNationalComplete},
        {MessageDefine::Msg_RequestGlobalInfoComplete, &RankNationalPage::OnGlobalComplete},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

// The flags are set as well as the listeners removed, so that OnAnswer returns early once the page
// is going away.
void RankNationalPage::OnDestroy() {
    Listen(false);
    isDetroy = true;
    live = false;
}

void RankNationalPage::Start() {
    started = true;
    // Input stays off until an answer or a cached ranking arrives. This happens only at the first
    // showing; later ones leave input as it was.
    SetInput(false);
    Showing();
}

// Skips an enable that comes before Start, which does the first showing itself; otherwise the
// ranking could be requested twice.
void RankNationalPage::OnEnable() {
    if (started) Showing();
}

// An answer that arrives while the tab is hidden is ignored here; the next showing looks at the
// cache anyway.
void RankNationalPage::OnDisable() { live = false; }

const std::optional<RankData>& RankNationalPage::Cached() const {
    return rankType == 1 ? DataCache::Instance().globalData : DataCache::Instance().nationalData;
}

// A moment on the RealtimeSinceStartup clock, with which Showing compares it; the two lists have
// separate stamps, so one being fresh says nothing about the other.
float RankNationalPage::Stamp() const {
    return rankType == 1 ? TimeManager::SetGlobalRankMoment : TimeManager::SetNationalRankMoment;
}

void RankNationalPage::Showing() {
    live = true;
    if (RankWeekPage* page = rankPage.Get()) page->GetGameObject()->SetActive(false);
    if (RankLastWeekPage* page = lastPage.Get()) page->GetGameObject()->SetActive(false);
    SetShown(rulePage, false);
    SetShown(waiting, true);
    // The age alone is not enough: a recent stamp with an empty cache still leads to a request. An
    // age of exactly kFreshSeconds already counts as stale.
    if (engine::Time::RealtimeSinceStartup() - Stamp() >= kFreshSeconds || !Cached()) {
        RequestRank();
    } else {
        ShowCached();
    }
}

// Each page hears both completion messages, so the answer for the other ranking has to be filtered
// out by rankType.
void RankNationalPage::OnNationalComplete(const funmsg::Payload& payload) {
    if (rankType != 1) OnAnswer(payload);
}

void RankNationalPage::OnGlobalComplete(const funmsg::Payload& payload) {
    if (rankType == 1) OnAnswer(payload);
}

void RankNationalPage::OnAnswer(const funmsg::Payload& payload) {
    if (!live || isDetroy) return;
    const bool* ok = PayloadAs<bool>(payload);
    // A payload that is not a bool is treated like a failed request: the busy indicator goes and
    // input returns, but no view is opened.
    if (!ok || !*ok) {
        SetShown(waiting, false);
        SetInput(true);
        return;
    }
    if (!GetGameObject()->ActiveInHierarchy()) return;
    ShowCached();
}

// The cached ranking shown whole, busy indicator off, also when a showing finds the cache fresh.
void RankNationalPage::ShowCached() {
    SetShown(waiting, false);
    SetInput(true);
    if (!Cached()) {
        engine::Log::Warning("Rank: the ranking answer left no ranking in the cache; the tab stays empty");
        return;
    }
    rankData = Cached();
    // Both pages receive the ranking before ShowCurWeek activates one of them, so last week is
    // also ready when the player switches to it.
    if (RankWeekPage* page = rankPage.Get()) page->SetDirty(*rankData);
    if (RankLastWeekPage* page = lastPage.Get()) page->SetDirty(*rankData);
    for (size_t i = 0; i < rewards.size(); ++i) {
        engine::Text* text = rewards[i].Get();
        if (!text) continue;
        // Texts beyond the end of `reward` are blanked, so an amount from an earlier ranking does
        // not remain. With two rewards, the third text and those after it become empty.
        text->SetText(i < rankData->reward.size()
                          ? engine::NumberFormat::Format("{0:N0}", rankData->reward[i],
                                                         ProjectConst::GetCurrentCulture())
                          : std::string());
    }
    ShowCurWeek();
}

void RankNationalPage::SetInput(bool on) {
    if (engine::CanvasGroup* group = canvas.Get()) group->SetInteractable(on);
}

bool RankNationalPage::ShowingLastWeek() const {
    const RankLastWeekPage* page = lastPage.Get();
    return page && page->GetGameObject()->ActiveSelf();
}

// Returns true when the back action was used up by leaving last week or the rules for the current
// week. False means neither was open, and the view stays as it is.
bool RankNationalPage::OnBack() {
    const engine::GameObject* rule = rulePage.Get();
    if (!ShowingLastWeek() && !(rule && rule->ActiveSelf())) return false;
    ShowCurWeek();
    return true;
}

void RankNationalPage::RequestRank() {
    if (!HttpNetWork::isLogin) return;
    // Only sends the request; the result comes back through OnNationalComplete or
    // OnGlobalComplete.
    UnsafeMsgCenter::Instance().RunListener(rankType == 1 ? MessageDefine::Msg_RequestGlobalInfo
                                                          : MessageDefine::Msg_RequestNationalInfo);
}

void RankNationalPage::ShowCurWeek() {
    SetShown(resetTimeObj, true);
    if (RankWeekPage* page = rankPage.Get()) page->GetGameObject()->SetActive(true);
    if (RankLastWeekPage* page = lastPage.Get()) page->GetGameObject()->SetActive(false);
    SetShown(rulePage, false);
}

void RankNationalPage::ShowLastWeek() {
    SetShown(resetTimeObj, true);
    if (RankWeekPage* page = rankPage.Get()) page->GetGameObject()->SetActive(false);
    if (RankLastWeekPage* page = lastPage.Get()) page->GetGameObject()->SetActive(true);
    SetShown(rulePage, false);
}

// The countdown is hidden only for the rules; ShowCurWeek and ShowLastWeek both turn it on again,
// so leaving through either restores it.
void RankNationalPage::ShowRulePage() {
    SetShown(resetTimeObj, false);
    if (RankWeekPage* page = rankPage.Get()) page->GetGameObject()->SetActive(false);
    if (RankLastWeekPage* page = lastPage.Get()) page->GetGameObject()->SetActive(false);
    SetShown(rulePage, true);
}

}  // namespace game
