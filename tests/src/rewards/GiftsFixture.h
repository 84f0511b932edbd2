#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/data/cache/DailyData.h"
#include "tests/src/home/LobbyFixture.h"

namespace gifts_test {

// The gift windows on the loopback server: the lobby's logged-in player with 500 cash and 1000 coins, the
// English texts of the gift terms, a small equipment table (bows 101 Normal, 102 Rare, 103 Epic, 104 Legend;
// arrow 201 Epic; sights 200 Normal and 301 Rare; levels 1 to 3 of each, with attributes 10 x level), one
// fresh verification code per request ("v-1", "v-2", ...) and the ads reports answered.
class GiftsTest : public lobby_test::LobbyTest {
protected:
    void SetUp() override;

    // The daily panel's layout under the normal layer, with `daily` as the server's record; drawn after a frame.
    engine::GameObject* BuildDailyPanel(const game::DailyData& daily);
    // The "ads/upload" reports as "type/channel", in the order the game sent them (the server got each; its
    // connections may answer in another order).
    std::vector<std::string> AdsReports();
    std::vector<std::string> DesignEvents() const;
    // The number of design events named `id`.
    size_t DesignCount(const std::string& id) const;
    static bool Grey(engine::GameObject* root, const char* path);
    static bool Takes(engine::GameObject* root, const char* path);  // the button there is interactable
    // No rewarded video is on offer / one is again, without a video-state message.
    static void NoVideo();
    static void VideoLoaded();

    static game::DailyData Week(int today, bool claimable);  // seven coin days of 100 x day

    engine::LogCapture sent_;  // the game's own lines, for the order it sent its reports in
};

}  // namespace gifts_test
