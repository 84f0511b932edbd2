/*
 * Puts the home screen's box page in front of a test on a fake server and keeps the tapping and
 * waiting in one place. A test serves a box list first and then opens the page, because the page
 * counts as ready only once it has initialised. The lookups chain from the home window down to a
 * slot and give null while a link is missing. The slot's information window is a separate window
 * with its own root.
 */
#include "tests/src/rewards/BoxPageFixture.h"

#include <gtest/gtest.h>

#include "engine/text/LocalizationTable.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/net/BackgroundDownload.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HomePageEnum.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace boxes_test {

using testing_support::FakeGameServer;
using testing_support::FrameDriver;

void BoxPageTest::SetUp() {
    LobbyTest::SetUp();
    engine::GameObject::Create("BackgroundDownload")->AddComponent<game::BackgroundDownload>();
    game::UserData::GetInstance().HomeAutoJump2Bonus = false;
    auto& table = engine::LocalizationTable::Instance();
    // Each term translates to itself, so a test can compare the text on the page with the key.
    for (const char* term : {"TAP TO OPEN", "NEXT", "Grade Reward"}) table.SetTranslation(term, "English", term);
    // The recorder is given these three messages, so a test that checks another one needs it added
    // here.
    bus = std::make_unique<testing_support::BusRecorder>(std::vector<std::string>{
        game::MessageDefine::Msg_HomeShowPage, game::MessageDefine::PLAY_EFFECT,
        game::MessageDefine::Msg_RequestBoxInfo});
}

void BoxPageTest::TearDown() {
    // The recorder goes before the lobby it was set up on, the reverse of the order in SetUp.
    bus.reset();
    LobbyTest::TearDown();
}

nlohmann::json BoxPageTest::SlotJson(int position, int coolDown, bool started, int quality) {
    // An empty start_at marks a slot that has not begun to unlock. The name follows the quality,
    // so quality 3 gives box_name_3.
    return {{"position", position}, {"coolDown", coolDown},       {"quality", quality},
            {"start_at", started ? "1766900000" : ""},           {"name", "box_name_" + std::to_string(quality)},
            {"coin", "120"},          {"total", "10"},            {"level", "2"},
            {"cash", "5"},            {"chest_id", 0}};
}

nlohmann::json BoxPageTest::BoxJson(int count, int resetTime, int progress) {
    return {{"count", count}, {"reset_time", resetTime}, {"progress", progress}};
}

void BoxPageTest::ServeList(nlohmann::json slots, nlohmann::json free, nlohmann::json master) {
    server.SetReply("chest/info",
                    FakeGameServer::Reply::Ok({{"free_box", free}, {"major_box_box", master}, {"box", slots}}));
}

bool BoxPageTest::OpenPage() {
    ui().Show(game::UIWindowName::Home, true, [](game::BaseWindow* window) {
        dynamic_cast<game::HomeWindow*>(window)->page = game::HomePageEnum::Match;
    });
    // Entering is not enough: the window can be up while the page still waits for its list, so
    // inited is awaited too.
    return Settle([this] { return Entered(game::UIWindowName::Home) && Page() && Page()->inited; });
}

engine::GameObject* BoxPageTest::PageRoot() {
    engine::GameObject* home = Root(game::UIWindowName::Home);
    return home ? home->FindChild("MatchPage/CardsWindow") : nullptr;
}

game::CardsWindow* BoxPageTest::Page() {
    engine::GameObject* root = PageRoot();
    return root ? root->GetComponent<game::CardsWindow>() : nullptr;
}

game::SingleSlot* BoxPageTest::SlotAt(int position) { return Page() ? Page()->Slot(position) : nullptr; }

bool BoxPageTest::OpenInfo(int position) {
    const ::testing::AssertionResult tapped =
        testing_support::UiDriver::Click(PageRoot(), "slots/slot" + std::to_string(position));
    // The tap's result is kept so that a failure is reported with its own message before the wait
    // is skipped.
    EXPECT_TRUE(tapped);
    if (!tapped) return false;
    return Settle([] { return Entered(game::UIWindowName::SlotsInfo); });
}

game::SlotsInfoWindow* BoxPageTest::Info() {
    return dynamic_cast<game::SlotsInfoWindow*>(ui().GetWindow(game::UIWindowName::SlotsInfo));
}

bool BoxPageTest::CloseInfo() {
    if (!testing_support::UiDriver::Click(InfoRoot(), "Bg/btnClose")) return false;
    const bool gone = Settle([] { return !ui().GetWindow(game::UIWindowName::SlotsInfo); });
    FrameDriver::Step(2);
    return gone;
}

bool BoxPageTest::InfoShown(const char* part) { return ActiveAt(InfoRoot(), part); }

void BoxPageTest::ServeCode(const std::string& code) {
    // The code is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    server.SetReply("verificationCode",
                    FakeGameServer::Reply::Json(R"({"code":"200","success":"true","data":{"code":")" + code + R"("}})"));
}

}  // namespace boxes_test
