/*
 * Registers the career's components and windows by name so that scene data can create them, some
 * with a reader that copies JSON fields into the object. The readers share one contract: an absent
 * field leaves the member as it was and succeeds, while a field of the wrong shape fills `error`
 * and returns false. Types are tested before each `get`, because nlohmann::json throws on a
 * mismatch.
 */
#include "src/career/CareerComponents.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/Prefab.h"
#include "src/career/BuyAimWindow.h"
#include "src/career/GuideGame.h"
#include "src/career/GuidePanel.h"
#include "src/career/GuideWindow.h"
#include "src/career/LevelInfoWindow.h"
#include "src/career/MapWindow.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameWindow.h"
#include "src/career/SingleLevel.h"
#include "src/career/SingleLoseWindow.h"
#include "src/career/SingleMoreArrowWindow.h"
#include "src/career/SingleWinMoreArrowWindow.h"
#include "src/career/SingleWinWindow.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

namespace {

// "frameSprites": the four frame sprites of the equipped arrow, by quality from Normal.
bool ReadHud(SingleGameWindow& hud, const nlohmann::json& fields, std::string& error) {
    if (!fields.contains("frameSprites")) return true;
    const nlohmann::json& frames = fields["frameSprites"];
    // The required length comes from the HUD's own array, so each index in the loop below is valid
    // on both sides.
    if (!frames.is_array() || frames.size() != hud.frameSprites.size()) {
        error = "\"frameSprites\" must list four sprite names, Normal to Legend";
        return false;
    }
    for (size_t i = 0; i < hud.frameSprites.size(); ++i) {
        // Checked entry by entry: with a bad third name, the first two have already been stored
        // when this returns false.
        if (!frames[i].is_string()) {
            error = "\"frameSprites\" must list four sprite names, Normal to Legend";
            return false;
        }
        hud.frameSprites[i] = frames[i].get<std::string>();
    }
    return true;
}

// "sps", "spsOpen": the closed and opened star-box pictures, by quality from 1.
bool ReadMap(MapWindow& map, const nlohmann::json& fields, std::string& error) {
    // One loop serves both lists; the pairs hold pointers, so the names land in the map's own
    // members.
    for (auto [key, list] : {std::pair{"sps", &map.sps}, std::pair{"spsOpen", &map.spsOpen}}) {
        // Each key is optional by itself: with only "spsOpen" given, `sps` keeps its values.
        if (!fields.contains(key)) continue;
        const nlohmann::json& names = fields[key];
        if (!names.is_array() || names.size() != list->size()) {
            error = std::string("\"") + key + "\" must list four sprite names, quality 1 to 4";
            return false;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            if (!names[i].is_string()) {
                error = std::string("\"") + key + "\" must list four sprite names, quality 1 to 4";
                return false;
            }
            (*list)[i] = names[i].get<std::string>();
        }
    }
    return true;
}

}  // namespace

void RegisterCareerComponents() {
    engine::ComponentRegistry::Register<SingleGame>("SingleGame");
    engine::ComponentRegistry::Register<GuideGame>("GuideGame");
    engine::ComponentRegistry::Register<GuidePanel>(
        "GuidePanel", [](GuidePanel& panel, const nlohmann::json& fields, std::string& error) {
            if (!fields.contains("mode")) return true;
            // Stricter than a plain number test: 1 and -1 pass, while 1.0 and "1" are refused.
            if (!fields["mode"].is_number_integer()) {
                error = "\"mode\" must be an integer: 1 for the sight hint, any other for the wind hint";
                return false;
            }
            panel.mode = fields["mode"].get<int>();
            return true;
        });
    RegisterWindow<GuideWindow>("GuideWindow");
    RegisterWindow<SingleGameWindow>("SingleGameWindow", ReadHud);
    RegisterWindow<BuyAimWindow>("BuyAimWindow");
    RegisterWindow<LevelInfoWindow>("LevelInfoWindow");
    RegisterWindow<MapWindow>("MapWindow", ReadMap);
    engine::ComponentRegistry::Register<SingleLevel>(
        "SingleLevel", [](SingleLevel& cell, const nlohmann::json& fields, std::string& error) {
            if (!fields.contains("special")) return true;
            // Any string passes, even an empty one; whether such a sprite exists is not checked
            // here.
            if (!fields["special"].is_string()) {
                error = "\"special\" must be the sprite name of every fifth level";
                return false;
            }
            cell.special = fields["special"].get<std::string>();
            return true;
        });
    RegisterWindow<SingleLoseWindow>("SingleLoseWindow");
    RegisterWindow<SingleWinWindow>("SingleWinWindow");
    RegisterWindow<SingleMoreArrowWindow>("SingleMoreArrowWindow");
    RegisterWindow<SingleWinMoreArrowWindow>("SingleWinMoreArrowWindow");
}

}  // namespace game
