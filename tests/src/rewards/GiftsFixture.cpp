/*
 * Puts the shared game state into a known shape for the gift window tests and reads results back
 * out. SetUp runs on top of the lobby's own and fills singletons (texts, item and level tables,
 * coins) plus the server's answers, so game code meets the same data as the tests. The video
 * helpers and the panel builder overwrite records in the shared DataCache. AdsReports compares the
 * game's captured log lines with the requests the server received, and the two probes at the end
 * answer false when an object or component is absent.
 */
#include "tests/src/rewards/GiftsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/records/AdLimitData.h"
#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/BowLevel.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/SightLevel.h"
#include "tests/support/AdCentre.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/UiDriver.h"

namespace gifts_test {

using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using Reply = FakeGameServer::Reply;

void GiftsTest::SetUp() {
    LobbyTest::SetUp();
    auto& table = engine::LocalizationTable::Instance();
    // The "en:" prefix makes a looked-up text differ from its key: "OPEN" must appear as
    // "en:OPEN", so a label showing the bare key is noticed.
    for (const char* term : {"OPEN", "Videon in loading", "Grade Reward", "Bonus Double Description", "new_X2",
                             "CONTROLLABILITY", "PULL SPEED", "AIM SPEED", "ZOOM", "DEFEND"})
        table.SetTranslation(term, "English", std::string("en:") + term);
    game::GameData& data = game::GameData::GetInstance();
    using Q = game::EquipQuality;
    // Items are replaced as a whole, while the level tables below just get these ids overwritten
    // and keep other rows.
    data.ItemData.clear();
    for (auto [id, quality] : {std::pair{101, Q::Normal}, {102, Q::Rare}, {103, Q::Epic}, {104, Q::Legend},
                               {201, Q::Epic}, {200, Q::Normal}, {301, Q::Rare}})
        data.ItemData[id] = {id, "item_" + std::to_string(id), quality, 3, 0};
    for (int level = 1; level <= 3; ++level) {
        for (int bow : {101, 102, 103, 104}) {
            game::BowLevel row;
            // Level rows are keyed 100 x item + level, so bow 101 at level 2 is row 10102, and
            // cate_id leads back to the item.
            row.id = bow * 100 + level;
            row.cate_id = bow;
            // Different fractions keep the two attributes apart: level 2 gives 20.5 and 20.25.
            row.controllability_show = 10 * level + 0.5;
            row.pull_speed_show = 10 * level + 0.25;
            data.BowLevelDic[row.id] = row;
        }
        game::ArrowLevel arrow;
        arrow.id = 20100 + level;
        arrow.cate_id = 201;
        arrow.defend_show = 10 * level;
        data.ArrowLevelDic[arrow.id] = arrow;
        for (int sight : {200, 301}) {
            game::SightLevel row;
            row.id = sight * 100 + level;
            row.cate_id = sight;
            row.aim_speed_show = 10 * level;
            // Zoom grows by 11 so that it can't be mistaken for aim speed: level 3 has 30 and 33.
            row.zoom_show = 11 * level;
            data.SightLevelDic[row.id] = row;
        }
    }
    data.OwnItemDic.clear();
    game::UserData::GetInstance().SetCoin(1000, true);
    // The handler outlives this call, so it shares ownership of the counter. Being atomic, the
    // counter gives different codes even to requests handled at the same time.
    auto codes = std::make_shared<std::atomic<int>>(0);
    server.SetHandler("verificationCode", [codes](const FakeGameServer::Request&) {
        return Reply::Ok({{"code", "v-" + std::to_string(++*codes)}});
    });
    server.SetReply("ads/upload", Reply::Ok(nlohmann::json::object()));
    testing_support::StartAdCentre();
}

// The day's allowance gates the loaded video without unloading it or reporting a change.
void GiftsTest::NoVideo() { game::DataCache::Instance().AdData = game::AdLimitData{10, 0}; }

void GiftsTest::VideoLoaded() { game::DataCache::Instance().AdData = game::AdLimitData{10, 10}; }

// `today` is stored as given, without a check against the seven days listed; day 3 carries 300.
game::DailyData GiftsTest::Week(int today, bool claimable) {
    game::DailyData daily;
    daily.receive_days = today;
    daily.receive = claimable;
    for (int day = 1; day <= 7; ++day) daily.list.push_back({game::RewardData::kCoin, 100 * day});
    return daily;
}

engine::GameObject* GiftsTest::BuildDailyPanel(const game::DailyData& daily) {
    // Both records are written before the prefab is instantiated, so scripts starting in it
    // already find them.
    game::DataCache::Instance().dailyData = daily;
    game::UserData::GetInstance().dailyRewardReceive = daily.receive;
    auto templ = engine::Resources::Load<engine::Template>("prefab/ui/allbonus/DailyPanel");
    EXPECT_NE(templ, nullptr);
    engine::GameObject* normal = engine::GameObject::Find("uiroot/normal");
    // A prefab that can't be loaded is recorded as a failure and gives null, so callers check the
    // result before using it.
    engine::GameObject* panel = templ ? templ->Instantiate(normal) : nullptr;
    if (panel) panel->SetActive(true);
    FrameDriver::Step(2);
    return panel;
}

std::vector<std::string> GiftsTest::AdsReports() {
    // Reports still on their way would be absent from the comparison below, so the network has to
    // settle first.
    EXPECT_TRUE(FrameDriver::SettleNetwork());
    std::vector<std::string> received;
    for (const auto& r : server.RequestsTo("ads/upload")) received.push_back(r.Field("type") + "/" + r.Field("ad_channel"));
    constexpr std::string_view kType = "SendAdsUpload------------type:";
    constexpr std::string_view kChannel = " channel:";
    constexpr std::string_view kDetails = " details:";
    std::vector<std::string> reports;
    for (const engine::LogLine& line : sent_.Lines()) {
        const std::string& t = line.text;
        if (t.rfind(kType, 0) != 0) continue;
        const size_t channel = t.find(kChannel);
        const size_t details = t.find(kDetails);
        if (channel == std::string::npos || details == std::string::npos) continue;
        // A line starting "SendAdsUpload------------type:a channel:b details:" becomes "a/b". The
        // type's length is the channel position minus the prefix length, because the prefix starts
        // at 0.
        reports.push_back(t.substr(kType.size(), channel - kType.size()) + "/" +
                          t.substr(channel + kChannel.size(), details - channel - kChannel.size()));
    }
    // Sorted copies are compared, so arrival order doesn't matter but duplicates do; the returned
    // list keeps the order of the log.
    std::vector<std::string> sortedSent = reports, sortedReceived = received;
    std::sort(sortedSent.begin(), sortedSent.end());
    std::sort(sortedReceived.begin(), sortedReceived.end());
    EXPECT_EQ(sortedSent, sortedReceived) << "every report the game sent reached the server";
    return reports;
}

std::vector<std::string> GiftsTest::DesignEvents() const { return fakes->analytics.designEvents; }

size_t GiftsTest::DesignCount(const std::string& id) const {
    size_t n = 0;
    for (const std::string& e : fakes->analytics.designEvents) n += e == id;
    return n;
}

// False also means that the path or its Image wasn't found, so a test expecting false may want to
// check the object too.
bool GiftsTest::Grey(engine::GameObject* root, const char* path) {
    engine::GameObject* o = testing_support::UiDriver::Find(root, path);
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    return image && image->Grey();
}

// A button under an inactive parent counts as not taking clicks, even if it is interactable
// itself.
bool GiftsTest::Takes(engine::GameObject* root, const char* path) {
    engine::GameObject* o = testing_support::UiDriver::Find(root, path);
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    return button && button->Interactable() && o->ActiveInHierarchy();
}

}  // namespace gifts_test
