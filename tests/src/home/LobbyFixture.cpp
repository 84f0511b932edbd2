/*
 * Puts the real UI root and a logged-in player on top of the server test base, and gives lobby
 * tests their ways to open, wait for, read and press windows. State is read through the UI
 * manager, so SetUp must have run before any helper that asks for a window. Helpers that depend on
 * animation or on a server reply run frames until a condition holds and report a timeout through
 * their result or a failed assertion.
 */
#include "tests/src/home/LobbyFixture.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace lobby_test {

using testing_support::FrameDriver;

void LobbyTest::SetUp() {
    ServerTest::SetUp();
    game::UIRoot::Create();
    ASSERT_TRUE(ui().PathTableValid());
    game::UserData& user = game::UserData::GetInstance();
    user.user_id = "me";
    user.user_name = "MyName";
    user.SetCash(500, true);
    // A static that tests switch off, so it is set again for each one.
    game::HttpNetWork::isLogin = true;
    auto& table = engine::LocalizationTable::Instance();
    table.AddLanguage("English", "en");
    // Each term is its own English text, so a test can expect the term itself on a button: "Retry"
    // reads "Retry". The language has to be added before its translations.
    for (const char* term : {"Retry", "Cancel", "Continue", "Login", "Lose connection,please login!",
                             "Reset success!", "have", "not_have"})
        table.SetTranslation(term, "English", term);
    table.SetCurrentLanguage("English");
}

// Stricter than Showing: the window must also have finished its entry.
bool LobbyTest::Entered(game::UIWindowName name) {
    game::BaseWindow* window = ui().GetWindow(name);
    return window && Showing(name) && window->CurState() == game::UIWindowState::DidEnter;
}

// Null when the manager holds no such window. A root does not prove that the window is on screen;
// ask Showing for that.
engine::GameObject* LobbyTest::Root(game::UIWindowName name) {
    game::BaseWindow* window = ui().GetWindow(name);
    return window ? window->GetGameObject() : nullptr;
}

bool LobbyTest::Open(game::UIWindowName name) {
    ui().Show(name);
    return FrameDriver::RunUntil([name] { return Entered(name); });
}

bool LobbyTest::Settle(const std::function<bool()>& done) { return FrameDriver::PumpUntil(done, 5000); }

// Waits by itself, so a test may ask right after the press that brings the dialog, even with a
// server reply in between.
std::string LobbyTest::DialogText(game::UIWindowName dialog, const char* part) {
    if (!Settle([dialog] { return Entered(dialog); })) return "";
    return testing_support::UiDriver::ReadText(Root(dialog), part);
}

std::vector<std::string> LobbyTest::DialogTexts(game::UIWindowName dialog) {
    using testing_support::UiDriver;
    if (!Settle([dialog] { return Entered(dialog); })) return {};
    engine::GameObject* root = Root(dialog);
    if (dialog == game::UIWindowName::TipsSingleButton)
        return {UiDriver::ReadText(root, "Bg/contentTxt"), UiDriver::ReadText(root, "Bg/Button/ButtonTxt")};
    // Any other name is read by the two-button paths, so pass only the two common dialogs.
    return {UiDriver::ReadText(root, "Bg/contentTxt"), UiDriver::ReadText(root, "Bg/leftButton/leftButtonTxt"),
            UiDriver::ReadText(root, "Bg/rightButton/rightButtonTxt")};
}

// Does not wait for the dialog to come; let DialogText or DialogTexts see it enter first.
void LobbyTest::PressDialog(game::UIWindowName dialog, const char* button) {
    ASSERT_TRUE(testing_support::UiDriver::Click(Root(dialog), button));
    // Its action runs once it has fully gone.
    ASSERT_TRUE(Settle([dialog] {
        // Not showing is too early: the window must also have reached None, or the manager must
        // have let go of it.
        game::BaseWindow* window = ui().GetWindow(dialog);
        return !Showing(dialog) && (!window || window->CurState() == game::UIWindowState::None);
    }));
    FrameDriver::Step(2);
}

bool LobbyTest::Answered(const char* path, size_t count) {
    return Settle([this, path, count] {
               game::HttpNetWork* net = game::HttpNetWork::GetInstance();
               // The request count is a lower bound, so a test that needs an exact number checks
               // it itself. A request seen by the server may still be unanswered, hence the
               // pending count as well.
               return server.RequestsTo(path).size() >= count && net && net->PendingCount() == 0;
           }) &&
           Settle([] { return !Showing(game::UIWindowName::Waiting); });
}

std::string LobbyTest::SpriteAt(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root ? root->FindChild(path) : nullptr;
    auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    // A wrong path is recorded as a failure with its name, and the test goes on without touching a
    // null pointer.
    EXPECT_NE(image, nullptr) << path;
    return image ? image->Sprite() : "";
}

bool LobbyTest::ActiveAt(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root ? root->FindChild(path) : nullptr;
    EXPECT_NE(object, nullptr) << path;
    return object && object->ActiveSelf();
}

testing_support::FakeGameServer::Reply LobbyTest::Refused(const char* code) {
    // Refused("9") gives {"code":"9","success":"false"}. The code is pasted in unescaped, so it
    // must not hold quotes.
    return testing_support::FakeGameServer::Reply::Json(std::string(R"({"code":")") + code +
                                                         R"(","success":"false"})");
}

void LobbyTest::Back() {
    engine::Input::KeyDown(engine::KeyCode::Escape);
    FrameDriver::Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    FrameDriver::Step();
}

}  // namespace lobby_test
