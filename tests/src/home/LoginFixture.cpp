/*
 * Puts a login test into a known state and drives it: platform, network, channel, reply
 * conversions and English texts are fixed before a test opens a window. The helpers then press
 * keys, pump frames and read what the windows show. The base fixture is set up first and torn down
 * last, so the message listener added here lives inside its lifetime. The waits and the notice
 * readers rest on Entered, which keeps a test from reading a window that is still on its way in.
 */
#include "tests/src/home/LoginFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/net/Reachability.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/UIRoot.h"
#include "src/startup/starter.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LoginChecks.h"
#include "tests/support/UiDriver.h"

namespace login_test {

using testing_support::FrameDriver;

void LoginTest::SetUp() {
    ServerTest::SetUp();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Reachability::SetForTests(true);
    game::UIRoot::Create();
    ASSERT_TRUE(ui().PathTableValid());
    game::GameData::GetInstance().projectConfig.Channel = game::AppChannel::GooglePlay;
    testing_support::AnswerLoginChecks(server);
    // A static flag, so a value set by one test would otherwise carry over into the next.
    game::LoginWindow::firstLogin = false;
    // As start-up leaves the mapper, so an accepted login reply's tables read.
    game::JsonMapper::SetCulture("zh");
    game::JsonMapper::RegisterReadingConversions();
    auto& table = engine::LocalizationTable::Instance();
    ASSERT_EQ(table.LoadFromResource(game::starter::kLocalizationResource), "");
    ASSERT_TRUE(table.SetCurrentLanguage("English"));
    // The message centre is a shared instance that outlives this test object, so a binding to
    // `this` must be taken out again in TearDown.
    game::UnsafeMsgCenter::Instance().Register(game::MessageDefine::Msg_CheckMultiLan,
                                               game::funmsg::Bind(this, &LoginTest::OnCheckMultiLan));
}

void LoginTest::TearDown() {
    // The same object and method are bound again to name the listener to remove.
    game::UnsafeMsgCenter::Instance().Remove(game::MessageDefine::Msg_CheckMultiLan,
                                             game::funmsg::Bind(this, &LoginTest::OnCheckMultiLan));
    ServerTest::TearDown();
}

void LoginTest::OnCheckMultiLan(const game::funmsg::Payload&) {
    if (settleLanguage) Send(game::MessageDefine::Msg_DownMultiLanSuccess);
}

engine::GameObject* LoginTest::Root(game::UIWindowName name) {
    game::BaseWindow* window = ui().GetWindow(name);
    return window ? window->GetGameObject() : nullptr;
}

bool LoginTest::Entered(game::UIWindowName name) {
    game::BaseWindow* window = ui().GetWindow(name);
    // A closed window can stay cached and still come back from GetWindow, so a non-null pointer is
    // not enough: it must also be showing and past its entry.
    return window && Showing(name) && window->CurState() == game::UIWindowState::DidEnter;
}

void LoginTest::OpenLogin(std::function<void(game::LoginWindow&)> setup) {
    ui().Show(game::UIWindowName::Login, true, [setup](game::BaseWindow* window) {
        auto* login = dynamic_cast<game::LoginWindow*>(window);
        // A fatal assertion inside a lambda leaves only the lambda; the test body runs on, with
        // `setup` not called.
        ASSERT_NE(login, nullptr);
        if (setup) setup(*login);
    });
}

game::LoginWindow* LoginTest::Login() {
    return dynamic_cast<game::LoginWindow*>(ui().GetWindow(game::UIWindowName::Login));
}

nlohmann::json LoginTest::LoginData(const std::string& userId) {
    return {{"user_id", userId},
            {"connection_id", "c-1"},
            {"created_at", "1766800000"},
            {"country", {{"name", "FR"}}},
            {"coin", 500},
            {"cash", 20},
            {"item_id", nlohmann::json::array()},
            {"own_items", nlohmann::json::array()}};
}

bool LoginTest::RunUntilEntered(game::UIWindowName name) {
    return FrameDriver::PumpUntil([&] { return Entered(name); }, 30000);
}

std::vector<std::string> LoginTest::Paths() const {
    std::vector<std::string> paths;
    // Requests add up over the whole test, so a test with several passes compares only what came
    // after its own starting count.
    for (const auto& request : server.Requests()) paths.push_back(request.path);
    return paths;
}

std::string LoginTest::TipsText() {
    if (!Entered(game::UIWindowName::TipsSingleButton)) return "";
    return testing_support::UiDriver::ReadText(Root(game::UIWindowName::TipsSingleButton), "Bg/contentTxt");
}

std::string LoginTest::TipsButton() {
    if (!Entered(game::UIWindowName::TipsSingleButton)) return "";
    return testing_support::UiDriver::ReadText(Root(game::UIWindowName::TipsSingleButton),
                                               "Bg/Button/ButtonTxt");
}

bool LoginTest::Active(engine::GameObject* root, const char* path) {
    engine::GameObject* part = testing_support::UiDriver::Find(root, path);
    return part && part->ActiveSelf();
}

void LoginTest::Back() {
    engine::Input::KeyDown(engine::KeyCode::Escape);
    // One frame with the key down and one after its release: a press costs two frames of game
    // time, which matters to tests that count frames.
    FrameDriver::Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    FrameDriver::Step();
}

}  // namespace login_test
