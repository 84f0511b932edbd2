/*
 * Shows the current ladder group in two stages: the player's own line is filled at once, then a
 * routine builds the rows over several frames and finally sets the arrows and the place colour.
 * SetDirty only stores the list; Start and later OnEnable calls lead to Showing, which does the
 * work. The promotion and relegation zones come from the rule held in DataCache, not from the list
 * itself.
 */
#include "src/challenge/rank/RankLevelPage.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/RankList.h"
#include "src/challenge/rank/RankPage.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/rewards/LadderRules.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void RankLevelPage::Awake() {
    engine::GameObject& self = *GetGameObject();
    if (engine::GameObject* parent = self.Parent()) parentPage = parent->GetComponent<RankPage>();
    if (!parentPage) engine::Log::Error("Rank: the ladder list has no ladder tab above it");
    myRank = TemplatePart<engine::Text>(self, "myRank");
    myWinCoin = TemplatePart<engine::Text>(self, "myWinCoin");
    myName = TemplatePart<engine::Text>(self, "myName");
    myRankUpArrow = TemplatePart<engine::RectTransform>(self, "myRankUpArrow");
    myRankDownArrow = TemplatePart<engine::RectTransform>(self, "myRankDownArrow");
    BindPartButton(self, "btnRule", [this] { OnClickRule(); });
    rows_.Bind(self);
}

// Does not redraw a page that is already visible: the new list appears at the next showing, so it
// has to be set before the page is activated.
void RankLevelPage::SetDirty(const RankLevelData& data) {
    rankData = data;
    dirty = true;
}

void RankLevelPage::OnClickRule() {
    if (RankPage* page = parentPage.Get()) page->ShowRulePage();
}

// The first showing is left to Start. Without the `started` check an enable that comes before
// Start would begin a second build over the same kept rows.
void RankLevelPage::OnEnable() {
    if (started) Showing();
}

void RankLevelPage::Start() {
    started = true;
    Showing();
    upBob_ = LadderArrow::Bob(myRankUpArrow, kArrowBob);
    downBob_ = LadderArrow::Bob(myRankDownArrow, kArrowBob);
}

void RankLevelPage::OnDestroy() {
    upBob_.Kill();
    downBob_.Kill();
}

// Without a list nothing is touched. The check also guards the `*rankData` reads in FillOwnLine
// and in the routine's argument.
void RankLevelPage::Showing() {
    if (!dirty || !rankData) return;
    FillOwnLine();
    StartRoutine(Rebuild(*rankData));
}

void RankLevelPage::FillOwnLine() {
    if (engine::Text* name = myName.Get()) name->SetText(UserData::GetInstance().user_name);
    // `own` is null when the list holds no row for the player; the coins are then blanked, while
    // the place still comes from ladder_info.
    const RankCellData* own = LadderOwnRow(*rankData);
    if (engine::Text* coin = myWinCoin.Get()) coin->SetText(own ? RankList::WinLine(own->gold) : std::string());
    if (engine::Text* place = myRank.Get()) place->SetText(std::to_string(rankData->ladder_info.rank_current));
}

// Takes the list by value, so the copy lives in the routine and a SetDirty call during the pauses
// cannot change the records under the build.
engine::Routine RankLevelPage::Rebuild(RankLevelData data) {
    const std::optional<LadderRule>& rule = DataCache::Instance().currentRule;
    engine::Routine build = RankList::BuildLadder(rows_.List(rule ? *rule : LadderRule{}), data.rank);
    co_await std::move(build);
    // Reached only when the build has ended; if hiding the page stops the routine first, arrows
    // and colour keep their former state until a later showing finishes.
    MarkOwnLine(data);
}

void RankLevelPage::MarkOwnLine(const RankLevelData& data) {
    const std::optional<LadderRule>& rule = DataCache::Instance().currentRule;
    const LadderZones zones = rule ? LadderZones::Of(*rule, static_cast<int>(data.rank.size())) : LadderZones{};
    const int place = data.ladder_info.rank_current;
    const bool promoted = zones.Promoted(place);
    const bool relegated = zones.Relegated(place);
    if (engine::RectTransform* arrow = myRankUpArrow.Get()) arrow->GetGameObject()->SetActive(promoted);
    if (engine::RectTransform* arrow = myRankDownArrow.Get()) arrow->GetGameObject()->SetActive(relegated);
    // Relegation is tested first, so a place that lies in both zones gets downColor.
    if (engine::Text* text = myRank.Get()) text->SetColor(relegated ? downColor : promoted ? upColor : normalColor);
}

}  // namespace game
