/*
 * Plays a challenge between two players on one server. The friend exists only as requests from the
 * test: he logs in and uploads a match record, and the id he gets back is written into the stored
 * settings of the other player. The game is then started on those settings and driven through the
 * match, the player's challenge record and the ladder. Afterwards the texts read from the windows
 * are compared with the server's database, its answered requests and the settings file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/Sqlite.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/DesktopNativeLayer.h"
#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;

// The prefixes end in a slash so that a part's name can be appended. They are plain char pointers,
// so one side has to be made a std::string before the + works.
constexpr const char* kOver = "ChallengeOverWindow/";
constexpr const char* kRecord = "ChallengeRecordWindow/";
constexpr const char* kLadder = "rankPanel/rankPage/";

// Keeps the two players apart by device id: the friend logs in from the test under kDeviceId, and
// the player of the path is whoever has another one.
class ChallengePathTest : public PlayPathTest {
protected:
    // A friend on another phone shares his two-set match: he logs in and uploads its record; the challenge's
    // id comes back.
    std::string FriendShares() {
        // The test's own client has to be aimed at the server before the login. The login's data
        // is kept, because the record below and later steps need the friend's name and id.
        PointAt(server_.BaseAddress());
        friend_ = LogIn();
        const nlohmann::ordered_json shot = {
            {"valid", true}, {"result", 6}, {"distance", 0.6}, {"angle", 30}};
        // An ordered object, so the keys are sent in the order written here. The first two entries
        // of grades hold a pair of shots with result 6 each and the other two hold nulls, while
        // status lists two distances, 18 and 24.
        const nlohmann::ordered_json record = {
            {"opp_info",
             {{"user_name", friend_.value("name", "")},
              {"country", "GB"},
              {"facebook_id", nullptr},
              {"head", 2},
              {"bow", 10101},
              {"arrow", 20101},
              {"sight", 30101}}},
            {"grades", {{shot, shot}, {shot, shot}, {nullptr, nullptr}, {nullptr, nullptr}}},
            {"target", {{"name", "Target_Basic"}, {"speed", 0}}},
            {"status", {{{"distance", 18}, {"speed", 0}}, {{"distance", 24}, {"speed", 0}}}},
            {"enrty", {{"id", 1}, {"name", "Forest"}}}};
        const game::NetResponse shared = Send([&](game::HttpNetWork& net, game::NetCallback done) {
            net.UploadShareData(record, std::move(done));
        });
        // An upload that brought no id gives an empty string, which the test checks before it goes
        // on.
        return DataOf(shared).value("challenge_id", "");
    }

    // The player opens the friend's link: the game starts with it, as the phone hands it over.
    void OpenWith(const std::string& challenge) {
        const std::string path = scratch_ + "/player/data/settings.json";
        // Parsing is told not to throw: a missing or broken file yields a value that is not an
        // object, and the next line reports it.
        json stored = json::parse(std::ifstream(path), nullptr, false);
        ASSERT_TRUE(stored.is_object());
        // Just these two entries are changed and the rest of the settings is written back as read.
        // The friend's id comes from friend_, so FriendShares must have run before.
        stored["string"][game::DesktopNativeLayer::kDeeplinkRaceIdKey] = challenge;
        stored["string"][game::DesktopNativeLayer::kDeeplinkUserIdKey] = friend_.value("user_id", "");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the game is started.
        std::ofstream(path) << stored.dump();
    }

    // The name of the player of the path (not the friend) in the server's database.
    std::string PlayerName() const {
        // Takes the first player whose device id is not the friend's, so it relies on there being
        // one such player. With none it returns a text that no real name should equal.
        server::SqliteDatabase db(database_);
        server::SqliteStatement s(db, "SELECT name FROM players WHERE device_id != ?");
        s.Bind(1, std::string(kDeviceId));
        return s.Step() ? s.Text(0) : "<no player>";
    }

    json friend_;
};

TEST_P(ChallengePathTest, AFriendsLinkedChallengeIsWonAndTheLadderListsBothPlayers) {
    // When Begin returns false the path is not played for this parameter and the test ends here.
    if (!Begin("challenge")) return;
    const std::string challenge = FriendShares();
    ASSERT_FALSE(challenge.empty());
    OpenWith(challenge);
    // The link takes a new player from the login straight into the friend's match, before any tutorial.
    json steps = json::array({
        TwoGamesTest::OnEachTurn(1),
        {{"click", "LicenseWindow/Panel/BtnAccept"}, {"timeout", 30}},
        {{"wait_log", "Login: logged in as"}, {"timeout", 30}},
        {{"wait_window", "ChallengeGameWindow"}, {"timeout", 30}},
        {{"wait_message", "Msg_AimPos"}, {"timeout", 60}},
        {{"capture", "drawing"}},
        {{"wait_window", "ChallengeOverWindow/back/backBtn"}, {"timeout", 240}},
        {{"read", kOver + std::string("scoreBg/selfScore")}, {"after", 3}},
        {{"read", kOver + std::string("scoreBg/oppScore")}},
        {{"read", kOver + std::string("oppBg/oppInfo/myName")}},
        {{"capture", "result"}},
        {{"click", kOver + std::string("back/backBtn")}, {"timeout", 20}},
        {{"wait_window", "btnSetting"}, {"timeout", 30}},
        {{"capture", "home"}, {"after", 2}},
        // The player's own challenges, from his profile.
        {{"click", "headBtn"}, {"dismiss", true}, {"timeout", 20}},
        {{"click", "Bg/challengeBtn"}, {"timeout", 20}},
    });
    // Placed between opening the record and reading it, so that the totals are read after the
    // answer to challenge/career has been handled.
    Append(steps, AnswerHandled("challenge/career"));
    Append(steps,
           json::array({
               {{"read", kRecord + std::string("total")}, {"after", 0.5}, {"timeout", 20}},
               {{"read", kRecord + std::string("win")}},
               {{"capture", "challenges"}, {"after", 2}},
               {{"key", "back"}},
               // The rankings: a new player's national and global lists are locked, the ladder is his page.
               {{"click", "Tabs/RankToggle"}, {"dismiss", true}, {"timeout", 20}},
               {{"read", kLadder + std::string("myRank")}, {"timeout", 20}},
               {{"read", kLadder + std::string("myName")}},
               // The day's random gift may open over the page; the back key declines it.
               {{"click", kLadder + std::string("btnRule")}, {"dismiss", true}, {"timeout", 20}},
               {{"wait_window", "rankPanel/rulePage/body"}, {"timeout", 10}},
               {{"capture", "ladder-rules"}, {"after", 1}},
               {{"click", "rankPanel/rulePage/btnBack"}, {"timeout", 10}},
               {{"capture", "ladder"}, {"after", 1}},
           }));
    const Run run = Play(steps, 300);
    ExpectClean(run);

    EXPECT_EQ(Read(run.output, kOver + std::string("scoreBg/selfScore")), "2")
        << "on the sight centre the player takes both of the friend's sets";
    EXPECT_EQ(Read(run.output, kOver + std::string("scoreBg/oppScore")), "0");
    EXPECT_EQ(Read(run.output, kOver + std::string("oppBg/oppInfo/myName")), friend_.value("name", ""));
    // One game played and one won makes 1 of 1, hence 100%.
    EXPECT_EQ(Read(run.output, kRecord + std::string("total")), "Total Games: 1");
    EXPECT_EQ(Read(run.output, kRecord + std::string("win")), "Win rate: 100%");
    EXPECT_EQ(Read(run.output, kLadder + std::string("myRank")), "2")
        << "no wins yet on either side: the friend, the older player, comes first";
    EXPECT_EQ(Read(run.output, kLadder + std::string("myName")), PlayerName());

    // The challenge must be fetched once and its result uploaded once. The ladder below may be
    // asked for more than once, so there at least one answer is enough.
    for (const char* request : {"challenge/info", "upload/challenge/result"})
        EXPECT_EQ(Answered(request), 1) << request << "\n" << server_.Output();
    EXPECT_GE(Answered("ladder/rank"), 1);
    // The score 2:0 is the same result the window showed as 2 and 0. The join on players makes
    // sure that the row belongs to the player and not to the friend, and a count of 1 also rules
    // out a result stored twice.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM challenge_results r JOIN players p ON p.id = r.player "
                    "WHERE r.challenge = " +
                    challenge +
                    " AND r.result = 1 AND r.score = '2:0' AND "
                    "p.device_id != '" +
                    kDeviceId + "'"),
              1)
        << "the server keeps the player's win with the friend's challenge";
    // Read again after the run, since the game rewrites the file while it plays.
    std::ifstream file(scratch_ + "/player/data/settings.json");
    const json stored = json::parse(file, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_FALSE(stored["string"].contains(game::DesktopNativeLayer::kDeeplinkRaceIdKey))
        << "the link is spent: the next start goes home";
}

// A TEST_P has no cases until it is instantiated, so the test above runs only through this line.
INSTANTIATE_PATHS(ChallengePathTest);

}  // namespace
}  // namespace server_test
