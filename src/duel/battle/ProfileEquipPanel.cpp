/*
 * Shows one equipment level as a name, three texts and three bars. A level id arrives through
 * SetData or, in a profile window, from the shown career record through Init; the subclass's Fill
 * turns it into a Row and Show writes that Row to the layout. Each subclass supplies its own
 * table, units and maxima and keeps the level record it last used. The layout parts are looked up
 * in Awake, so a level must not be set before that.
 */
#include "src/duel/battle/ProfileEquipPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/CareerData.h"
#include "src/data/cache/ProfileRoad.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

std::string Term(std::string_view term) { return engine::LocalizationTable::Instance().Translate(term); }

}  // namespace

void ProfileEquipPanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    equipName = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "equipName"));
    // Layout names count from 1 and the arrays from 0: index 0 holds "attr1Value" and
    // "progressBar1".
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        values_[i] = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "attr" + n + "Value"));
        bars_[i] = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "progressBar" + n));
    }
}

void ProfileEquipPanel::Start() {
    Init();
    // Set after the first Init, so an OnEnable that precedes Start does nothing and the first fill
    // is not done twice.
    inited = true;
}

void ProfileEquipPanel::OnEnable() {
    if (inited) Init();
}

void ProfileEquipPanel::Init() {
    if (!inProfile) return;
    const CareerData* shown = ProfileRoad::ShownCareer(GetGameObject());
    if (!shown) {
        engine::Log::Error("UI: " + GetGameObject()->Name() + " is marked for a profile window but has none");
        return;
    }
    SetData(LevelOf(*shown));
}

void ProfileEquipPanel::SetData(int id) { Show(Fill(id)); }

void ProfileEquipPanel::Show(const Row& row) {
    const GameData& data = GameData::GetInstance();
    const auto category = data.ItemData.find(row.category);
    // An unknown category clears the name, so the previous item's name does not stay above the new
    // values.
    if (engine::Text* name = equipName.Get())
        name->SetText(category != data.ItemData.end() ? Term(category->second.name) : std::string());
    for (int i = 0; i < 3; ++i) {
        SetValue(i, row.values[i]);
        if (engine::Image* bar = bars_[i].Get()) bar->SetFillAmount(row.fills[i]);
    }
}

void ProfileEquipPanel::SetValue(int index, const std::string& text) {
    if (engine::Text* value = values_[index].Get()) value->SetText(text);
}

// The suffix becomes part of the format pattern, so it must hold no braces. 12.34 with "%" uses
// "{0:F1}%" and reads 12.3%, or 12,3% in a culture with a decimal comma.
std::string ProfileEquipPanel::Decimal(double value, const char* suffix) {
    return engine::NumberFormat::Format(std::string("{0:F1}") + suffix, value,
                                        ProjectConst::GetCurrentCulture());
}

ProfileEquipPanel::Row ProfileBow::Fill(int id) {
    const GameData& data = GameData::GetInstance();
    const auto found = data.BowLevelDic.find(data.ValidBowLevel(id));
    // ValidBowLevel has already replaced an unknown id; the default record covers the case where
    // even its answer has no row, such as an empty table.
    levelData = found != data.BowLevelDic.end() ? found->second : BowLevel{};
    const BowLevel& l = levelData;
    // Text and fill at the same index describe the same value, so both lists must keep one order.
    // A pull speed of 30 against a maximum of 40 fills its bar to 0.75.
    return {l.cate_id,
            {Decimal(l.pull_speed_show), Decimal(l.atk_add_show, "%"), Decimal(l.range_show, "m")},
            {static_cast<float>(l.pull_speed_show / ProjectConst::MaxPullSpeed),
             static_cast<float>(l.atk_add_show / ProjectConst::MaxBowAtkAddNum),
             static_cast<float>(l.range_show / ProjectConst::MaxBowRange)}};
}

int ProfileBow::LevelOf(const CareerData& data) const { return data.bow; }

// Works as ProfileBow::Fill does, on the arrow table; its three values carry no unit.
ProfileEquipPanel::Row ProfileArrow::Fill(int id) {
    const GameData& data = GameData::GetInstance();
    const auto found = data.ArrowLevelDic.find(data.ValidArrowLevel(id));
    levelData = found != data.ArrowLevelDic.end() ? found->second : ArrowLevel{};
    const ArrowLevel& l = levelData;
    return {l.cate_id,
            {Decimal(l.defend_show), Decimal(l.atk_show), Decimal(l.speed_show)},
            {static_cast<float>(l.defend_show / ProjectConst::MaxDefend),
             static_cast<float>(l.atk_show / ProjectConst::MaxArrowAtk),
             static_cast<float>(l.speed_show / ProjectConst::MaxArrowSpeed)}};
}

int ProfileArrow::LevelOf(const CareerData& data) const { return data.arrow; }

ProfileEquipPanel::Row ProfileSight::Fill(int id) {
    const GameData& data = GameData::GetInstance();
    const auto found = data.SightLevelDic.find(data.ValidSightLevel(id));
    levelData = found != data.SightLevelDic.end() ? found->second : SightLevel{};
    const SightLevel& l = levelData;
    return {l.cate_id,
            {Decimal(l.aim_speed_show), Decimal(l.zoom_show), DistanceText(l.realShowDis)},
            {static_cast<float>(l.aim_speed_show / ProjectConst::MaxAimSpeed),
             static_cast<float>(l.zoom_show / ProjectConst::MaxZoom), l.realShowDis ? 1.0f : 0.0f}};
}

int ProfileSight::LevelOf(const CareerData& data) const { return data.sight; }

std::string ProfileSight::DistanceText(bool shown) { return Term(shown ? "have" : "not_have"); }

void ProfileSight::Update() {
    // Renews the third text alone; the name and the two numbers are written again at the next
    // Show. Waiting for inited leaves the text untouched until Start has had its chance to load a
    // level.
    if (inited) SetValue(2, DistanceText(levelData.realShowDis));
}

}  // namespace game
