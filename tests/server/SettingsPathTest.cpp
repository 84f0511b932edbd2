#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;

constexpr const char* kPanel = "SettingWindow/Bg/childPanel/";
constexpr const char* kExitNo = "TipsDoubleButtonWindow/Bg/leftButton/leftButtonTxt";
constexpr const char* kExitYes = "TipsDoubleButtonWindow/Bg/rightButton/rightButtonTxt";

std::string Panel(const std::string& part) { return kPanel + part; }

// The back key on the home screen's Match page, with no pop-up over it, asks whether to leave the game; the
// player reads the question's buttons and takes the back key again, which keeps the game.
json ExitQuestion(const std::string& picture) {
    return json::array({
        {{"click", "Tabs/MatchToggle"}, {"dismiss", true}, {"timeout", 20}},
        // Again once the page takes touches: a window still entering lets the back key pass.
        {{"click", "Tabs/MatchToggle"}, {"after", 1}, {"timeout", 20}},
        {{"key", "back"}, {"after", 0.5}},
        {{"wait_window", "TipsDoubleButtonWindow/Bg/leftButton"}, {"timeout", 10}},
        {{"read", kExitNo}, {"after", 0.5}},
        {{"read", kExitYes}},
        {{"capture", picture}},
        {{"key", "back"}},
        {{"wait_window", "btnSetting"}, {"after", 0.5}, {"timeout", 10}},
    });
}

// Opens a screen with the button `open` (closing what covers it), waits for `shown`, takes `also` when given,
// captures `picture` and leaves with the back key, back where `backTo` shows.
json Visit(const std::string& open, const std::string& shown, const std::string& picture,
           const std::string& backTo, const json& also = nullptr) {
    json steps = json::array({
        {{"click", open}, {"after", 1}, {"dismiss", true}, {"timeout", 20}},
        {{"wait_window", shown}, {"after", 1}, {"timeout", 10}},
    });
    if (!also.is_null()) steps.push_back(also);
    steps.push_back({{"capture", picture}});
    steps.push_back({{"key", "back"}});
    steps.push_back({{"wait_window", backTo}, {"after", 1}, {"timeout", 10}});
    return steps;
}

// The settings a player changes and where the back key takes them: the sound switched off, the language
// window opened and left with the back key, German chosen, the settings and the equipment page each left
// with the back key, the home screen's leave-the-game question in both languages; then the next start keeps
// both choices.
class SettingsPathTest : public PlayPathTest {};

TEST_P(SettingsPathTest, LanguageSoundAndTheBackKey) {
    if (!Begin("settings")) return;
    json steps = TwoGamesTest::ToHome();
    steps.push_back({{"wait_window", "btnSetting"}, {"timeout", 30}});
    steps.push_back({{"capture", "home"}, {"after", 1}});
    Append(steps, ExitQuestion("leave-english"));
    Append(steps, json::array({
                      {{"click", "btnSetting"}, {"dismiss", true}, {"timeout", 20}},
                      {{"wait_window", Panel("btnLanguage")}, {"after", 1}, {"timeout", 10}},
                      {{"read", Panel("soundToggle/on/onTxt")}},
                      {{"capture", "settings"}},
                      {{"click", Panel("soundToggle")}, {"timeout", 10}},
                      {{"wait_window", Panel("soundToggle/off")}, {"after", 0.5}, {"timeout", 5}},
                      {{"capture", "sound-off"}},
                      {{"click", Panel("btnLanguage")}, {"timeout", 10}},
                      {{"wait_window", "LanguageWindow/Bg/countries"}, {"after", 1}, {"timeout", 10}},
                      {{"capture", "language"}},
                      {{"key", "back"}},
                      // Back on the settings: its language button takes the touch again.
                      {{"click", Panel("btnLanguage")}, {"after", 0.5}, {"timeout", 10}},
                      // The login's own language upload first: frames run faster than a player, and two
                      // uploads in flight may reach the server in either order.
                      {{"wait_network", "idle"}, {"timeout", 20}},
                      {{"click", "LanguageWindow/Bg/countries/4"}, {"after", 1}, {"timeout", 10}},
                      // The next login applies the server's language: the choice must have reached it.
                      {{"wait_log", "upload/localLanguage -> 200"}, {"timeout", 10}},
                      {{"wait_window", Panel("btnLanguage")}, {"after", 1}, {"timeout", 10}},
                      {{"capture", "german"}},
                      {{"key", "back"}},
                  }));
    // The page may offer the day's random gift over itself; the back key declines it.
    Append(steps, Visit("Tabs/EquipToggle", "EquipPage", "equipment", "MatchPage",
                        {{"click", "EquipPage/tabs/bowToggle"}, {"dismiss", true}, {"timeout", 20}}));
    Append(steps, ExitQuestion("leave-german"));
    const Run first = Play(steps, 150);
    ExpectClean(first);
    EXPECT_EQ(Readings(first.output, kExitNo), (std::vector<std::string>{"Cancel", "Abbrechen"}));
    EXPECT_EQ(Readings(first.output, kExitYes), (std::vector<std::string>{"Exit", "Beenden"}));
    EXPECT_EQ(Read(first.output, Panel("soundToggle/on/onTxt")), "ON") << "sound is on for a new player";
    EXPECT_GE(Answered("upload/localLanguage"), 2) << "the login's and the choice's:\n" << server_.Output();
    EXPECT_EQ(PlayerText("language"), "German") << "the server keeps the player's language";

    // The next start: German and no sound, as the player left them.
    json again = json::array({{{"wait_window", "btnSetting"}, {"timeout", 30}}});
    Append(again, Visit("btnSetting", Panel("soundToggle/off"), "next-start-settings", "btnSetting"));
    Append(again, ExitQuestion("next-start-leave"));
    const Run second = Play(again, 60);
    ExpectClean(second);
    EXPECT_EQ(Read(second.output, kExitNo), "Abbrechen");
    std::ifstream file(scratch_ + "/player/data/settings.json");
    const json stored = json::parse(file, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["string"].value("language", ""), "german");
    EXPECT_EQ(stored["int"].value("effect", -1), 0) << "sound effects off";
    EXPECT_NE(stored["int"].value("lobby_music", 1), 0) << "the music stays as it was";
}

INSTANTIATE_PATHS(SettingsPathTest);

}  // namespace
}  // namespace server_test
