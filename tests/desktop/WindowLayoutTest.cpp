#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/TextPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/rewards/boxes/SingleSlot.h"
#include "src/rewards/boxes/SlotsInfoWindow.h"
#include "src/rewards/mystery/MysteryTipsDoubleButtonWindow.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIWindowName.h"
#include "src/startup/StartScene.h"
#include "tests/desktop_support/LayoutCheck.h"
#include "tests/desktop_support/LocalServer.h"
#include "tests/desktop_support/WindowRig.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"
#include "tests/support/UiDriver.h"

using game::UIWindowName;
using testing_support::FrameDriver;

namespace {

// The screens a window must read cleanly on: a 9:16 phone, a tall 9:19.5 phone and a 3:4 tablet.
struct Shape {
    const char* name;
    int width;
    int height;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

const Shape kShapes[] = {{"540x960", 540, 960}, {"1242x2688", 1242, 2688}, {"1536x2048", 1536, 2048}};

// Headless: the geometric checks only, with no display, fast enough for every run of the suite. Window: the
// same windows drawn on a private Xvfb display, their frames written and their labels' contrast judged.
enum class Form { Headless, Window };
// The windows in two halves of the list, so each case stays well inside the suite's time limit.
enum class Half { First, Second };

game::UIManager& Ui() { return *game::UIManager::Instance(); }

// How a window is opened with what its callers give it; a window not named here opens as the lobby opens
// it, with nothing passed.
const std::map<UIWindowName, std::function<void()>>& Openers() {
    static const std::map<UIWindowName, std::function<void()>> openers = {
        {UIWindowName::TipsSingleButton,
         [] { game::Tips::Single(game::Tips::Term("Lose connection,please login!"), "Continue", nullptr); }},
        {UIWindowName::TipsDoubleButton, [] { game::Tips::OfferRetry("", nullptr); }},
        // The mystery shop's bonus tab asking for its purchase.
        {UIWindowName::MysteryTipsDoubleButton,
         [] {
             Ui().Show(UIWindowName::MysteryTipsDoubleButton, false, [](game::BaseWindow* window) {
                 if (auto* tips = dynamic_cast<game::MysteryTipsDoubleButtonWindow*>(window)) {
                     tips->SetTipInfo(game::Tips::Term("Sorry not purchased bonus"), game::Tips::Term("No thanks"),
                                      game::Tips::Term("Buy now") + "\n$4.99");
                 }
             });
         }},
        // A box slot of the lobby, tapped: the first one holding a box, or the first slot given a locked box
        // won in arena 1 when the player holds none.
        {UIWindowName::SlotsInfo,
         [] {
             const auto slots =
                 Ui().GetWindow(UIWindowName::Home)->GetGameObject()->GetComponentsInChildren<game::SingleSlot>();
             game::SingleSlot* held = nullptr;
             for (game::SingleSlot* slot : slots)
                 if (!held && slot->data) held = slot;
             if (!held && !slots.empty()) {
                 held = slots.front();
                 game::PvpBoxData box;
                 box.position = 1;
                 box.coolDown = 3 * 3600;
                 box.quality = 1;
                 box.name = "box_name_1";  // a term, as the server names its boxes
                 box.coin = "120";
                 box.total = "6";
                 box.level = "1";
                 box.cash = "2";
                 held->data = box;
             }
             if (!held) return;
             Ui().Show(UIWindowName::SlotsInfo, true,
                       [slot = engine::Handle<game::SingleSlot>(held)](game::BaseWindow* window) {
                           if (auto* info = dynamic_cast<game::SlotsInfoWindow*>(window)) info->slot = slot;
                       });
         }},
    };
    return openers;
}

// The windows of the game's list that have a "UIPath" row, so a template to open.
std::set<UIWindowName> Built() {
    std::set<UIWindowName> built;
    std::ifstream in(engine::Resources::Root() + "/UIPath.json");
    const auto table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded()) return built;
    for (const auto& row : table.value("infoList", nlohmann::json::array()))
        if (auto name = game::ParseUIWindowName(row.value("windowNameString", ""))) built.insert(*name);
    return built;
}

// The faults known today, one a line: "<Window> <shape> <kind> '<part>'...", as LayoutCheck::Fault::Key
// names them. The work left, in data: a fault not on the list fails the case; a listed fault that no longer
// occurs is reported for its line to go.
const char* const kKnownFaults = WINDOW_LAYOUT_KNOWN_FAULTS;

std::set<std::string> KnownFaults() {
    std::set<std::string> lines;
    std::ifstream in(kKnownFaults);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (!line.empty() && line[0] != '#') lines.insert(line);
    }
    return lines;
}

// The window, shape and kind of a list line.
struct ListedFault {
    std::string window, shape, kind;
};
ListedFault Parse(const std::string& line) {
    ListedFault parsed;
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos) return parsed;
    parsed.window = line.substr(0, first);
    parsed.shape = line.substr(first + 1, second - first - 1);
    const size_t part = line.find(" '", second);
    parsed.kind = line.substr(second + 1, part == std::string::npos ? std::string::npos : part - second - 1);
    return parsed;
}

bool Entered(UIWindowName name) {
    game::BaseWindow* window = Ui().GetWindow(name);
    return window && Ui().IsWindowInShowing(name) && window->CurState() == game::UIWindowState::DidEnter;
}

// Every window of the game opened over the lobby of a returning player, on the local game server in this
// process (coins, cash, equipment, mails, boxes and a ladder row as the server starts a player), at one
// screen shape through the UI root's canvas scaler. The window form writes each frame to
// build/screenshots/windows/<Window>-<shape>.png for a person to look over.
class WindowLayoutTest : public testing_support::GameTest,
                         public testing::WithParamInterface<std::tuple<Shape, Form, Half>> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The login's address lookup goes to a service on the internet in play; here the local server answers it.
        const std::string serving = server.Start();
        ASSERT_EQ(serving, "");
        engine::Settings::Instance().SetInt(game::PlayerPreferDefine::CompleteGuide, 1);
        ASSERT_TRUE(fonts.Open(desktop::TextPainter::DefaultFolder()));
        if (windowed()) {
            bool skip = false;
            const std::string why = rig.Open(skip, {}, {1600, 2700});
            if (skip) GTEST_SKIP() << why;
            ASSERT_EQ(why, "");
            rig.Window().Detach();  // frames are drawn when captured, not every step
        }
        game::StartScene::Register();
    }
    void TearDown() override {
        rig.Close();
        engine::World::Instance().Reset();
        server.Stop();
        GameTest::TearDown();
    }

    // The lobby with nothing over it: past the agreement on a first start, every offer it opens closed.
    bool ToLobby() {
        engine::World::Instance().LoadScene(game::StartScene::kName);
        const bool home = FrameDriver::PumpUntil(
            [] {
                if (Entered(UIWindowName::License)) {
                    testing_support::UiDriver::Click(Ui().GetWindow(UIWindowName::License)->GetGameObject(),
                                                     "Panel/BtnAccept");
                }
                return Entered(UIWindowName::Home) && Entered(UIWindowName::Top);
            },
            30000);
        if (!home) return false;
        FrameDriver::SettleNetwork(10000);
        FrameDriver::Step(30);
        Ui().CloseAllPopWindow(false, true);
        FrameDriver::Step(5);
        return true;
    }

    bool windowed() const { return std::get<1>(GetParam()) == Form::Window; }
    const Shape& shape() const { return std::get<0>(GetParam()); }

    bool UseShape(const Shape& shape) {
        if (!windowed()) {
            engine::Screen::SetSize(shape.width, shape.height);
            FrameDriver::Step(2);
            return true;
        }
        rig.Window().Resize(shape.width, shape.height);
        for (int i = 0; i < 200; ++i) {
            rig.Window().PumpEvents();
            if (engine::Screen::Width() == shape.width && engine::Screen::Height() == shape.height) {
                FrameDriver::Step(2);  // the canvas scaler takes the new size
                return true;
            }
            SDL_Delay(5);
        }
        return false;
    }

    // Opens `name`, waits for its entry and settles it; nothing when it never entered.
    game::BaseWindow* Open(UIWindowName name) {
        // Flights and bursts draw from the game's random generator: the same draws every run, so the same
        // frame is checked.
        engine::Random::Seed(static_cast<uint32_t>(name));
        if (auto opener = Openers().find(name); opener != Openers().end()) {
            opener->second();
        } else {
            Ui().Show(name);
        }
        if (!FrameDriver::PumpUntil([name] { return Entered(name); }, 4000)) return nullptr;
        // What the window asks the server for on entering is answered first, however loaded the machine, so
        // the frame checked is the same many frames after the answers.
        FrameDriver::SettleNetwork(10000);
        FrameDriver::Step(45);  // counters roll, tweens end
        return Ui().GetWindow(name);
    }

    // Closes `name` and whatever it opened, so the next window opens over the lobby alone.
    void Leave(UIWindowName name) {
        Ui().Close(name, false, true);
        for (int value = 1; value < game::kUIWindowNameCount; ++value) {
            const auto other = static_cast<UIWindowName>(value);
            if (other != UIWindowName::Home && other != UIWindowName::Top && Ui().IsWindowInShowing(other))
                Ui().Close(other, false, true);
        }
        FrameDriver::Step(3);
        if (!Ui().IsWindowInShowing(UIWindowName::Home)) {
            Ui().CloseAllWindow(false, true);
            Ui().Show(UIWindowName::Home);
            FrameDriver::PumpUntil([] { return Entered(UIWindowName::Home); }, 10000);
            FrameDriver::Step(10);
            Ui().CloseAllPopWindow(false, true);
            FrameDriver::Step(3);
        }
    }

    desktop_testing::LocalServer server;
    desktop::TextPainter fonts;
    desktop_test::WindowRig rig;
};

TEST_P(WindowLayoutTest, EveryWindowReadsCleanly) {
    ASSERT_TRUE(UseShape(shape())) << "the window never took the size";
    ASSERT_TRUE(ToLobby()) << "the lobby never showed";
    // Names the game keeps without a window behind them: nothing opens them, and a template made for one
    // brings it under this check.
    const std::set<UIWindowName> unbuilt = {UIWindowName::DeeplinkReward, UIWindowName::FlyBox,
                                            UIWindowName::TipsEquipDsc};
    const std::set<UIWindowName> built = Built();
    std::map<std::string, int> faultsByWindow;
    std::set<std::string> checked;  // the windows this case looked at
    std::set<std::string> found;    // their faults as list lines
    const std::set<std::string> known = KnownFaults();
    EXPECT_FALSE(known.empty()) << "no list of known faults at " << kKnownFaults;
    const int middle = game::kUIWindowNameCount / 2;
    const bool first = std::get<2>(GetParam()) == Half::First;
    for (int value = first ? 1 : middle; value < (first ? middle : game::kUIWindowNameCount); ++value) {
        const auto name = static_cast<UIWindowName>(value);
        const std::string label = game::ToString(name);
        SCOPED_TRACE(label);
        if (!built.count(name)) {
            EXPECT_TRUE(unbuilt.count(name)) << label << " has no \"UIPath\" row";
            continue;
        }
        EXPECT_FALSE(unbuilt.count(name)) << label << " has a template now: take it off the unbuilt list";
        game::BaseWindow* window = Ui().IsWindowInShowing(name) ? Ui().GetWindow(name) : Open(name);
        checked.insert(label);
        if (!window) {
            const std::string line = label + " " + shape().name + " never entered";
            if (!known.count(line)) ADD_FAILURE() << label << " never entered\nnew fault: " << line;
            found.insert(line);
            Leave(name);
            continue;
        }
        // The lobby and its top bar are one screen.
        std::vector<const engine::GameObject*> companions;
        const UIWindowName partner = name == UIWindowName::Home  ? UIWindowName::Top
                                     : name == UIWindowName::Top ? UIWindowName::Home
                                                                 : UIWindowName::None;
        if (partner != UIWindowName::None && Ui().IsWindowInShowing(partner))
            companions.push_back(Ui().GetWindow(partner)->GetGameObject());
        desktop_test::LayoutCheck check(*window->GetGameObject(), fonts, companions);
        std::vector<desktop_test::LayoutCheck::Fault> faults;
        if (windowed()) {
            faults = check.Contrast(rig.Capture("windows/" + label + "-" + shape().name));
        } else {
            faults = check.Geometry();
        }
        std::set<std::string> lines;
        for (const auto& fault : faults) {
            const std::string line = label + " " + shape().name + " " + fault.Key();
            if (known.count(line)) {
                std::cout << "known fault: " << label << " " << shape().name << ": " << fault.Text() << std::endl;
            } else if (!found.count(line) && !lines.count(line)) {
                ADD_FAILURE() << label << " " << shape().name << ": " << fault.Text() << "\nnew fault: " << line;
            }
            lines.insert(line);
        }
        found.insert(lines.begin(), lines.end());
        if (!lines.empty()) faultsByWindow[label] = static_cast<int>(lines.size());
        if (name != UIWindowName::Home && name != UIWindowName::Top) Leave(name);
    }
    std::string summary;
    int total = 0;
    for (const auto& [window, count] : faultsByWindow) {
        summary += " " + window + "=" + std::to_string(count);
        total += count;
    }
    std::cout << "layout faults at " << shape().name << ": " << total << (total ? " in" : "") << summary
              << std::endl;
    // A listed fault of what this case checks that did not occur: mended, or gone with the frame's timing;
    // either way not a failure, so an animation cannot make the case flaky.
    for (const std::string& line : known) {
        const ListedFault listed = Parse(line);
        if (listed.shape == shape().name && checked.count(listed.window) &&
            (listed.kind == "contrast") == windowed() && !found.count(line))
            std::cout << "fixed: remove this line: " << line << std::endl;
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Shape, Form, Half>>& info) {
    const Shape& shape = std::get<0>(info.param);
    return (std::get<1>(info.param) == Form::Window ? "Window_" : "Headless_") + std::to_string(shape.width) +
           "x" + std::to_string(shape.height) + (std::get<2>(info.param) == Half::First ? "_1" : "_2");
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowLayoutTest,
                         testing::Combine(testing::ValuesIn(kShapes), testing::Values(Form::Headless, Form::Window),
                                          testing::Values(Half::First, Half::Second)),
                         CaseName);

}  // namespace
