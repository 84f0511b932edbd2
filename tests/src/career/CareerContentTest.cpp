#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "src/career/LevelInfo.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/JsonMapper.h"
#include "src/data/UserData.h"
#include "src/verararo/CombineHero.h"
#include "tests/support/GameTest.h"

using game::SingleGameConfig;

namespace {

class CareerContentTest : public testing_support::GameTest {};

// Every built-in level's scenery exists in both scene groups, builds cleanly and carries no collider: the
// scenery is loaded by every level and must never stand in the way of a shot or a trigger.
TEST_F(CareerContentTest, EveryLevelsSceneryLoadsInBothSceneGroups) {
    std::set<std::string> paths;
    for (int id = 1; id <= SingleGameConfig::kLastLevel; ++id) {
        auto text = engine::Resources::Load<engine::TextAsset>("levels/level_" + std::to_string(id));
        ASSERT_NE(text, nullptr) << id;
        std::string error;
        std::optional<game::LevelInfo> level =
            game::JsonMapper::ReadObject<game::LevelInfo>(text->Text(), game::JsonMapper::Mode::Plain, error);
        ASSERT_TRUE(level) << id << ": " << error;
        SingleGameConfig::config = *level;
        for (bool old : {false, true}) {
            game::UserData::GetInstance().useOldScene = old;
            paths.insert(SingleGameConfig::SelectCJ());
        }
    }
    EXPECT_TRUE(paths.count("prefab/cj/scene-1-old")) << "the old-scene group is in use";
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto templ = engine::Resources::Load<engine::Template>(path);
        ASSERT_NE(templ, nullptr);
        engine::GameObject* scenery = templ->Instantiate();
        EXPECT_NE(scenery->FindChild("ground"), nullptr);
        EXPECT_NE(scenery->FindChild("backdrop"), nullptr);
        EXPECT_TRUE(scenery->GetComponentsInChildren<engine::Collider>(true).empty());
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Prefab")) << "every component was read";
}

// A login reply's sex is "0" or "1", and a record that never had one keeps "null"; each names a full-body
// archer that can be dressed.
TEST_F(CareerContentTest, EverySexALoginCanCarryHasAnArcherBody) {
    for (const char* sex : {"0", "1", "null"}) {
        SCOPED_TRACE(sex);
        auto templ = engine::Resources::Load<engine::Template>(std::string("prefab/hero/hero_") + sex);
        ASSERT_NE(templ, nullptr);
        engine::GameObject* archer = templ->Instantiate();
        EXPECT_NE(archer->GetComponent<game::CombineHero>(), nullptr);
        EXPECT_NE(archer->FindChild("Bip/xian"), nullptr) << "the arrow's bone";
        EXPECT_NE(archer->FindChild("Bip/effRoot"), nullptr) << "the bow effect's root";
    }
}

}  // namespace
