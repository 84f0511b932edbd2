/*
 * Switches a gift box window between its green, blue and yellow looks and writes the ladder bonus
 * into the lines of the visible one. Bind must run first to fill the handles; Draw then picks the
 * look, computes the bonus from the cached ladder rule and hands the look back, whose level the
 * video window uses in its analytics.
 */
#include "src/rewards/gifts/offers/GiftBoxViews.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/LadderRule.h"
#include "src/data/tables/EquipQuality.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

void SetLine(const engine::Handle<engine::Text>& line, int bonus) {
    engine::Text* text = line.Get();
    if (!text) return;
    text->GetGameObject()->SetActive(bonus != 0);
    if (bonus != 0) text->SetText("+" + std::to_string(bonus) + " " + Tips::Term("Grade Reward"));
}

}  // namespace

GiftBoxViews::Look GiftBoxViews::ForQuality(int quality) {
    switch (quality) {
        case static_cast<int>(EquipQuality::Rare):
            return {View::Blue, 2};
        case static_cast<int>(EquipQuality::Epic):
            return {View::Yellow, 3};
        default:
            return {View::Green, 1};
    }
}

int GiftBoxViews::LadderBonus(double incomeAdd) {
    // The 0.001 lifts a product that lands a hair under a half: 1250 gives floor(13.001) = 13,
    // 1249 gives floor(12.991) = 12, and 0 stays 0.
    return static_cast<int>(std::floor(incomeAdd * 0.01 + 0.001 + 0.5));
}

void GiftBoxViews::Bind(engine::GameObject& window) {
    // The order must match the View enum, because Draw compares the array index with the enum
    // value.
    const char* views[] = {"Bg/greenObj", "Bg/blueObj", "Bg/yellowObj"};
    for (int i = 0; i < 3; ++i) views_[i] = engine::Handle<engine::GameObject>(TemplateChild(window, views[i]));
    total_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(window, "Bg/greenObj/ladder_totalNum"));
    rare_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(window, "Bg/blueObj/ladder_rareNum"));
    epic_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(window, "Bg/blueObj/ladder_epicNum"));
    onlyEpic_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(window, "Bg/yellowObj/ladder_onlyEpicNum"));
}

GiftBoxViews::Look GiftBoxViews::Draw(int quality) {
    const Look look = ForQuality(quality);
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* view = views_[i].Get()) view->SetActive(i == static_cast<int>(look.view));
    const DataCache& cache = DataCache::Instance();
    // With no current rule the bonus is 0, which makes SetLine hide the line.
    const int bonus = LadderBonus(cache.currentRule ? cache.currentRule->income_add : 0);
    // The switch goes by the quality and not by the look: a quality of 0 shows the green view too,
    // yet leaves total_ as it was.
    switch (quality) {
        case static_cast<int>(EquipQuality::Normal):
            SetLine(total_, bonus);
            break;
        case static_cast<int>(EquipQuality::Rare):
            SetLine(rare_, bonus);
            SetLine(epic_, bonus);
            break;
        case static_cast<int>(EquipQuality::Epic):
            SetLine(onlyEpic_, bonus);
            break;
        default:
            break;
    }
    return look;
}

}  // namespace game
