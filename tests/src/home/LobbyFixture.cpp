#include "tests/src/home/LobbyFixture.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "src/data/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/UIRoot.h"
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
    game::HttpNetWork::isLogin = true;
    auto& table = engine::LocalizationTable::Instance();
    table.AddLanguage("English", "en");
    for (const char* term : {"Retry", "Cancel", "Continue", "Login", "Lose connection,please login!",
                             "Reset success!", "have", "not_have"})
        table.SetTranslation(term, "English", term);
    table.SetCurrentLanguage("English");
}

bool LobbyTest::Entered(game::UIWindowName name) {
    game::BaseWindow* window = ui().GetWindow(name);
    return window && Showing(name) && window->CurState() == game::UIWindowState::DidEnter;
}

engine::GameObject* LobbyTest::Root(game::UIWindowName name) {
    game::BaseWindow* window = ui().GetWindow(name);
    return window ? window->GetGameObject() : nullptr;
}

bool LobbyTest::Open(game::UIWindowName name) {
    ui().Show(name);
    return FrameDriver::RunUntil([name] { return Entered(name); });
}

bool LobbyTest::Settle(const std::function<bool()>& done) { return FrameDriver::PumpUntil(done, 5000); }

std::string LobbyTest::DialogText(game::UIWindowName dialog, const char* part) {
    if (!Settle([dialog] { return Entered(dialog); })) return "";
    return testing_support::UiDriver::ReadText(Root(dialog), part);
}

std::string LobbyTest::SpriteAt(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root ? root->FindChild(path) : nullptr;
    auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    EXPECT_NE(image, nullptr) << path;
    return image ? image->Sprite() : "";
}

bool LobbyTest::ActiveAt(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root ? root->FindChild(path) : nullptr;
    EXPECT_NE(object, nullptr) << path;
    return object && object->ActiveSelf();
}

void LobbyTest::Back() {
    engine::Input::KeyDown(engine::KeyCode::Escape);
    FrameDriver::Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    FrameDriver::Step();
}

}  // namespace lobby_test
