/*
 * Plays a scenario in the game program against a local server and gathers what both sides report.
 * Begin prepares the database path, server, window form and player settings, in that order, since
 * the settings hold the server's address. Play runs a scenario to its end, while Start and End
 * split that run so a test can act in between. The checks then read the game's output, the
 * server's output and the server's database. TearDown ends the game before the server and the
 * display it uses.
 */
#include "tests/server/PlayPath.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "server/Sqlite.h"
#include "src/net/BackgroundDownload.h"
#include "src/platform/bridge/DesktopNativeLayer.h"

namespace server_test {

bool PathWindow::Open(PathForm form, const std::string& path) {
    // The folder stays empty here, which is what makes Pictures answer an empty string for every
    // part.
    if (form == PathForm::Headless) return true;
    if (!testing_support::XvfbDisplay::Installed()) {
        // GTEST_SKIP returns from the function it stands in without a value, so it needs a void
        // lambda inside this bool function. It leaves only the lambda; the false below is what
        // stops the caller.
        [] { GTEST_SKIP() << "Xvfb is not installed (./x setup installs xvfb); no window form here"; }();
        return false;
    }
    std::string error;
    if (!display_.Start(error)) {
        ADD_FAILURE() << error;
        return false;
    }
    folder_ = std::string(GAME_SCREENSHOT_DIR) + "/" + path;
    std::filesystem::remove_all(folder_);
    return true;
}

std::string PathWindow::Pictures(const std::string& part) const {
    return folder_.empty() ? "" : folder_ + "/" + part;
}

bool PlayPathTest::Begin(const std::string& path, const std::string& store, const std::string& ads) {
    database_ = scratch_ + "/players.sqlite3";
    if (!StartServer()) return false;
    if (!window_.Open(GetParam(), path)) return false;
    // The player's own settings store, as a developer sets the store stand-in before playing.
    std::filesystem::create_directories(scratch_ + "/player/data");
    const nlohmann::json stored = {
        {"version", 1},
        {"int", nlohmann::json::object()},
        {"float", nlohmann::json::object()},
        {"string",
         {{game::DesktopNativeLayer::kStoreSimulationKey, store},
          {game::DesktopNativeLayer::kAdSimulationKey, ads},
          // The local server stands in for the address lookup, after which the ad layer starts.
          {game::BackgroundDownload::kIpHostSetting, server_.BaseAddress()},
          {"language", "english"}}}};
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before a game process can read it.
    std::ofstream(scratch_ + "/player/data/settings.json") << stored.dump();
    return true;
}

bool PlayPathTest::StartServer() {
    std::string error;
    if (!server_.Start({"--db", database_, "--accept-test-purchases"}, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}

void PlayPathTest::Append(nlohmann::json& steps, const nlohmann::json& more) {
    for (const nlohmann::json& step : more) steps.push_back(step);
}

nlohmann::json PlayPathTest::PastSpecialOffer(const std::string& picture) {
    return nlohmann::json::array({
        {{"wait_message", "Msg_RequestHotInfoComplete"}, {"timeout", 30}},
        {{"wait_window", kSpecialOffer}, {"timeout", 10}},
        {{"read", kSpecialOffer}, {"after", 1}},
        {{"capture", picture}},
        {{"key", "back"}},
    });
}

// Each use adds one reading of coin and one of cash, so a scenario with two uses gives the before
// and after values at index 0 and 1.
nlohmann::json PlayPathTest::Balances(const std::string& picture) {
    return nlohmann::json::array({
        {{"wait_window", "btnSetting"}, {"timeout", 20}},
        // A balance the last answer changed is shown once that answer is in.
        {{"wait_network", "idle"}, {"timeout", 20}},
        {{"read", kCoin}, {"after", 2}},
        {{"read", kCash}},
        {{"capture", picture}},
    });
}

// The log line is awaited first because the network can also be idle before the request has gone
// out.
nlohmann::json PlayPathTest::AnswerHandled(const std::string& request) {
    // The client logs the status as the answer arrives; its handler runs on a later frame.
    return nlohmann::json::array({
        {{"wait_log", "/" + request + " -> 200"}, {"timeout", 30}},
        {{"wait_network", "idle"}, {"timeout", 20}},
    });
}

nlohmann::json PlayPathTest::IntoSearch(const std::string& mode, const std::string& cell,
                                        const std::string& picture) {
    return nlohmann::json::array({
        {{"click", mode}, {"dismiss", true}, {"timeout", 20}},
        {{"wait_window", cell}, {"timeout", 10}},
        {{"capture", picture}, {"after", 1}},
        {{"click", cell}, {"timeout", 10}},
        {{"wait_window", "MatchWindow"}, {"timeout", 10}},
        {{"capture", "searching"}, {"after", 0.5}},
    });
}

// Keeps the digits and drops everything else, so "2,050" gives 2050, but "1.50" gives 150 and
// "-50" gives 50. More digits than an int64_t holds make std::stoll throw.
int64_t PlayPathTest::Number(const std::string& shown) {
    std::string digits;
    for (char c : shown)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

void PlayPathTest::TearDown() {
    if (game_) game_->Stop(SIGTERM);
    // Begin starts the server before it opens the window, so a test skipped for want of Xvfb still
    // has a server to stop here.
    if (!server_.BaseAddress().empty()) {
        EXPECT_EQ(server_.Stop(SIGTERM), 0) << server_.Output();
    }
    window_.Close();
    TwoGamesTest::TearDown();
}

PlayPathTest::Run PlayPathTest::Play(const nlohmann::json& steps, int seconds) {
    Start(steps, seconds);
    Run run;
    // Waits ten seconds beyond the limit given to Launch, in milliseconds: 120 seconds become
    // 130000.
    run.exit = game_->WaitExit((seconds + 10) * 1000);
    run.output = game_->Output();
    return run;
}

testing_support::ChildProcess& PlayPathTest::Start(const nlohmann::json& steps, int seconds) {
    // Both starts share the "player" folder, so the earlier game is stopped first. Its output goes
    // with the replaced process object, so a test must take it before starting again.
    if (game_) game_->Stop(SIGTERM);
    game_ = std::make_unique<ChildProcess>();
    const nlohmann::json scenario = {{"frames", {{"fixed_step", 1.0 / 30}}}, {"steps", steps}};
    // Counted up before use, so the first start's pictures go to "start-1".
    ++starts_;
    Launch(*game_, "player", {{"server_base_address", server_.BaseAddress()}}, scenario, seconds,
           window_.Pictures("start-" + std::to_string(starts_)));
    return *game_;
}

PlayPathTest::Run PlayPathTest::End(int signal) {
    Run run;
    // With no game started, the answer keeps the defaults: exit -1 and no output.
    if (!game_) return run;
    run.exit = game_->Stop(signal);
    run.output = game_->Output();
    return run;
}

void PlayPathTest::ExpectClean(const Run& run, int exit) {
    EXPECT_EQ(run.exit, exit) << run.output;
    // A wait that ran out is known only by this wording in the output, so the text must stay in
    // step with what the game prints.
    EXPECT_EQ(run.output.find("was not met within"), std::string::npos) << run.output;
    std::istringstream lines(run.output);
    // Searching backwards from position 0 can match only at the start of the line; "[error]"
    // further along does not count.
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.rfind("[error]", 0), 0u) << "logged on the way: " << line;
}

int PlayPathTest::Answered(const std::string& path) const {
    // The prefix and the line end pin the whole path, so "hunting/match" does not also count a
    // longer path that begins or ends with it.
    const std::string line = "Game server: " + path + " answered\n";
    const std::string output = server_.Output();
    int n = 0;
    for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + 1)) ++n;
    return n;
}

std::map<std::string, int64_t> PlayPathTest::Player(std::initializer_list<const char*> columns) const {
    std::map<std::string, int64_t> row;
    std::string sql;
    // The columns "coin" and "wins" give "SELECT coin, wins FROM players". The names enter the SQL
    // unquoted, so they must be real column names.
    for (const char* column : columns) sql += (sql.empty() ? "SELECT " : ", ") + std::string(column);
    sql += " FROM players";
    server::SqliteDatabase db(database_);
    server::SqliteStatement s(db, sql);
    // The empty map returned here makes a caller's at() throw after the failure is recorded.
    if (!s.Step()) {
        ADD_FAILURE() << "no player in the server's database";
        return row;
    }
    int i = 0;
    // Result columns count from 0 in the order of the list, so the same list must drive the query
    // and this loop.
    for (const char* column : columns) row[column] = s.Int(i++);
    // The query has no WHERE clause, so the row is this player's only while the table holds a
    // single one.
    EXPECT_FALSE(s.Step()) << "one player on this path";
    return row;
}

std::string PlayPathTest::PlayerText(const char* column) const {
    server::SqliteDatabase db(database_);
    server::SqliteStatement s(db, std::string("SELECT ") + column + " FROM players");
    return s.Step() ? s.Text(0) : "<no player>";
}

int64_t PlayPathTest::Count(const std::string& sql) const {
    server::SqliteDatabase db(database_);
    // A query without a value gives -1, which no COUNT can return, so an expected 0 is not met by
    // accident.
    return db.QueryInt(sql).value_or(-1);
}

}  // namespace server_test
