#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/ui/SpriteTable.h"
#include "src/career/ScoreDisplay.h"
#include "src/career/SingleGameConfig.h"
#include "src/career/SingleGameWindow.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/LevelInfo.h"
#include "src/startup/starter.h"
#include "src/verararo/models/CombineHero.h"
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

// Every picture the HUD can ask for is in the sprite catalogue: a shot's score in every language the game
// offers, and the icon of every catalogue item on the frame of each quality.
TEST_F(CareerContentTest, EveryScorePictureAndItemIconIsInTheSpriteCatalogue) {
    ASSERT_EQ(engine::SpriteTable::LoadCatalogue(game::starter::kSpriteCatalogue), "");
    for (const char* language : {"Chinese", "Chinese (Traditional)", "English", "German", "Japanese", "Korean",
                                 "Portuguese", "Spanish", "Turkish", "French"}) {
        for (int grade = -1; grade <= 11; ++grade) {
            for (int score = 0; score <= 20; ++score) {
                if (game::ScoreDisplay::TwoDigits(score, grade)) {
                    EXPECT_TRUE(engine::SpriteTable::Has("score/game_battle_num" + std::to_string(score / 10)));
                    EXPECT_TRUE(engine::SpriteTable::Has("score/game_battle_num" + std::to_string(score % 10)));
                } else {
                    const std::string sprite = game::ScoreDisplay::SingleSprite(score, grade, language);
                    EXPECT_TRUE(engine::SpriteTable::Has(sprite)) << sprite;
                }
            }
        }
    }
    auto text = engine::Resources::Load<engine::TextAsset>("config/category");
    ASSERT_NE(text, nullptr);
    const nlohmann::json items = nlohmann::json::parse(text->Text());
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) {
        const std::string icon = "icon/" + std::to_string(item.at("id").get<int>());
        EXPECT_TRUE(engine::SpriteTable::Has(icon)) << icon;
    }
    auto hud = engine::Resources::Load<engine::Template>("prefab/ui/SingleGame");
    ASSERT_NE(hud, nullptr);
    auto* window = hud->Instantiate()->GetComponent<game::SingleGameWindow>();
    ASSERT_NE(window, nullptr);
    for (const std::string& frame : window->frameSprites) EXPECT_TRUE(engine::SpriteTable::Has(frame)) << frame;
}

}  // namespace
