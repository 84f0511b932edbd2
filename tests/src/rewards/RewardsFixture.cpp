/*
 * Loads the audio table and a small equipment table for the reward-window tests, and supplies
 * helpers that record bus messages, give the player items and read the state of the view.
 */
#include "tests/src/rewards/RewardsFixture.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/BowLevel.h"
#include "src/data/tables/SightLevel.h"
#include "src/shell/sound/SoundManager.h"
#include "src/startup/starter.h"
#include "tests/support/FrameDriver.h"

namespace rewards_test {

namespace {

// Row ids are category * 100 + level, so level 3 of 101 is 10103.
template <class L>
void Levels(std::map<int, L>& table, int category, int count) {
    for (int level = 1; level <= count; ++level) {
        L row;
        row.id = category * 100 + level;
        row.cate_id = category;
        row.exp_to_next = level < count ? 20 : 0;
        table[row.id] = row;
    }
}

}  // namespace

void RewardsTest::SetUp() {
    ShellUiTest::SetUp();
    ASSERT_EQ(engine::AudioClips::LoadTable(game::starter::kAudioClipTable), "");
    game::SoundManager::GetInstance();
    game::GameData& data = game::GameData::GetInstance();
    data.ItemData = {{101, {101, "bow_101", game::EquipQuality::Rare, 10, 0}},
                     {102, {102, "bow_102", game::EquipQuality::Legend, 5, 0}},
                     {201, {201, "arrow_201", game::EquipQuality::Epic, 10, 0}},
                     {301, {301, "sight_301", game::EquipQuality::Normal, 10, 0}}};
    Levels(data.BowLevelDic, 101, 10);
    Levels(data.BowLevelDic, 102, 5);
    Levels(data.ArrowLevelDic, 201, 10);
    Levels(data.SightLevelDic, 301, 10);
    data.OwnItemDic.clear();
}

void RewardsTest::TearDown() {
    // The recorder goes first, so it does not outlast the shell.
    bus.reset();
    ShellUiTest::TearDown();
}

void RewardsTest::Record(std::vector<std::string> names) {
    bus = std::make_unique<testing_support::BusRecorder>(std::move(names));
}

// Own(101, 3, 5) stores row 10103 with 5 cards. The level is not checked against the table.
void RewardsTest::Own(int category, int level, int exp) {
    game::GameData::GetInstance().OwnItemDic[category] = {category * 100 + level, exp, category};
}

// The window may not exist yet, so null counts as "not entered".
bool RewardsTest::Entered(game::UIWindowName name) {
    return testing_support::FrameDriver::RunUntil([this, name] {
        game::BaseWindow* w = ui().GetWindow(name);
        return w && w->CurState() == game::UIWindowState::DidEnter;
    });
}

std::string RewardsTest::TextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root ? root->FindChild(path) : nullptr;
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    // A missing object gives this marker, so a comparison fails readably instead of crashing.
    return text ? text->GetText() : "<none>";
}

bool RewardsTest::ActiveAt(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root ? root->FindChild(path) : nullptr;
    // A missing object also gives false, so false does not prove that the path exists.
    return object && object->ActiveInHierarchy();
}

}  // namespace rewards_test
