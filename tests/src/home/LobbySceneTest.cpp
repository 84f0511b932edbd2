/*
 * Tests how the lobby controller brings the player back from a mode and how it treats a link found
 * on focus gain. The first test creates the controller inside the loading window's show callback,
 * then samples the resource state while frames run, because the order of the loads cannot be read
 * afterwards. The second keeps one controller for a table of cases and changes the static flags
 * and the fake native answers before each focus call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/Menu.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/ServerTest.h"

namespace MessageDefine = game::MessageDefine;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

namespace {

class LobbySceneTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        game::UIRoot::Create();
        ASSERT_TRUE(ui().PathTableValid());
        game::ManagerScene::CurScene = &engine::GameObject::Create("Scene")->GetTransform();
    }
    game::UIManager& ui() { return *game::UIManager::Instance(); }

    // A mode's way back to the lobby: "Loading" shown and, in its show callback, the lobby controller made
    // and told which window to open.
    void ReturnToLobby(UIWindowName view) {
        ui().CloseAllWindow(false, true);
        // `view` is captured by value, since the callback may run after this method has returned.
        ui().Show(UIWindowName::Loading, true, [view](game::BaseWindow*) {
            engine::GameObject* menu = game::ManagerScene::CreateController(game::ManagerScene::Menu);
            ASSERT_NE(menu, nullptr);
            menu->GetComponent<game::Menu>()->GoToView = view;
        });
    }
};

TEST_F(LobbySceneTest, MapViewLoadsHomeThenMapBehindTheLoadingScreenThenOpensTopAndMap) {
    const std::string home = "UIWindow/HomeWindow";
    const std::string map = "UIWindow/MapWindow";
    // Listens before the return starts, so that no early message is missed.
    BusRecorder bus({MessageDefine::Msg_SingleGameLoadOver, MessageDefine::Msg_LoadingUIExitOver,
                     MessageDefine::PLAY_LobbyBGM});
    ReturnToLobby(UIWindowName::Map);
    // These are filled in by the wait's condition below, which looks at the loads while they are
    // under way.
    bool mapStartedBeforeHomeWasIn = false;
    bool bothInAtLoadOver = false;
    bool loadOverSeen = false;
    ASSERT_TRUE(FrameDriver::RunUntil(
        [&] {
            // A cached map counts as started too, so a load that begins and ends between two looks
            // is not overlooked.
            const bool mapBusy =
                game::ResourcesManager::IsLoading(map) || game::ResourcesManager::IsCached(map);
            if (mapBusy && !game::ResourcesManager::IsCached(home)) mapStartedBeforeHomeWasIn = true;
            // The cache is looked at once, when the message is first noticed; a window that loads
            // later cannot turn the result good.
            if (!loadOverSeen && bus.Saw(MessageDefine::Msg_SingleGameLoadOver)) {
                loadOverSeen = true;
                bothInAtLoadOver =
                    game::ResourcesManager::IsCached(home) && game::ResourcesManager::IsCached(map);
            }
            return ui().IsWindowInShowing(UIWindowName::Top) && ui().IsWindowInShowing(UIWindowName::Map);
        },
        900));
    EXPECT_FALSE(mapStartedBeforeHomeWasIn) << "one load after the other";
    EXPECT_TRUE(bothInAtLoadOver) << "both loaded before the loading screen may close";
    // Comparing the whole list checks the order and that each message came once; the music entry
    // carries its value after the colon.
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_SingleGameLoadOver", "Msg_LoadingUIExitOver",
                                                       "PLAY_LobbyBGM:lobby_bgm"}));
    EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::Loading));
}

TEST_F(LobbySceneTest, FocusGainWithAnotherPlayersLinkLogsInAgainAndEveryOtherCaseDropsTheLink) {
    struct Case {
        const char* name;
        bool focused, loggedIn, purchasing, challengeAllowed;
        const char* raceId;
        const char* sharer;
        // Decides both checks: true expects a login and no reset of the link, false expects no
        // login and one reset.
        bool relogin;
    };
    // The first case meets every condition. Each of the others changes one thing in it, so a
    // failure points at the condition that was not respected.
    const Case cases[] = {
        {"another player's link", true, true, false, true, "race7", "u9", true},
        {"the player's own link", true, true, false, true, "race7", "u42", false},
        {"a purchase in flight", true, true, true, true, "race7", "u9", false},
        {"logged out", true, false, false, true, "race7", "u9", false},
        {"a challenge may not interrupt", true, true, false, false, "race7", "u9", false},
        {"no link", true, true, false, true, "null", "u9", false},
        {"focus lost", false, true, false, true, "race7", "u9", false},
    };
    // Must equal the sharer of the "own link" case and differ from "u9".
    game::UserData::GetInstance().user_id = "u42";
    // One controller serves all the cases, so what differs between them has to be set before the
    // focus call.
    engine::GameObject::Create("Menu")->AddComponent<game::Menu>();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::HttpNetWork::isLogin = c.loggedIn;
        game::SDKManager::purchasing = c.purchasing;
        game::SDKManager::canEnterChallenge = c.challengeAllowed;
        fakes->native.SetAnswer(game::native::kGetDeeplinkRaceData, c.raceId);
        fakes->native.SetAnswer(game::native::kGetDeeplinkUserId, c.sharer);
        // Without this the reset calls of earlier cases would add up in the count below.
        fakes->native.ClearRecords();
        BusRecorder bus({MessageDefine::Msg_ReLogin});
        engine::World::Instance().SetApplicationFocus(c.focused);
        // No frame runs between the focus change and the checks, so the controller has to act
        // within the call.
        EXPECT_EQ(bus.Saw(MessageDefine::Msg_ReLogin), c.relogin);
        // Losing the focus drops the link as well: that case also expects one reset.
        EXPECT_EQ(fakes->native.CallCount(game::native::kResetDeeplinkRaceData), c.relogin ? 0u : 1u)
            << "the link stays only for the login's entry";
    }
}

}  // namespace
