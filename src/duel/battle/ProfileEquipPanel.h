#pragma once

#include <array>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/BowLevel.h"
#include "src/data/tables/SightLevel.h"

namespace game {

struct CareerData;

// One piece of equipment with its translated name and three values with bars, filled from 0 to 1 by the
// value over its ProjectConst maximum. In the profile window (the layout's "pWindow": true finds the window
// among the panel's parents) the panel shows the shown record's level at its first frame and on every later
// showing; elsewhere (the match screens) it keeps what SetData gave it. An id its table lacks shows the
// table's first level. Main thread.
//
// Layout parts: "equipName", "attr1Value" .. "attr3Value" (texts), "progressBar1" .. "progressBar3" (images).
class ProfileEquipPanel : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // Shows the level `id` (a level id of the panel's kind).
    void SetData(int id);
    // Shows the level of the profile window's record; nothing without a window.
    void Init();

    bool inited = false;
    bool inProfile = false;  // the layout's "pWindow"

protected:
    struct Row {
        int category = 0;
        std::array<std::string, 3> values;
        std::array<float, 3> fills{};
    };
    virtual Row Fill(int id) = 0;  // validates `id` and keeps its record
    virtual int LevelOf(const CareerData& data) const = 0;

    static std::string Decimal(double value, const char* suffix = "");  // one decimal, screen culture
    void SetValue(int index, const std::string& text);

private:
    void Show(const Row& row);

    engine::Handle<engine::Text> equipName;
    std::array<engine::Handle<engine::Text>, 3> values_;
    std::array<engine::Handle<engine::Image>, 3> bars_;
};

class ProfileBow final : public ProfileEquipPanel {
public:
    BowLevel levelData;

protected:
    Row Fill(int id) override;
    int LevelOf(const CareerData& data) const override;
};

class ProfileArrow final : public ProfileEquipPanel {
public:
    ArrowLevel levelData;

protected:
    Row Fill(int id) override;
    int LevelOf(const CareerData& data) const override;
};

// Its third value is a translated "have" / "not_have", written again every frame once inited so that it
// follows a change of language.
class ProfileSight final : public ProfileEquipPanel {
public:
    SightLevel levelData;
    void Update() override;

protected:
    Row Fill(int id) override;
    int LevelOf(const CareerData& data) const override;

private:
    static std::string DistanceText(bool shown);
};

}  // namespace game
