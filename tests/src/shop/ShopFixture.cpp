/*
 * Builds the environment the shop tests share and gives them short ways to look into it. SetUp
 * puts a logged-in Android player in place and creates the UI root, under which the build helpers
 * then hang their pages. The window helpers ask UIManager by name on each call and keep no window
 * pointers.
 */
#include "tests/src/shop/ShopFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Prefab.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HomeLayout.h"
#include "tests/support/UiDriver.h"

namespace shop_test {

void ShopTest::SetUp() {
    ServerTest::SetUp();
    // Platform, channel, user and login are set before the UI root and the SDK manager are
    // created, so both start with these values in place.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    game::GameData::GetInstance().projectConfig.Channel = game::AppChannel::GooglePlay;
    game::UserData::GetInstance().user_id = "p7";
    game::HttpNetWork::isLogin = true;
    uiRoot = game::UIRoot::Create();
    game::SDKManager::GetInstance();
}

engine::GameObject* ShopTest::Build(const std::string& json) {
    std::string error;
    auto templ = engine::Prefab::Parse(json, error);
    // A layout that does not parse is reported with the parser's message and answered with null,
    // so callers check the result before using it.
    EXPECT_NE(templ, nullptr) << error;
    // Under the normal layer, as the home window's pages are, so dialogs stay in front.
    engine::GameObject* normal = uiRoot->FindChild("normal");
    return templ ? templ->Instantiate(normal ? normal : uiRoot) : nullptr;
}

engine::GameObject* ShopTest::BuildHomePage(const std::string& name) {
    engine::GameObject* normal = uiRoot->FindChild("normal");
    return testing_support::BuildHomeLayoutPart(name, normal ? normal : uiRoot);
}

bool ShopTest::Showing(game::UIWindowName name) {
    return game::UIManager::Instance()->IsWindowInShowing(name);
}

bool ShopTest::Entered(game::UIWindowName name) {
    // The window is looked up on each try, since it may not exist yet when the wait begins.
    return testing_support::FrameDriver::RunUntil([&] {
        game::BaseWindow* window = game::UIManager::Instance()->GetWindow(name);
        return window && window->CurState() == game::UIWindowState::DidEnter;
    });
}

engine::GameObject* ShopTest::Root(game::UIWindowName name) {
    game::BaseWindow* window = game::UIManager::Instance()->GetWindow(name);
    return window ? window->GetGameObject() : nullptr;
}

std::string ShopTest::DialogText(game::UIWindowName name, const char* part) {
    return testing_support::UiDriver::ReadText(Root(name), part);
}

// The member pointer picks the field, so one function serves order ids, identifiers and the other
// text fields. A missing journal, a missing list and an empty list all give an empty result.
std::vector<std::string> JournalField(std::string game::PurchaseRecord::*field) {
    std::vector<std::string> values;
    const auto& journal = game::UserData::GetInstance().purchaseRecordList;
    if (journal && journal->list)
        for (const game::PurchaseRecord& e : *journal->list) values.push_back(e.*field);
    return values;
}

std::string ShopTest::Translate(const char* term) {
    return engine::LocalizationTable::Instance().Translate(term);
}

}  // namespace shop_test
