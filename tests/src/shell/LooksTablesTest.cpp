#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/scene3d/MeshStandIns.h"
#include "engine/ui/SpriteTable.h"
#include "src/startup/starter.h"
#include "tests/support/GameTest.h"

namespace {

// Every "sprite" and "mesh" value in the object trees under resources/.
void Collect(const nlohmann::json& node, std::set<std::string>& sprites, std::set<std::string>& meshes) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (value.is_string() && key == "sprite" && !value.get<std::string>().empty())
                sprites.insert(value.get<std::string>());
            if (value.is_string() && key == "mesh") meshes.insert(value.get<std::string>());
            Collect(value, sprites, meshes);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) Collect(value, sprites, meshes);
    }
}

class LooksTablesTest : public testing_support::GameTest {};

// A template that names a sprite or a mesh the tables do not know would be drawn flat or not at all.
TEST_F(LooksTablesTest, StartUpLoadsALookForEverySpriteAndMeshTheTemplatesName) {
    game::starter::LoadLooks();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "starter:")) << "both tables load whole";

    std::set<std::string> sprites, meshes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Resources::Root())) {
        if (entry.path().extension() != ".prefab") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path();
        Collect(doc, sprites, meshes);
    }
    EXPECT_GT(sprites.size(), 10u);
    EXPECT_GT(meshes.size(), 50u);
    for (const std::string& sprite : sprites) {
        const auto info = engine::SpriteTable::Find(sprite);
        ASSERT_TRUE(info) << "sprite '" << sprite << "' has no row in the catalogue";
        if (!info->image.empty()) {
            EXPECT_TRUE(std::filesystem::exists(engine::Resources::Root() + "/" + info->image))
                << "sprite '" << sprite << "' names a missing picture " << info->image;
        }
    }
    for (const std::string& mesh : meshes) {
        EXPECT_NE(engine::MeshStandIns::Find(mesh), nullptr) << "mesh '" << mesh << "' has no stand-in";
    }
}

}  // namespace
