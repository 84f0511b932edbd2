#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;

constexpr const char* kTitle = "LicenseWindow/Panel/Header/title";
constexpr const char* kAccept = "LicenseWindow/Panel/BtnAccept/label";
constexpr const char* kDone = "TipsSingleButtonWindow/Bg/contentTxt";
constexpr const char* kCareer = "MatchPage/singleBtn/Label";
constexpr const char* kName = "MatchPage/headBtn/myName";

// Puts `more` into `steps` right after the first step whose `key` is `value` (before it when `before`).
void Insert(json& steps, const char* key, const std::string& value, const json& more, bool before = false) {
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].value(key, json()) != value) continue;
        const auto at = steps.begin() + static_cast<json::difference_type>(before ? i : i + 1);
        steps.insert(at, more.begin(), more.end());
        return;
    }
    ADD_FAILURE() << "no step " << key << " \"" << value << "\" in " << steps.dump();
}

// How often `text` occurs in `output`.
int Occurrences(const std::string& output, const std::string& text) {
    int n = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
}

// The home screen's Match page once the top bar's counters have rolled, under a picture named `picture`.
json Home(const std::string& picture) {
    return json::array({
        {{"wait_window", "MatchPage/singleBtn"}, {"timeout", 30}},
        {{"read", PlayPathTest::kCoin}, {"after", 2}},
        {{"read", PlayPathTest::kCash}},
        {{"read", kCareer}},
        {{"read", kName}},
        {{"capture", picture}},
    });
}

// A new player's first start: the agreement, the guest login with the device's country (the server gives
// it, so no flag is asked for), the tutorial's two lessons to the end, the home screen; the next start goes
// straight home.
class FirstStartPathTest : public PlayPathTest {};

TEST_P(FirstStartPathTest, AgreementLoginTutorialHomeThenStraightHome) {
    if (!Begin("first-start")) return;
    json steps = TwoGamesTest::ToHome();
    Insert(steps, "click", "LicenseWindow/Panel/BtnAccept",
           json::array({
               {{"wait_window", "LicenseWindow/Panel/BtnAccept"}, {"after", 1}, {"timeout", 30}},
               {{"read", kTitle}},
               {{"read", kAccept}},
               {{"capture", "agreement"}},
           }),
           true);
    Insert(steps, "wait_log", "Login: logged in as", json::array({{{"capture", "guest-login"}}}));
    Insert(steps, "wait_log", "NewFastGuideEvent step--4",
           json::array({{{"capture", "tutorial-draw"}, {"after", 0.5}}}));
    Insert(steps, "wait_log", "NewFastGuideEvent step--7",
           json::array({{{"capture", "tutorial-wind"}, {"after", 0.5}}}));
    Insert(steps, "wait_log", "NewFastGuideEvent step--8",
           json::array({{{"capture", "tutorial-second-arrow"}, {"after", 0.5}}}));
    Insert(steps, "click", "TipsSingleButtonWindow/Bg/Button",
           json::array({
               // The dialog writes its texts once it has faded in.
               {{"wait_window", "TipsSingleButtonWindow/Bg/Button"}, {"timeout", 30}},
               {{"read", kDone}, {"after", 1}},
               {{"capture", "tutorial-done"}},
           }),
           true);
    Append(steps, Home("home"));
    steps.push_back({{"wait_network", "idle"}, {"timeout", 20}});  // the lessons' last reports
    const Run first = Play(steps, 150);
    ExpectClean(first);
    EXPECT_EQ(Readings(first.output, kTitle), (std::vector<std::string>{"User Agreement"}));
    EXPECT_EQ(Read(first.output, kAccept), "Accept");
    EXPECT_EQ(Read(first.output, kDone), "Perfect! You have finished the tutorial.");
    EXPECT_EQ(Read(first.output, kCareer), "Career");
    EXPECT_EQ(Read(first.output, kName), PlayerText("nick_name")) << "the guest's name the server gave";
    EXPECT_EQ(Read(first.output, kName).rfind("Guest", 0), 0u);
    EXPECT_EQ(Read(first.output, PlayPathTest::kCoin), "2,000") << "the starting coins";
    EXPECT_EQ(Read(first.output, PlayPathTest::kCash), "60") << "the starting cash";
    EXPECT_EQ(Occurrences(first.output, "UI: PushWindow : Flag\n"), 0)
        << "the server gave the device's country";
    // Each lesson step from the third on, and the home page's first showing, went to the server's log.
    EXPECT_EQ(Occurrences(first.output, "CommonLog =====guide&FTE_new_guide_"), 10) << first.output;
    for (int step = 3; step <= 12; ++step)
        EXPECT_EQ(Occurrences(first.output, "guide&FTE_new_guide_" + std::to_string(step) + "\n"), 1) << step;
    EXPECT_EQ(Answered("logger"), 10) << server_.Output();
    for (const char* request : {"notice/info", "version", "login", "checkpoint/info"})
        EXPECT_EQ(Answered(request), 1) << request << "\n" << server_.Output();
    const std::map<std::string, int64_t> player = Player({"coin", "cash", "newest_level"});
    EXPECT_EQ(player.at("coin"), 2000);
    EXPECT_EQ(player.at("cash"), 60);
    EXPECT_EQ(player.at("newest_level"), 1);
    EXPECT_EQ(PlayerText("country"), "US");
    EXPECT_EQ(PlayerText("language"), "English");

    // The next start: the same player, straight to the home screen, where a returning player is offered the
    // day's special offer first, and closes it with the back key.
    json again = PastSpecialOffer("special-offer");
    Append(again, Home("next-start"));
    again.push_back({{"quit", 0}});
    const Run second = Play(again, 60);
    ExpectClean(second);
    for (const char* window : {"License", "Guide", "Flag"})
        EXPECT_EQ(Occurrences(second.output, std::string("UI: PushWindow : ") + window + "\n"), 0) << window;
    EXPECT_EQ(Occurrences(second.output, "CommonLog =====guide"), 0) << "no lesson again";
    EXPECT_EQ(Read(second.output, kSpecialOffer), "Special offer");
    EXPECT_EQ(Read(second.output, kName), Read(first.output, kName));
    EXPECT_EQ(Read(second.output, PlayPathTest::kCoin), "2,000");
    EXPECT_EQ(Read(second.output, PlayPathTest::kCash), "60");
    EXPECT_EQ(Answered("login"), 2);
    EXPECT_EQ(Occurrences(server_.Output(), "new player"), 1) << server_.Output();
}

INSTANTIATE_PATHS(FirstStartPathTest);

}  // namespace
}  // namespace server_test
