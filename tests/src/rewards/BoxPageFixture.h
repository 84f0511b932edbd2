#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "src/rewards/boxes/CardsWindow.h"
#include "src/rewards/boxes/SingleSlot.h"
#include "src/rewards/boxes/SlotsInfoWindow.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/BusRecorder.h"

namespace boxes_test {

// The home screen's box page on the loopback server, with the real sync service asking for the box list:
// logged in, 500 cash, the box page's English terms.
class BoxPageTest : public lobby_test::LobbyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A slot record as the server sends it; `started` writes a start moment.
    static nlohmann::json SlotJson(int position, int coolDown, bool started, int quality = 3);
    static nlohmann::json BoxJson(int count, int resetTime, int progress = 0);
    // The box list the server answers from now on.
    void ServeList(nlohmann::json slots, nlohmann::json free = BoxJson(0, 600), nlohmann::json master = BoxJson(0, 900, 3));
    // The home screen on its Match page with the box page drawn from the served list.
    bool OpenPage();
    engine::GameObject* PageRoot();
    game::CardsWindow* Page();
    game::SingleSlot* SlotAt(int position);
    // Taps the slot and waits for its information window to have entered.
    bool OpenInfo(int position);
    game::SlotsInfoWindow* Info();
    // Its close button, until the window is gone.
    bool CloseInfo();
    engine::GameObject* InfoRoot() { return Root(game::UIWindowName::SlotsInfo); }
    bool InfoShown(const char* part);
    void ServeCode(const std::string& code);

    std::unique_ptr<testing_support::BusRecorder> bus;
};

}  // namespace boxes_test
