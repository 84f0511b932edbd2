#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/server/CareerSteps.h"
#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;
using namespace career_steps;

constexpr const char* kStars = "MapWindow/starBar/starNum";
constexpr const char* kCoin = PlayPathTest::kCoin;
constexpr const char* kCash = PlayPathTest::kCash;

// From the home screen to the career map, its balances read on the way.
json ToMap(const std::string& picture) {
    return json::array({
        {{"wait_window", "MatchPage/singleBtn"}, {"timeout", 30}},
        {{"read", kCoin}, {"after", 2}},
        {{"read", kCash}},
        {{"click", "MatchPage/singleBtn"}, {"timeout", 20}},
        {{"wait_log", "star/info -> 200"}, {"timeout", 20}},
        {{"wait_window", Cell(1, "levelTxt")}, {"timeout", 20}},
        {{"read", kStars}, {"after", 1}},
        {{"capture", picture}},
    });
}

// From a level's end window by its menu button back to the map, where level 1 has its three stars, level 2 is
// the current one and level 3 still locked; the stars read and the map captured as `picture`, then every
// upload answered before the run ends.
json BackOnMap(const std::string& menu, const std::string& picture) {
    return json::array({
        {{"click", menu}, {"dismiss", true}, {"timeout", 20}},
        {{"wait_log", "star/info -> 200"}, {"timeout", 20}},
        {{"wait_window", Cell(1, "star3")}, {"timeout", 20}},
        {{"wait_window", Cell(2, "current")}, {"timeout", 5}},
        {{"wait_window", Cell(3, "locked")}, {"timeout", 5}},
        {{"read", kStars}, {"after", 1}},
        // Past the second before a gift the map may open over itself shows its close button.
        {{"capture", picture}, {"after", 1.5}},
        {{"wait_network", "idle"}, {"timeout", 20}},
    });
}

// The level info of `level` from its map cell, read, then the level entered and the first touch that
// brings the archer to the line.
json Enter(int level, const std::string& picture) {
    const std::string info = kInfo;
    return json::array({
        // The map may open the day's random gift over itself; the back key declines it.
        {{"click", Cell(level)}, {"dismiss", true}, {"timeout", 20}},
        {{"wait_window", info + "playBtn"}, {"timeout", 20}},
        {{"read", info + "level"}, {"after", 1}},
        {{"read", info + "task1"}},
        {{"read", info + "task1Num"}},
        {{"read", info + "task2"}},
        {{"read", info + "task3"}},
        {{"capture", picture}},
        {{"click", info + "playBtn"}, {"timeout", 20}},
        {{"wait_message", "Msg_GameUIEnter"}, {"timeout", 30}},
        {{"press", {{"sight", {0, -300}}}}, {"after", 0.5}},
        {{"release", {{"sight", {0, -300}}}}},
    });
}

// The career as a new player meets it: the map with level 1 to play and level 2 locked, level 1's info,
// level 1 won with three stars by shots on the centre, the map with its stars and level 2 open; then on
// the next start level 2 lost by shots off the target, the offer of more arrows declined, the loss, and the
// map as the player left it.
class CareerPathTest : public PlayPathTest {};

TEST_P(CareerPathTest, LevelWonWithThreeStarsThenOneLostAndTheOfferDeclined) {
    if (!Begin("career")) return;
    json home = TwoGamesTest::ToHome();
    home.push_back({{"wait_window", "MatchPage/singleBtn"}, {"timeout", 30}});
    home.push_back({{"wait_network", "idle"}, {"timeout", 20}});
    ExpectClean(Play(home, 150));

    const std::string win = kWin;
    json steps = PastSpecialOffer("special-offer");
    steps.push_back(Shots(0));
    Append(steps, ToMap("map"));
    steps.push_back({{"wait_window", Cell(1, "current")}, {"timeout", 5}});
    steps.push_back({{"wait_window", Cell(2, "locked")}, {"timeout", 5}});
    Append(steps, Enter(1, "level-1-info"));
    Append(steps, json::array({
                      // The level is reported as the last arrow lands, before the window shows.
                      {{"wait_log", "checkpoint/finished -> 200"}, {"timeout", 60}},
                      {{"wait_window", win + "star3"}, {"timeout", 20}},
                      {{"wait_window", win + "next"}, {"timeout", 20}},  // once the stars have landed
                      {{"read", win + "titleTxt"}, {"after", 1}},
                      {{"read", win + "score"}},
                      {{"capture", "won-three-stars"}},
                  }));
    Append(steps, BackOnMap(win + "menuBtn", "map-level-2-open"));
    const Run won = Play(steps, 150);
    ExpectClean(won);
    EXPECT_EQ(Readings(won.output, kStars), (std::vector<std::string>{"0/72", "3/72"}));
    EXPECT_EQ(Read(won.output, std::string(kInfo) + "level"), "LEVEL 1");
    EXPECT_EQ(Read(won.output, std::string(kInfo) + "task1"), "Get points");
    EXPECT_EQ(Read(won.output, std::string(kInfo) + "task1Num"), "27");
    EXPECT_EQ(Read(won.output, std::string(kInfo) + "task2"), "Hit 9th ring or higher");
    EXPECT_EQ(Read(won.output, std::string(kInfo) + "task3"), "Hit 10th ring or higher");
    EXPECT_EQ(Read(won.output, win + "titleTxt"), "Victory");
    const int score = std::stoi(Read(won.output, win + "score"));
    EXPECT_GE(score, 27) << "the first task's points";
    EXPECT_LE(score, 50) << "at most five arrows";
    EXPECT_EQ(Answered("checkpoint/finished"), 1) << server_.Output();
    EXPECT_EQ(Answered("checkpoint/upload"), 1) << "the progress with level 2 open";
    EXPECT_EQ(Count("SELECT star FROM levels WHERE level = 1"), 3);
    EXPECT_EQ(Count("SELECT star FROM levels WHERE level = 2"), 0) << "reached, not yet won";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM levels"), 2);
    const std::map<std::string, int64_t> before = Player({"coin", "cash", "newest_level"});
    // A career win grants no coins or cash of itself: the balances stay the new player's.
    EXPECT_EQ(before, (std::map<std::string, int64_t>{{"coin", 2000}, {"cash", 60}, {"newest_level", 2}}));
    EXPECT_EQ(Read(won.output, kCoin), "2,000");
    EXPECT_EQ(Read(won.output, kCash), "60");

    // The next start: level 2, every arrow dragged far off the target.
    const std::string offer = kOffer;
    const std::string lose = kLose;
    steps = PastSpecialOffer("special-offer-again");
    steps.push_back(Shots(420));
    Append(steps, ToMap("map-again"));
    steps.push_back({{"wait_window", Cell(1, "star3")}, {"timeout", 5}});
    steps.push_back({{"wait_window", Cell(2, "current")}, {"timeout", 5}});
    Append(steps, Enter(2, "level-2-info"));
    Append(steps, json::array({
                      {{"wait_window", offer + "closeBtn"}, {"timeout", 60}},
                      {{"read", offer + "titleTxt"}, {"after", 1}},
                      {{"read", offer + "tipTxt"}},
                      {{"read", offer + "continueBtn/continueBtnTxt"}},
                      {{"capture", "more-arrows-offer"}},
                      {{"click", offer + "closeBtn"}, {"timeout", 20}},
                      {{"wait_log", "checkpoint/finished -> 200"}, {"timeout", 20}},
                      {{"wait_window", lose + "menuBtn"}, {"timeout", 20}},
                      {{"read", lose + "titleTxt"}, {"after", 1}},
                      {{"read", lose + "score"}},
                      {{"capture", "lost"}},
                  }));
    Append(steps, BackOnMap(lose + "menuBtn", "map-after-the-loss"));
    const Run lost = Play(steps, 150);
    ExpectClean(lost);
    EXPECT_EQ(Readings(lost.output, kStars), (std::vector<std::string>{"3/72", "3/72"}));
    EXPECT_EQ(Read(lost.output, std::string(kInfo) + "level"), "LEVEL 2");
    EXPECT_EQ(Read(lost.output, offer + "titleTxt"), "Out of arrows!");
    EXPECT_EQ(Read(lost.output, lose + "titleTxt"), "Failed");
    EXPECT_EQ(Read(lost.output, lose + "score"), "0") << "no arrow hit";
    EXPECT_EQ(Answered("checkpoint/finished"), 2) << "the loss is reported too:\n" << server_.Output();
    EXPECT_EQ(Answered("checkpoint/upload"), 1) << "a loss changes no progress";
    EXPECT_EQ(Count("SELECT star FROM levels WHERE level = 1"), 3) << "the loss keeps level 1's stars";
    EXPECT_EQ(Count("SELECT star FROM levels WHERE level = 2"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM levels"), 2) << "level 3 stays locked";
    const std::map<std::string, int64_t> after = Player({"coin", "cash", "newest_level"});
    EXPECT_EQ(after, before) << "declining the offer costs nothing";
}

INSTANTIATE_PATHS(CareerPathTest);

}  // namespace
}  // namespace server_test
