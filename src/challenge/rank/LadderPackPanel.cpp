#include "src/challenge/rank/LadderPackPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/LadderRules.h"

namespace game {

namespace {

engine::Text* BonusText(engine::GameObject& root, const char* name) {
    engine::GameObject* child = root.FindChild(name);
    if (!child) child = root.FindChild(std::string("Bg/") + name);
    engine::Text* text = child ? child->GetComponent<engine::Text>() : nullptr;
    if (!text) engine::Log::Error("UI: " + root.Name() + " lacks " + name + "; check its template");
    return text;
}

}  // namespace

void LadderPackPanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    contents_.Bind(root);
    ladder_totalNum = BonusText(root, "ladder_totalNum");
    ladder_normalTotalNum = BonusText(root, "ladder_normalTotalNum");
    ladder_rareNum = BonusText(root, "ladder_rareNum");
    ladder_epicNum = BonusText(root, "ladder_epicNum");
}

void LadderPackPanel::Start() { Fill(); }

void LadderPackPanel::Fill() {
    contents_.Fill(slot_);
    const int incomeAdd = LadderBonus::CurrentIncomeAdd();
    const int cards = LadderBonus::Bonus(incomeAdd, slot_.total);
    LadderBonus::ShowLine(ladder_totalNum.Get(), cards);
    LadderBonus::ShowLine(ladder_normalTotalNum.Get(), cards);
    LadderBonus::ShowLine(ladder_rareNum.Get(), LadderBonus::Bonus(incomeAdd, slot_.rare));
    LadderBonus::ShowLine(ladder_epicNum.Get(), LadderBonus::Bonus(incomeAdd, slot_.legend));
}

}  // namespace game
