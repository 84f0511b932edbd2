/*
 * Drives the ladder tab from the list held in DataCache. Each showing puts up the waiting sign,
 * then either asks for a new list, shows the locked notice, brings back the list already filled,
 * or fills it from the cache. A request leaves as a bus message, and its reply runs through
 * OnRankInfoComplete, TakeCached and Fill; the reply only says whether it worked, the data is read
 * from the cache. Awake has to bind the parts before any of this.
 */
#include "src/challenge/rank/RankPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/RankLevelPage.h"
#include "src/challenge/rank/RankList.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/rewards/LadderRules.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void RankPage::Awake() {
    engine::GameObject& self = *GetGameObject();
    canvas = self.GetComponent<engine::CanvasGroup>();
    iconObj = TemplateChild(self, "iconObj");
    rankLevelIcon = TemplatePart<engine::Image>(self, "iconObj/rankLevelIcon");
    rankLevelName = TemplatePart<engine::Text>(self, "iconObj/rankLevelName");
    for (size_t i = 0; i < kBuffs; ++i)
        buffs.emplace_back(TemplatePart<engine::Text>(self, "buffs/buff" + std::to_string(i)));
    waiting = TemplateChild(self, "waiting");
    rankPage = TemplatePart<RankLevelPage>(self, "rankPage");
    rulePage = TemplateChild(self, "rulePage");
    lockObj = TemplateChild(self, "lockObj");
    resetTimeObj = RankList::CountdownLine(self);
    BindPartButton(self, "rulePage/btnBack", [this] { ShowCurWeek(); });
    Listen(true);
}

// One table serves both directions, so OnDestroy takes off the same handlers that Awake put on.
void RankPage::Listen(bool on) {
    static constexpr std::pair<const char*, void (RankPage::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_RequestRankInfoComplete, &RankPage::OnRankInfoComplete},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void RankPage::OnDestroy() {
    Listen(false);
    // OnRankInfoComplete checks this flag and drops a call that still comes in later.
    isDetroy = true;
}

void RankPage::Start() {
    started = true;
    Showing();
}

void RankPage::OnEnable() {
    // Before Start has run this does nothing, so the first showing is handled once, by Start.
    if (started) Showing();
}

void RankPage::Showing() {
    SetShown(iconObj, false);
    SetShown(resetTimeObj, false);
    if (RankLevelPage* list = rankPage.Get()) list->GetGameObject()->SetActive(false);
    SetShown(rulePage, false);
    SetShown(waiting, true);
    const DataCache& cache = DataCache::Instance();
    // A list stamped at 100 s is still used at 129 s (age 29); at 130 s the age reaches 30 and a
    // new one is requested.
    const double age = engine::Time::RealtimeSinceStartup() - TimeManager::SetRankLevelMoment;
    if (age >= kFreshSeconds || !cache.rankLevelData) {
        RequestRank();
    } else if (cache.rankLevelData->ladder_info.ladder_level == -1) {
        SetShown(waiting, false);
        ShowLocked();
    } else if (!DataCache::Instance().UnlockJustNow && rankPage && !rankPage->IsDataNull()) {
        SetShown(waiting, false);
        SetShown(iconObj, true);
        ShowCurWeek();
    } else {
        engine::Log::Info("Ladder: 刷新排行榜段位界面！");
        TakeCached();
        DataCache::Instance().UnlockJustNow = false;
    }
    if (!GameData::isShowRank) RequestRankTime();
}

void RankPage::OnRankInfoComplete(const funmsg::Payload& payload) {
    if (isDetroy) return;
    const bool* ok = PayloadAs<bool>(payload);
    if (!ok || !*ok) {
        SetShown(waiting, false);
        AllowInput();
        return;
    }
    // A hidden page leaves the answer in the cache, and its next showing goes through the age
    // check.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    TakeCached();
}

void RankPage::TakeCached() {
    const std::optional<RankLevelData>& cached = DataCache::Instance().rankLevelData;
    SetShown(waiting, false);
    AllowInput();
    // Without a list the earlier rankData stays as it was and Fill is not reached.
    if (!cached) {
        engine::Log::Warning("Ladder: the ladder answer left no list in the cache; the tab stays empty");
        return;
    }
    rankData = cached;
    // The list gets its data before Fill, because Fill may activate it through ShowCurWeek.
    if (RankLevelPage* list = rankPage.Get()) list->SetDirty(*rankData);
    Fill();
}

// Needs rankData to be set, as TakeCached does just before the call.
void RankPage::Fill() {
    const int level = rankData->ladder_info.ladder_level;
    if (level == -1) {
        ShowLocked();
        return;
    }
    SetShown(iconObj, true);
    SetShown(lockObj, false);
    LadderBadge::Show(rankLevelIcon.Get(), rankLevelName.Get(), level);
    const std::optional<std::vector<LadderRule>>& rules = DataCache::Instance().rules;
    for (size_t i = 0; i < buffs.size(); ++i) {
        engine::Text* buff = buffs[i].Get();
        if (!buff) continue;
        // A level without a rule keeps an empty line.
        buff->SetText(rules && i < rules->size() ? LadderBonus::Percent((*rules)[i].income_add) : std::string());
    }
    // An answer that arrives while the rule view is open must not close it.
    const engine::GameObject* rule = rulePage.Get();
    if (!rule || !rule->ActiveSelf()) ShowCurWeek();
}

void RankPage::ShowLocked() {
    SetShown(iconObj, false);
    if (RankLevelPage* list = rankPage.Get()) list->GetGameObject()->SetActive(false);
    SetShown(rulePage, false);
    SetShown(resetTimeObj, false);
    SetShown(lockObj, true);
}

void RankPage::AllowInput() {
    if (engine::CanvasGroup* group = canvas.Get()) group->SetInteractable(true);
}

bool RankPage::OnBack() {
    const engine::GameObject* rule = rulePage.Get();
    // False tells RankWindow::OnBack that the page had no use for the key.
    if (!rule || !rule->ActiveSelf()) return false;
    ShowCurWeek();
    return true;
}

void RankPage::ShowCurWeek() {
    SetShown(resetTimeObj, true);
    if (RankLevelPage* list = rankPage.Get()) list->GetGameObject()->SetActive(true);
    SetShown(rulePage, false);
}

void RankPage::ShowRulePage() {
    if (RankLevelPage* list = rankPage.Get()) list->GetGameObject()->SetActive(false);
    SetShown(rulePage, true);
}

void RankPage::RequestRank() {
    if (HttpNetWork::isLogin) UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestRankInfo);
}

void RankPage::RequestRankTime() {
    if (HttpNetWork::isLogin) UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestNationalInfo);
}

}  // namespace game
