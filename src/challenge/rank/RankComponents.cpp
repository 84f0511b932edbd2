/*
 * Ties the class names used in object trees described as data to the ranking feature's component
 * types, so that a tree can name a row, page or window and get the matching class. Two of the
 * names go through RegisterWindow and the others straight into ComponentRegistry.
 */
#include "src/challenge/rank/RankComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "src/challenge/rank/LadderCheckOutWindow.h"
#include "src/challenge/rank/LadderLastPage.h"
#include "src/challenge/rank/LadderPackPanel.h"
#include "src/challenge/rank/LadderPackWindow.h"
#include "src/challenge/rank/RankCell.h"
#include "src/challenge/rank/RankLevelPage.h"
#include "src/challenge/rank/RankNationalPage.h"
#include "src/challenge/rank/RankPage.h"
#include "src/challenge/rank/RankWeekPage.h"
#include "src/challenge/rank/RankWindow.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

void RegisterRankComponents() {
    engine::ComponentRegistry::Register<RankCell>("RankCell");
    engine::ComponentRegistry::Register<LadderCell>("LadderCell");
    RegisterWindow<LadderPackWindow>("LadderPackWindow");
    engine::ComponentRegistry::Register<LadderPackPanel>("LadderPackPanel");
    engine::ComponentRegistry::Register<RankWindow>("RankWindow");
    engine::ComponentRegistry::Register<RankPage>("RankPage");
    engine::ComponentRegistry::Register<RankLevelPage>("RankLevelPage");
    // The one registration here that also reads a field: "rankType" is copied from the tree into
    // the page, so a single class serves both lists. With 1 the page shows the global ranking,
    // with another value the national one. ReadInt's result and its `error` text are passed on
    // unchanged.
    engine::ComponentRegistry::Register<RankNationalPage>(
        "RankNationalPage", [](RankNationalPage& page, const nlohmann::json& fields, std::string& error) {
            return engine::PrefabFields::ReadInt(fields, "rankType", page.rankType, error);
        });
    engine::ComponentRegistry::Register<RankWeekPage>("RankWeekPage");
    engine::ComponentRegistry::Register<RankLastWeekPage>("RankLastWeekPage");
    engine::ComponentRegistry::Register<LadderLastPage>("LadderLastPage");
    RegisterWindow<LadderCheckOutWindow>("LadderCheckOutWindow");
}

}  // namespace game
