#pragma once

// The mystery shop on the loopback server, opened as the home panel opens it, for the tests of its tabs.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/MysteryInfoNetData.h"
#include "src/data/store/JsonMapper.h"
#include "src/rewards/mystery/MysteryShopBoxItem.h"
#include "src/rewards/mystery/MysteryShopBoxWindow.h"
#include "src/rewards/mystery/MysteryShopWindow.h"
#include "src/shop/store/CoinShopWindow.h"
#include "tests/src/rewards/GiftsFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace mystery_test {

using nlohmann::json;
using namespace game;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

inline constexpr const char* kBuy = "arcane/buyBox";
inline constexpr int kGoldId = 11;
inline constexpr int kBronzeId = 12;
inline constexpr int64_t kNowMs = 1'800'000'000'000;

inline json Gold() {
    return {{"boxId", kGoldId}, {"boxType", 0}, {"price", 80}, {"fivePrice", 360}, {"discount", 0.5}};
}
inline json Bronze(int coolDown) {
    return {{"boxId", kBronzeId}, {"boxType", 1}, {"coolDown", coolDown}, {"price", 20}};
}

// A shop with the given offers, an unbought card row counting an hour and bonus rows of `statuses`.
inline json State(json boxes, std::vector<int> statuses = {1}, bool bought = false, int rowCoolDown = 3600) {
    json rows = json::array();
    for (size_t i = 0; i < statuses.size(); ++i) rows.push_back({{"id", i + 1}, {"status", statuses[i]}});
    return {{"boxesList", {{"items", boxes}}},
            {"cardsList", {{"items", {{{"id", 0}, {"isBuy", false}}}}, {"coolDown", rowCoolDown}}},
            {"bonusList", {{"items", rows}, {"isBuy", bought}}}};
}

inline json Opened(int coin, int cash, int resetTime = 0) {
    return {{"reward", {{"coin", coin}, {"cash", 0}, {"cards", {{{"id", 101}, {"count", 3}}}}}},
            {"reset_time", resetTime},
            {"current_cash", cash}};
}

class MysteryShopTest : public gifts_test::GiftsTest {
protected:
    void SetUp() override {
        GiftsTest::SetUp();
        CoinShopWindow::gotoPage = ShopPageEnum::Normal;
        engine::LocalizationTable::Instance().SetTranslation("Lose connection,please login!", "English",
                                                             "Lose connection,please login!");
    }

    // The shop opened on `state`, which the server also answers from now on.
    bool OpenShop(const json& state) {
        Store(state);
        server.SetReply("arcane/shop", Reply::Ok(state));
        return Open(UIWindowName::MysteryShop);
    }
    // The shop on `state`, switched to the tab `tab` ("card", "reward"); false unless its page shows.
    bool OpenTab(const json& state, const std::string& tab) {
        if (!OpenShop(state) || !UiDriver::Click(Shop(), "Tabs/" + tab + "Toggle")) return false;
        FrameDriver::Step(2);
        return ActiveAt(Shop(), (tab + "Page").c_str());
    }
    // `state` as the home panel stores it before it opens the shop.
    static void Store(const json& state) {
        JsonMapper::Reader reader(state, JsonMapper::Mode::Plain);
        MysteryInfoNetData info;
        info.Map(reader);
        DataCache::Instance().mysteryInfo = info;
    }
    static engine::GameObject* Shop() { return Root(UIWindowName::MysteryShop); }
    static MysteryShopWindow* Window() { return Shop()->GetComponent<MysteryShopWindow>(); }
    // The cell of the offer of `type` (0 gold, 1 bronze), under the boxes page.
    static engine::GameObject* Cell(int type) {
        for (MysteryShopBoxItem* cell : Window()->BoxTab()->Items())
            if (cell && cell->Item() && cell->Item()->boxType == type) return cell->GetGameObject();
        return nullptr;
    }
    static MysteryBoxItem& Offer(int index) {
        return DataCache::Instance().mysteryInfo->boxesList.items[index];
    }
    static bool Takes(engine::GameObject* root, const char* path) {
        engine::GameObject* o = UiDriver::Find(root, path);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        return button && button->Interactable();
    }
    // The tab dot of `tab` ("box", "card", "reward"): its text, or "" when hidden.
    static std::string TabDot(const std::string& tab) {
        const std::string dot = "Tabs/" + tab + "Toggle/dot";
        if (!ActiveAt(Shop(), dot.c_str())) return "";
        return UiDriver::ReadText(Shop(), dot + "/dotTxt");
    }
    static bool On(const std::string& tab) {
        auto* toggle = UiDriver::Find(Shop(), "Tabs/" + tab + "Toggle")->GetComponent<engine::Toggle>();
        return toggle && toggle->IsOn();
    }
    // Taps a cell's button and waits for the opening's answer.
    bool Buy(int type, const char* button, size_t requests) {
        if (!UiDriver::Click(Cell(type), button)) return false;
        return Answered(kBuy, requests);
    }
    // Waits for the opening window and closes it.
    static void CloseReveal() {
        EXPECT_TRUE(
            Settle([] { return Showing(UIWindowName::OpenBox) || Showing(UIWindowName::OpenBatchBox); }));
        for (UIWindowName name : {UIWindowName::OpenBox, UIWindowName::OpenBatchBox})
            if (Showing(name)) ui().Close(name, false, true);
        FrameDriver::Step(2);
    }
};

}  // namespace mystery_test
