/*
 * Prepares and clears the surroundings that the data tests run in. Resources are served from the
 * original root until a test asks for a private copy; from then on the write and remove helpers
 * change files in that copy. The root is process-wide, so its first value is held during set-up
 * and put back during tear-down. Bus recording and the login reply don't depend on the copy.
 */
#include "tests/src/data/DataFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "src/data/store/JsonMapper.h"

namespace data_test {

void DataTest::SetUp() {
    ShellUiTest::SetUp();
    game::JsonMapper::SetCulture("zh");
    game::JsonMapper::RegisterReadingConversions();
    originalRoot_ = engine::Resources::Root();
}

void DataTest::TearDown() {
    // The recorder goes first, so it no longer exists while the resources are switched back and
    // the base fixture closes down.
    messages.reset();
    engine::Resources::SetRoot(originalRoot_);
    engine::Resources::Reset();
    // An empty path means that the test never asked for a copy, so there is nothing to delete.
    if (!copyRoot_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(copyRoot_, ec);
    }
    ShellUiTest::TearDown();
}

// Can be called repeatedly within a test: the old copy is deleted and the new one is taken from
// originalRoot_, not from the current root, so earlier table changes are gone.
void DataTest::UseResourceCopy() {
    copyRoot_ = dataDir + "-resources";
    std::error_code ec;
    // Needed before the copy below, which throws on files that already exist because no overwrite
    // option is given.
    std::filesystem::remove_all(copyRoot_, ec);
    std::filesystem::copy(originalRoot_, copyRoot_, std::filesystem::copy_options::recursive);
    engine::Resources::SetRoot(copyRoot_);
    engine::Resources::Reset();
}

// Call UseResourceCopy first, since the path is built from copyRoot_.
void DataTest::WriteResource(const std::string& name, const nlohmann::json& content) {
    // The stream is a temporary, so the file is flushed and closed before the reset.
    std::ofstream(copyRoot_ + "/" + name + ".json") << content.dump();
    engine::Resources::Reset();
}

void DataTest::RemoveResource(const std::string& name) {
    std::filesystem::remove(copyRoot_ + "/" + name + ".json");
    engine::Resources::Reset();
}

void DataTest::Record(const std::vector<std::string>& names) {
    messages = std::make_unique<testing_support::BusRecorder>(names);
}

nlohmann::json DataTest::LoginReply() {
    // Parsed anew for each call, so one test's edits don't reach another's reply.
    return nlohmann::json::parse(R"({
      "code": "200", "success": "true",
      "data": {
        "user_id": "u1001", "head_id": 7, "frame_id": 3, "sex": "male", "name": "Robin", "nick_name": "Rob",
        "connection_id": "c-77", "facebook_id": "fb9",
        "country": {"name": "DE", "count": 1, "cost": 200},
        "coin": 5000, "cash": 120,
        "item_id": ["10203", "20101", "30305"],
        "own_items": [{"id": "10203", "exp": 4}, {"id": "20101", "exp": 1}, {"id": "30305", "exp": 0},
                      {"id": "10101", "exp": 2}],
        "box": false, "dayRewardReceive": true, "freeSpin": true, "freeCoin": true, "inbox": false,
        "facebook_reward": false, "special_gift": false, "wheel_ad": false, "map_ad": false,
        "auto_jump_bonus": false, "immediate_jump_shop": false, "rate": false, "share_reward": 8,
        "share_reward_receive": false, "popup": true, "popup_normal": false, "popup_theme": true,
        "double_reward": true, "special_time": 3600, "day_active": false,
        "day_active_chest": {"cost": 10, "coin": "100", "total": "3", "item_id": "10101"},
        "debug": "true", "consumption_coin": 0, "consumption_cash": 0,
        "normal_deeplink": "https://share.test/n", "result_deeplink": "https://share.test/r",
        "language": "", "pay_user": true, "unread": 2, "spin_reset_time": 300, "new_user": false,
        "local_push": true, "test_percent": 100, "ladder_current": 1, "current_week": "2026-52",
        "ladder_receive_status": 1,
        "ladder_rule": [{"ladder_level": 0, "income_add": 0, "frame_id": 0, "head_id": 16, "frame_ids": [],
                         "rise": 10, "drop": 0},
                        {"ladder_level": 1, "income_add": 5, "frame_id": 3, "head_id": 17, "frame_ids": [3],
                         "rise": 20, "drop": 5}],
        "created_at": "1766800000", "arena_lock_status": true, "rank_show_status": true,
        "bonus_show_status": false, "ar_show_status": false, "user_tag": "A", "asymmetric": false
      }})");
}

}  // namespace data_test
