/*
 * Loads the shipped tables, models and maps and checks that they hold what the hunting code looks
 * up by name, component or id. Each test walks the data itself, table rows or served arenas or map
 * numbers, builds the matching prefab through Make and inspects the result. At the end it searches
 * the log for prefab errors, which catches parts that were dropped while loading without leaving a
 * null behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/NavAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/HuntingTrigger.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/GameTest.h"

namespace {

class HuntingContentTest : public testing_support::GameTest {
protected:
    // Returns null when the template cannot be loaded, so a wrong path fails the caller's own
    // check under the trace of that row or arena.
    static engine::GameObject* Make(const std::string& path) {
        auto templ = engine::Resources::Load<engine::Template>(path);
        return templ ? templ->Instantiate() : nullptr;
    }
};

// What the animal's behaviour, its state machine and the AI hunter look for on every model.
TEST_F(HuntingContentTest, EveryAnimalOfBothTablesHasAModelWithItsParts) {
    for (const std::string tag : {"", "New"}) {
        // The tag selects which animal table is read, so it has to be set before
        // ReadShippedTables.
        game::UserData::GetInstance().newConfigTag = tag;
        ASSERT_TRUE(hunting_test::ReadShippedTables());
        for (const auto& [id, row] : game::GameData::GetInstance().HuntingAnimalDic) {
            SCOPED_TRACE(row.prefabName + " of table \"" + tag + "\"");
            // The path is the common prefix plus the row's prefabName, so a misspelt name in the
            // table shows up here as a missing model.
            engine::GameObject* animal = Make(game::HuntingGame::kAnimalPathPrefix + row.prefabName);
            ASSERT_NE(animal, nullptr);
            auto* volume = animal->GetComponent<engine::SphereCollider>();
            ASSERT_NE(volume, nullptr);
            // The volume must be a trigger to report contacts without pushing other bodies.
            EXPECT_TRUE(volume->IsTrigger());
            EXPECT_NE(animal->GetComponent<engine::NavAgent>(), nullptr);
            auto* clips = animal->GetComponent<engine::ClipPlayer>();
            ASSERT_NE(clips, nullptr);
            for (const char* clip : {"idle", "walk", "run", "atk", "death"})
                EXPECT_TRUE(clips->HasClip(clip)) << clip;
            // The attack and the death are timed by their clip's end: they must not wrap.
            for (const char* once : {"atk", "death"}) {
                const engine::AnimationClip* clip = clips->GetClip(once);
                // A looping clip has no end to wait for, so the attack or the death would not
                // finish.
                EXPECT_TRUE(clip && !clip->loop) << once;
            }
            EXPECT_NE(animal->FindChild("tanhao"), nullptr);
            // The slash walks down the tree: a child Slider under BloodCanvas, not a child with a
            // slash in its name.
            engine::GameObject* bar = animal->FindChild("BloodCanvas/Slider");
            ASSERT_NE(bar, nullptr);
            EXPECT_NE(bar->GetComponent<engine::Slider>(), nullptr);
            for (const char* source : {"music", "musicHit"}) {
                engine::GameObject* child = animal->FindChild(source);
                ASSERT_NE(child, nullptr) << source;
                EXPECT_NE(child->GetComponent<engine::AudioSource>(), nullptr) << source;
            }
            engine::GameObject* points = animal->FindChild("AIPoints");
            ASSERT_NE(points, nullptr);
            EXPECT_GE(points->ChildCount(), 2u);
        }
    }
    // Checked once after both tables; the log keeps the errors of all the models built above.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Prefab")) << "every component was read";
}

// The local game server's hunting arenas: each id has its map and each layout key names a layout.
TEST_F(HuntingContentTest, EveryServedHuntingArenaHasAMapAndALayout) {
    ASSERT_TRUE(hunting_test::ReadShippedTables());
    std::string error;
    auto economy = engine::Resources::LoadJsonObject("server/economy", error);
    ASSERT_TRUE(economy) << error;
    ASSERT_TRUE(economy->contains("huntingArenas"));
    const nlohmann::json& arenas = economy->at("huntingArenas");
    ASSERT_FALSE(arenas.empty());
    for (const nlohmann::json& arena : arenas) {
        const int id = arena.at("id").get<int>();
        SCOPED_TRACE("arena " + std::to_string(id));
        // An arena's id doubles as the number of its map, so arena 2 needs the prefab with the map
        // prefix followed by 2.
        EXPECT_NE(Make(game::HuntingGame::kMapPathPrefix + std::to_string(id)), nullptr);
        const std::string key = arena.at("useEditorLevel").get<std::string>();
        // The key must hold text before it is converted, because std::stoi throws on an empty
        // string.
        ASSERT_FALSE(key.empty());
        // The key is stored as text but the layouts are keyed by number, so "3" has to be found as
        // 3.
        EXPECT_TRUE(game::GameData::GetInstance().HuntingSceneDic.count(std::stoi(key))) << key;
    }
    for (const char* path : {"prefab/hunting/guanmu-1", "prefab/hunting/guanmu-2", "prefab/hunting/flag_blue",
                             "prefab/hunting/flag_red"}) {
        EXPECT_NE(Make(path), nullptr) << path;
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Prefab")) << "every component was read";
}

// The maps' props stop arrows: trigger volumes with the stopping behaviour, clear of the field where the
// animals roam (|x| up to 30, z 25 to 85) and of the hunters, some within an arrow's 60 m.
TEST_F(HuntingContentTest, EveryHuntingMapStopsArrowsAtItsPropsOutsideTheField) {
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE("map " + std::to_string(id));
        engine::GameObject* map = Make(game::HuntingGame::kMapPathPrefix + std::to_string(id));
        ASSERT_NE(map, nullptr);
        // The argument true includes inactive children, so volumes switched off in the prefab are
        // checked as well.
        const auto volumes = map->GetComponentsInChildren<game::HuntingTrigger>(true);
        ASSERT_GE(volumes.size(), 4u);
        size_t inReach = 0;
        for (const game::HuntingTrigger* volume : volumes) {
            const auto* box = volume->GetGameObject()->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->IsTrigger());
            const engine::Vector3 at = volume->GetTransform().Position();
            // Leaves a margin of 8 m beside the field (38 against 30) or 10 m behind it (95
            // against 85). A volume at x = -40, z = 50 passes, one at x = 20, z = 90 does not. The
            // centre is tested, so a volume's size has to fit in that margin.
            EXPECT_TRUE(std::abs(at.x) >= 38 || at.z >= 95) << at.x << ", " << at.z;
            // The comparison adds 1 or 0. The bound of 55 m stays 5 m under an arrow's 60 m reach
            // from the player's stand.
            inReach += engine::Vector3::Distance(at, game::HuntingGameConfig::readyPos1) < 55;
        }
        // One volume in reach is enough; with none, no arrow on this map could ever be stopped by
        // a prop.
        EXPECT_GT(inReach, 0u);
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Prefab")) << "every component was read";
}

}  // namespace
