#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"
#include "src/data/tables/HuntingScene.h"
#include "src/shell/windows/UIManager.h"
#include "tests/support/ServerTest.h"

namespace game {
class HuntingAnimal;
class HuntingGame;
struct HuntingAnimalConfig;
}

namespace hunting_test {

// A hunting match as the matching window leaves it: the shipped tables read, the real UI root and window
// table, a main camera, a scene root, the player's body "1" and a match reply whose opponent has bow 10301,
// arrow 20301 and sight 30301, on arena 1 with layout key "1".
class HuntingTest : public testing_support::ServerTest {
protected:
    void SetUp() override;

    game::UIManager& ui() { return *game::UIManager::Instance(); }
    // The arena of the match: its id and layout key.
    static void UseEntry(int id, const std::string& layoutKey);
    // `scene` becomes layout `key` of the tables and the arena's layout.
    static void UseLayout(int key, const game::HuntingScene& scene);
    // The controller made under the scene root, as the matching window makes it.
    game::HuntingGame* Enter();
    // The loading screen's part of the handshake sent by the test: up to the end of the asset chain; false
    // when "Msg_SingleGameLoadOver" never came.
    bool LoadAssets();
    // Loading screen gone, sweep run, HUD open and entered, first wind animation over: play has begun.
    bool Play();
    // An animal of table row `row` (its model `prefabName`) at `at`, named, initialised and kept as the
    // controller makes and keeps its animals.
    game::HuntingAnimal& PlaceAnimal(const game::HuntingAnimalConfig& row, engine::Vector3 at);

    engine::Camera* camera = nullptr;
    engine::GameObject* sceneRoot = nullptr;
    game::HuntingGame* controller = nullptr;
};

// The shipped configuration tables read as start-up reads them (fixed culture, converting mapper).
bool ReadShippedTables();

// A layout point at (x, 0, z) listing `animals`.
game::HuntingPoint Point(float x, float z, std::vector<int> animals);
// A layout without start animals whose birth points all list `animals`.
game::HuntingScene SpawnLayout(int min, int max, float refreshSpeed, std::vector<int> animals);

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what, float tolerance = 1e-3f);
// The animal set off from `start` on its first walk: it stands on the straight way from there to the walk's
// destination.
void ExpectWalkedFrom(const engine::GameObject& animal, engine::Vector3 start);

}  // namespace hunting_test
