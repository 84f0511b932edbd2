#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/data/records/PurchaseRecord.h"
#include "src/shell/windows/UIWindowName.h"
#include "tests/support/ServerTest.h"

namespace shop_test {

// One field of each entry of the player's purchase journal, in journal order.
std::vector<std::string> JournalField(std::string game::PurchaseRecord::*field);

// A logged-in player on an Android phone of the GooglePlay channel, the window system up and the loopback
// server answering; the shop page can be built from the home screen's own layout.
class ShopTest : public testing_support::ServerTest {
protected:
    void SetUp() override;

    // The home screen layout's "ShopPage", shown, under the UI root.
    engine::GameObject* BuildShopPage() { return BuildHomePage("ShopPage"); }
    // The home screen layout's page `name`, shown, under the UI root.
    engine::GameObject* BuildHomePage(const std::string& name);
    // The object tree of `json` under the UI root's normal layer.
    engine::GameObject* Build(const std::string& json);

    bool Showing(game::UIWindowName name);
    // Runs frames until the window has entered; false when it never did.
    bool Entered(game::UIWindowName name);
    engine::GameObject* Root(game::UIWindowName name);
    // The texts of the one- or two-button dialog on view: content, then each button.
    std::string DialogText(game::UIWindowName name, const char* part);
    static std::string Translate(const char* term);
    static std::vector<std::string> Journal(std::string game::PurchaseRecord::*field) {
        return JournalField(field);
    }

    engine::GameObject* uiRoot = nullptr;
};

}  // namespace shop_test
