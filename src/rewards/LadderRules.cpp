/*
 * Works out what the ladder screens show: bonus cards and their text, promotion and relegation
 * zones, badge pictures and the bobbing arrow. Both card formulas share one rounding helper and
 * differ in the nudge they pass to it. Nothing here keeps state: the rules, the current rule and
 * the player's id are read from DataCache and UserData at each call. Null widgets are skipped, and
 * data that does not fit gives a zero, empty or null result that the caller has to handle.
 */
#include "src/rewards/LadderRules.h"

#include <charconv>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/shell/scenes/ResourcesManager.h"

namespace game {

namespace {

// The default rounding mode sends halves to even.
int NearestCards(int incomeAdd, int cards, float nudge) {
    const float share = static_cast<float>(incomeAdd) * 0.01f;
    // With incomeAdd 50 and 5 cards the product is exactly 2.5: a nudge of 0 rounds to the even 2,
    // so ArenaCards gives 7, while 0.001 lifts it to 2.501 and Bonus gives 3. Keep the arithmetic
    // in float; double would move other borderline cases.
    return static_cast<int>(std::nearbyint(share * static_cast<float>(cards) + nudge));
}

}  // namespace

int LadderBonus::Bonus(int incomeAdd, int cards) { return NearestCards(incomeAdd, cards, 0.001f); }

int LadderBonus::ArenaCards(int incomeAdd, int cards) { return cards + NearestCards(incomeAdd, cards, 0); }

int LadderBonus::Bonus(int incomeAdd, const std::string& cards) {
    int count = 0;
    const char* end = cards.data() + cards.size();
    auto [ptr, ec] = std::from_chars(cards.data(), end, count);
    // Parsing "12x" yields 12 without an error, so only the comparison of ptr with end rejects it.
    // A leading space or plus sign, or a number too large for int, sets ec.
    if (cards.empty() || ec != std::errc() || ptr != end) {
        engine::Log::Warning("Ladder: card count \"" + cards + "\" is not a whole number; no bonus is shown");
        return 0;
    }
    return Bonus(incomeAdd, count);
}

std::string LadderBonus::Line(int bonus) {
    if (bonus == 0) return {};
    return "+" + std::to_string(bonus) + " " + engine::LocalizationTable::Instance().Translate(kLineTerm);
}

std::string LadderBonus::Percent(int incomeAdd) { return "+" + std::to_string(incomeAdd) + "%"; }

int LadderBonus::CurrentIncomeAdd() {
    const std::optional<LadderRule>& rule = DataCache::Instance().currentRule;
    return rule ? rule->income_add : 0;
}

void LadderBonus::ShowLine(engine::Text* text, int bonus) {
    if (!text) return;
    // For a bonus of 0 the old text stays on the hidden object; it is rewritten before the next
    // non-zero bonus shows.
    text->GetGameObject()->SetActive(bonus != 0);
    if (bonus != 0) text->SetText(Line(bonus));
}

LadderZones LadderZones::Of(const LadderRule& rule, int rows) {
    LadderZones zones;
    if (rule.rise > 0) zones.promotedTo = rule.rise;
    // The + 1 makes the zone hold exactly `drop` places: 50 rows and a drop of 10 give 41 to 50. A
    // drop that covers the whole list gives no zone.
    if (rule.drop > 0 && rule.drop < rows) zones.relegatedFrom = rows - rule.drop + 1;
    return zones;
}

void LadderBadge::Show(engine::Image* icon, engine::Text* title, int level) {
    if (title) title->SetText(ResourcesPathGetter::GetLadderName(level));
    if (!icon) return;
    icon->SetSprite(ResourcesPathGetter::GetLadderIcon(level));
    engine::GameObject& object = *icon->GetGameObject();
    // All three decorations are visited, not just the level's own, so an icon reused for another
    // level loses the old one. Level 5 turns on "ladder_5" and turns off the other two.
    for (int decorated = 4; decorated <= 6; ++decorated) {
        if (engine::GameObject* child = object.FindChild("ladder_" + std::to_string(decorated)))
            child->SetActive(level > 3 && decorated == level);
    }
}

void LadderBadge::ShowHeadAndFrame(engine::Image* head, engine::Image* frame, int level) {
    if (head) {
        head->SetSprite(ResourcesPathGetter::GetLadderHead(level));
        head->GetGameObject()->SetActive(true);
    }
    if (frame) {
        frame->SetSprite(ResourcesPathGetter::GetLadderFrame(level));
        frame->GetGameObject()->SetActive(level > 0);
    }
}

const RankCellData* LadderOwnRow(const RankLevelData& list) {
    const int place = list.ladder_info.rank_current;
    // Places count from 1. Zero and negative places must be refused before the cast, which would
    // turn a negative into a huge index.
    if (place < 1 || static_cast<size_t>(place) > list.rank.size()) return nullptr;
    const RankCellData& row = list.rank[static_cast<size_t>(place) - 1];
    // The pointer leads into `list.rank`, so it holds only while the list lives and its rows are
    // not moved.
    return row.user_id == UserData::GetInstance().user_id ? &row : nullptr;
}

std::optional<LadderRule> LadderRuleOf(int level) {
    const std::optional<std::vector<LadderRule>>& rules = DataCache::Instance().rules;
    // The level is the index itself, with level 0 first. The rule is returned as a copy, so it
    // outlasts a change of the cache.
    if (rules && level >= 0 && static_cast<size_t>(level) < rules->size()) return (*rules)[static_cast<size_t>(level)];
    engine::Log::Warning("Ladder: no rule for level " + std::to_string(level) + "; no zones are shown");
    return std::nullopt;
}

engine::SequenceHandle LadderArrow::Bob(engine::Handle<engine::RectTransform> arrow, float amplitude) {
    if (!arrow) return {};
    // The rest height is read once, here. Starting a second bob while one is in motion would take
    // a displaced height as the rest.
    const float rest = arrow->AnchoredPosition().y;
    auto to = [arrow](float y, float seconds) {
        std::function<float()> get = [arrow] { return arrow ? arrow->AnchoredPosition().y : 0.0f; };
        // The arrow can vanish before the sequence is killed, so the handle is tested at each
        // step. Reading x afresh leaves sideways moves by others alone.
        std::function<void(const float&)> set = [arrow](const float& v) {
            if (arrow) arrow->SetAnchoredPosition({arrow->AnchoredPosition().x, v});
        };
        return engine::Tweens::To<float>(get, set, y, seconds).SetEase(engine::Ease::Linear);
    };
    engine::SequenceHandle seq = engine::Tweens::Sequence();
    // From a rest of 100 with amplitude 10 the legs end at 110, 90 and 100. The middle leg covers
    // twice the distance in twice the time, so the speed stays even, and ending at the rest lets
    // the loop repeat without a jump.
    seq.Append(to(rest + amplitude, kRiseSeconds))
        .Append(to(rest - amplitude, kFallSeconds))
        .Append(to(rest, kRiseSeconds));
    seq.SetLoops(-1);
    return seq;
}

}  // namespace game
