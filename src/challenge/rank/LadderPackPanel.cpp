/*
 * Draws the box contents and beside them the extra cards that the current ladder bonus adds. It
 * fills once, in Start, from the slot held at that moment.
 */
#include "src/challenge/rank/LadderPackPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/rewards/LadderRules.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void LadderPackPanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    contents_.Bind(root);
    ladder_totalNum = TemplatePart<engine::Text>(root, "ladder_totalNum");
    ladder_normalTotalNum = TemplatePart<engine::Text>(root, "ladder_normalTotalNum");
    ladder_rareNum = TemplatePart<engine::Text>(root, "ladder_rareNum");
    ladder_epicNum = TemplatePart<engine::Text>(root, "ladder_epicNum");
}

void LadderPackPanel::Start() { Fill(); }

void LadderPackPanel::Fill() {
    contents_.Fill(slot_);
    const int incomeAdd = LadderBonus::CurrentIncomeAdd();
    // Each bonus is worked out from its own count, so rare and epic are not shares of the total's
    // bonus. The total's bonus goes to two texts.
    const int cards = LadderBonus::Bonus(incomeAdd, slot_.total);
    LadderBonus::ShowLine(ladder_totalNum.Get(), cards);
    LadderBonus::ShowLine(ladder_normalTotalNum.Get(), cards);
    LadderBonus::ShowLine(ladder_rareNum.Get(), LadderBonus::Bonus(incomeAdd, slot_.rare));
    LadderBonus::ShowLine(ladder_epicNum.Get(), LadderBonus::Bonus(incomeAdd, slot_.legend));
}

}  // namespace game
