/*
 * Fills a ranking list, this week's or last week's, from a RankData handed in through SetDirty.
 * The base class binds the parts and runs the build, while the derived pages supply their slice
 * through Of and add their buttons. SetDirty draws nothing itself: Start or a later OnEnable picks
 * the data up.
 */
#include "src/challenge/rank/RankWeekPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/RankList.h"
#include "src/challenge/rank/RankNationalPage.h"
#include "src/data/player/UserData.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void RankWeekList::Awake() {
    engine::GameObject& self = *GetGameObject();
    if (engine::GameObject* parent = self.Parent()) parentPage = parent->GetComponent<RankNationalPage>();
    if (!parentPage) engine::Log::Error("Rank: " + self.Name() + " has no ranking page above it");
    root = TemplateChild(self, "viewport/root");
    myRank = TemplatePart<engine::Text>(self, "myRank");
    myWinCoin = TemplatePart<engine::Text>(self, "myWinCoin");
    myName = TemplatePart<engine::Text>(self, "myName");
    // The suffix runs from 0 to 3; the templates are loaded once here and reused by every rebuild.
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i] = ResourcesManager::LoadTemplateSync(RankList::kRankingRow + std::to_string(i));
}

void RankWeekList::SetDirty(const RankData& data) {
    rankData = data;
    dirty = true;
}

void RankWeekList::OnEnable() {
    if (started && dirty) Rebuild();
}

void RankWeekList::Rebuild() {
    // The name needs no ranking, so it is written even when the rest is skipped.
    if (engine::Text* name = myName.Get()) name->SetText(UserData::GetInstance().user_name);
    if (!rankData) return;
    // Of returns pointers into its argument, so it is given the member rankData, which outlives
    // this call, and not a temporary.
    const Week week = Of(*rankData);
    if (engine::Text* coin = myWinCoin.Get()) coin->SetText(RankList::WinLine(week.gold));
    if (engine::Text* place = myRank.Get()) place->SetText(*week.rank);
    RankList::Ranking list;
    list.container = root;
    list.rows = rows_;
    StartRoutine(RankList::BuildRanking(std::move(list), *week.rows));
}

void RankWeekPage::Awake() {
    RankWeekList::Awake();
    BindPartButton(*GetGameObject(), "btnRule", [this] { OnClickRule(); });
    BindPartButton(*GetGameObject(), "btnLast", [this] { OnClickLast(); });
}

void RankWeekPage::Start() {
    Rebuild();
    started = true;
}

void RankWeekPage::OnClickRule() {
    // Without a ranking page on the parent object the click does nothing.
    if (RankNationalPage* page = Parent()) page->ShowRulePage();
}

void RankWeekPage::OnClickLast() {
    if (RankNationalPage* page = Parent()) page->ShowLastWeek();
}

void RankLastWeekPage::Awake() {
    RankWeekList::Awake();
    BindPartButton(*GetGameObject(), "btnBack", [this] { OnClickBack(); });
}

void RankLastWeekPage::Start() {
    if (dirty) Rebuild();
    started = true;
}

void RankLastWeekPage::OnClickBack() {
    if (RankNationalPage* page = Parent()) page->ShowCurWeek();
}

}  // namespace game
