#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/scene3d/MeshStandIns.h"
#include "engine/ui/SpriteTable.h"
#include "src/data/cache/RewardData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/RewardItemLook.h"
#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/SingleSlot.h"
#include "src/rewards/boxes/opening/OpenBoxLooks.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/startup/starter.h"
#include "tests/support/GameTest.h"

namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Calls `visit(key, value)` for every member of every object in the tree.
void EachMember(const nlohmann::json& node,
                const std::function<void(const std::string&, const nlohmann::json&)>& visit) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            visit(key, value);
            EachMember(value, visit);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) EachMember(value, visit);
    }
}

std::vector<std::filesystem::path> Files(const std::string& folder, const std::string& extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(engine::Resources::Root() + "/" + folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    return files;
}

// Every integer the resources' tables hold under one of `keys`.
std::set<int> TableValues(const std::set<std::string>& keys) {
    std::set<int> values;
    for (const std::string folder : {"config", "server"}) {
        for (const auto& path : Files(folder, ".json")) {
            EachMember(ReadJson(path), [&](const std::string& key, const nlohmann::json& value) {
                if (!keys.count(key)) return;
                if (value.is_number_integer()) values.insert(value.get<int>());
                if (value.is_string() && !value.get<std::string>().empty() &&
                    value.get<std::string>().find_first_not_of("0123456789") == std::string::npos)
                    values.insert(std::stoi(value.get<std::string>()));
            });
        }
    }
    return values;
}

// A place that asks the catalogue for sprites by name: the layouts' fields, the tables' ids that the code
// turns into names, and the names the code builds by quality, level or rank.
struct Source {
    const char* what;
    std::function<std::set<std::string>()> names;
};

const std::vector<Source>& Sources() {
    static const std::vector<Source> sources = {
        {"the layouts' sprite fields",
         [] {
             std::set<std::string> names;
             for (const auto& path : Files("", ".prefab")) {
                 EachMember(ReadJson(path), [&](const std::string& key, const nlohmann::json& value) {
                     if (key == "sprite" && value.is_string() && !value.get<std::string>().empty())
                         names.insert(value.get<std::string>());
                 });
             }
             return names;
         }},
        // Bows, arrows and sights: "icon/" and the category of every item the equipment table and the rewards
        // of the tables (wheels, daily gift, mail, offers, mystery shop, codes) name; coins and cash are
        // drawn with their own pictures.
        {"the tables' items",
         [] {
             std::set<std::string> names;
             for (const auto& item : ReadJson(engine::Resources::Root() + "/config/category.json"))
                 names.insert("icon/" + std::to_string(item.value("id", 0)));
             for (int id : TableValues({"item_id", "itemId", "reward_id"})) {
                 if (id == game::RewardData::kCoin || id == game::RewardData::kCash) continue;
                 names.insert("icon/" + std::to_string(game::ItemCategoryId(id)));
             }
             names.insert({"common/coin", "common/cash", "common/coin_big", "common/cash_big"});
             return names;
         }},
        {"equipment frames by quality",
         [] {
             const game::QualitySprites frames;
             return std::set<std::string>{frames.green, frames.blue, frames.yellow, frames.red,
                                          "equip/frame_0"};
         }},
        // The boxes and card packs of every quality the tables give, and the box pictures of every level.
        {"boxes by quality and level",
         [] {
             std::set<std::string> names;
             for (int quality : TableValues({"boxQuality", "box_id", "ladderRewardQuality"})) {
                 names.insert(game::ResourcesPathGetter::GetChestPathByQuality(quality));
                 names.insert(game::ResourcesPathGetter::GetChestOpenPathByQuality(quality));
             }
             for (int quality = 1; quality < 1 + game::SingleSlot::kSprites; ++quality)
                 names.insert(game::SingleSlot::CardSprite(quality, false));
             for (int quality = game::SingleSlot::kFirstAsymmetric;
                  quality < game::SingleSlot::kFirstAsymmetric + game::SingleSlot::kSpritesAsy; ++quality)
                 names.insert(game::SingleSlot::CardSprite(quality, true));
             for (int level = 1; level <= game::kBoxLevelCount; ++level) {
                 names.insert(game::OpenBoxLooks::ClosedSprite(static_cast<game::BoxLevel>(level)));
                 names.insert(game::OpenBoxLooks::OpenSprite(static_cast<game::BoxLevel>(level)));
             }
             return names;
         }},
        // The ladder's ranks: badge, head and frame of each, and the heads and frames the tables hand out.
        {"heads, frames and badges",
         [] {
             std::set<std::string> names;
             for (int level = 0; level < static_cast<int>(std::size(game::ResourcesPathGetter::ladderName));
                  ++level) {
                 names.insert(game::ResourcesPathGetter::GetLadderIcon(level));
                 names.insert(game::ResourcesPathGetter::GetLadderHead(level));
                 names.insert(game::ResourcesPathGetter::GetLadderFrame(level));
             }
             for (int head : TableValues({"head_id", "headId"}))
                 names.insert("head/head_" + std::to_string(head));
             for (int frame : TableValues({"frame_id", "frameId"}))
                 names.insert("head/head_frame_" + std::to_string(frame));
             return names;
         }},
        // A nation the game cannot read, and Taiwan's two pictures.
        {"flags",
         [] {
             return std::set<std::string>{game::SDKManager::GetTWFlagName("?"),
                                          game::SDKManager::GetTWFlagName("TPE"),
                                          game::SDKManager::GetTWFlagName("TW")};
         }},
    };
    return sources;
}

// A name with a row of its own in the catalogue, or a row for a part of its folder ("map/bar*"), as opposed
// to the folder's catch-all ("map/*").
bool Drawn(const std::string& sprite) {
    static const nlohmann::json catalogue = ReadJson(engine::Resources::Root() + "/config/sprites.json");
    const size_t folder = sprite.find('/') + 1;
    for (const auto& [key, row] : catalogue.items()) {
        if (key == sprite) return true;
        if (key.size() > folder + 1 && key.back() == '*' &&
            sprite.compare(0, key.size() - 1, key, 0, key.size() - 1) == 0)
            return true;
    }
    return false;
}

class LooksTablesTest : public testing_support::GameTest {};

// A name the catalogue cannot draw shows the neutral stand-in tile instead of the thing it names.
TEST_F(LooksTablesTest, TheCatalogueDrawsEverySpriteTheLayoutsTablesAndCodeAskFor) {
    game::starter::LoadLooks();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "starter:")) << "both tables load whole";
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.what);
        const std::set<std::string> names = source.names();
        EXPECT_FALSE(names.empty()) << source.what << " asks for nothing: its reading is broken";
        for (const std::string& sprite : names) {
            const auto info = engine::SpriteTable::Find(sprite);
            EXPECT_TRUE(info) << "'" << sprite << "' (" << source.what << ") has no row in the catalogue";
            // A folder's catch-all row is the stand-in for names nobody drew, not a picture of the thing.
            const std::string folder = sprite.substr(0, sprite.find('/') + 1) + "*";
            if (info && !Drawn(sprite))
                ADD_FAILURE() << "'" << sprite << "' (" << source.what
                              << ") is only drawn by the stand-in row '" << folder << "'";
            if (info && !info->image.empty()) {
                EXPECT_TRUE(std::filesystem::exists(engine::Resources::Root() + "/" + info->image))
                    << "sprite '" << sprite << "' names a missing picture " << info->image;
            }
        }
    }
}

// Every "mesh" value of the layouts has a stand-in.
TEST_F(LooksTablesTest, StartUpLoadsAStandInForEveryMeshTheTemplatesName) {
    game::starter::LoadLooks();
    std::set<std::string> meshes;
    for (const auto& path : Files("", ".prefab")) {
        const auto doc = ReadJson(path);
        ASSERT_FALSE(doc.is_discarded()) << path;
        EachMember(doc, [&](const std::string& key, const nlohmann::json& value) {
            if (key == "mesh" && value.is_string()) meshes.insert(value.get<std::string>());
        });
    }
    EXPECT_GT(meshes.size(), 50u);
    for (const std::string& mesh : meshes)
        EXPECT_NE(engine::MeshStandIns::Find(mesh), nullptr) << "mesh '" << mesh << "' has no stand-in";
}

}  // namespace
