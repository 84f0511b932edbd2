/*
 * Fills one history row from its `record`. Awake looks up the parts for both sides through
 * BindSide, and Start calls Init, so the record has to be set between the two. Init writes the
 * card, the final points and the marks, then compares the sides set by set using GetRoundScore.
 * The static helpers turn the raw score text and shot table into numbers and text, and each has a
 * defined answer for incomplete data.
 */
#include "src/challenge/ChallengeCareerCell.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ProjectConst.h"
#include "src/duel/battle/WifiPlayerInfoComponent.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void ChallengeCareerCell::BindSide(engine::GameObject& root, const std::string& prefix, Side& side) {
    side.score = BaseWindow::Part<engine::Text>(root, (prefix + "Score").c_str());
    side.win = TemplateChild(root, prefix + "Win");
    side.draw = TemplateChild(root, prefix + "Draw");
    for (size_t i = 0; i < 3; ++i) {
        side.cups[i] = TemplateChild(root, prefix + "Cups/" + std::to_string(i));
        side.noCups[i] = TemplateChild(root, prefix + "NoCups/" + std::to_string(i));
    }
    // One more text than there are cups: the fourth holds the shoot-off distance, which has no
    // cup.
    for (size_t i = 0; i < 4; ++i)
        side.scores[i] = BaseWindow::Part<engine::Text>(root, (prefix + "Scores/" + std::to_string(i)).c_str());
}

void ChallengeCareerCell::Awake() {
    engine::GameObject& root = *GetGameObject();
    opp = BaseWindow::Part<WifiPlayerInfoComponent>(root, "oppObj/opp");
    oppObj = TemplateChild(root, "oppObj");
    create_at = BaseWindow::Part<engine::Text>(root, "create_at");
    BindSide(root, "self", self_);
    BindSide(root, "opp", opp_);
}

void ChallengeCareerCell::Start() { Init(); }

// Only the first two slots of a set count. An empty slot is skipped, while an invalid shot marks
// the set as shot but adds nothing: a valid 9 and an invalid 10 give 9, a lone invalid shot gives
// 0, and two empty slots give -1.
int ChallengeCareerCell::GetRoundScore(const ShotTable& grades, int set) {
    if (set < 0 || static_cast<size_t>(set) >= grades.size()) return -1;
    const auto& slots = grades[static_cast<size_t>(set)];
    bool any = false;
    int sum = 0;
    for (size_t slot = 0; slot < 2 && slot < slots.size(); ++slot) {
        if (!slots[slot]) continue;
        any = true;
        if (slots[slot]->valid) sum += slots[slot]->result;
    }
    if (!any) return -1;
    return sum < 0 ? 0 : sum;
}

std::pair<int, int> ChallengeCareerCell::SplitScore(const std::string& score) {
    int a = 0;
    int b = 0;
    char rest = 0;
    // The trailing %c catches leftover text: "6:4" converts two items and is accepted, "6:4x"
    // converts three and "6" only one, so both of those become 0:0.
    if (std::sscanf(score.c_str(), "%d:%d%c", &a, &b, &rest) != 2) return {0, 0};
    return {a, b};
}

std::string ChallengeCareerCell::ShootOffText(const ShotTable& grades) {
    // Index 3 is the shoot-off, after the three regular sets. The size checks come first because
    // the table may be shorter or the set empty.
    if (grades.size() < 4 || grades[3].empty() || !grades[3][0] || !grades[3][0]->valid) return {};
    // The stored distance is multiplied by 100 to get centimetres: 0.0512 becomes "5.12cm".
    return engine::NumberFormat::Format("{0:F2}cm", static_cast<double>(grades[3][0]->distance) * 100,
                                        ProjectConst::GetCurrentCulture());
}

void ChallengeCareerCell::Init() {
    // Shown first: the card fills itself once it is up.
    SetShown(oppObj, true);
    if (WifiPlayerInfoComponent* card = opp.Get()) {
        SinglePlayerData player;
        player.head = record.opp_info.head;
        player.name = player.user_name = record.opp_info.user_name;
        player.facebook_id = record.opp_info.facebook_id;
        card->SetPlayerData(player);
    }

    const auto [a, b] = SplitScore(record.score);
    // Any result other than 1 or 0 is shown as a draw on both sides.
    const bool win = record.result == 1;
    const bool loss = record.result == 0;
    SetShown(self_.win, win);
    SetShown(opp_.win, loss);
    SetShown(self_.draw, !win && !loss);
    SetShown(opp_.draw, !win && !loss);
    // The order of the two numbers is not relied on when there is a winner: "4:6" with result 1
    // gives 6 for the player and 4 for the opponent. A draw keeps the order as written.
    int mine = a;
    int theirs = b;
    if (loss) mine = std::min(a, b), theirs = std::max(a, b);
    if (win) mine = std::max(a, b), theirs = std::min(a, b);
    SetPartText(self_.score, std::to_string(mine));
    SetPartText(opp_.score, std::to_string(theirs));
    SetPartText(create_at, record.created_at);

    for (size_t i = 0; i < 3; ++i) {
        const int s = GetRoundScoreSelf(static_cast<int>(i));
        const int o = GetRoundScoreOpp(static_cast<int>(i));
        // Both sides must have shot the set. Otherwise its cups are all hidden and its two texts
        // keep what they already show.
        const bool shot = s != -1 && o != -1;
        // On equal totals both comparisons hold, so each side gets a full cup and neither an empty
        // one.
        SetShown(self_.cups[i], shot && s >= o);
        SetShown(opp_.cups[i], shot && o >= s);
        SetShown(self_.noCups[i], shot && s < o);
        SetShown(opp_.noCups[i], shot && o < s);
        if (!shot) continue;
        SetPartText(self_.scores[i], std::to_string(s));
        SetPartText(opp_.scores[i], std::to_string(o));
    }
    // Shoot-off distances are considered only when a side has more than three points: 4:3 goes on,
    // 3:3 stops here. A side without a valid distance keeps its text untouched.
    if (a <= 3 && b <= 3) return;
    if (const std::string mineOff = ShootOffText(record.self_grades); !mineOff.empty())
        SetPartText(self_.scores[3], mineOff);
    if (const std::string theirsOff = ShootOffText(record.opp_grades); !theirsOff.empty())
        SetPartText(opp_.scores[3], theirsOff);
}

}  // namespace game
