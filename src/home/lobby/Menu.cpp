/*
 * Brings the player into the lobby in stages joined by callbacks and bus messages. The static
 * calls open the loading window, whose show callback creates the controller and sets GoToView.
 * Start then loads and builds the windows for that target one at a time and announces that loading
 * is over. The windows open only when the loading screen reports that it has gone. The bus
 * listeners added in Awake are removed once, by CLOSE_MENU or by destruction, whichever comes
 * first.
 */
#include "src/home/lobby/Menu.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Templates loaded while the loading screen shows, by target window.
std::vector<std::string> PreloadsOf(UIWindowName view) {
    // A target without a case, such as HomeSearch, gets an empty list, so Preload skips its loop
    // and the window is created when it is shown.
    switch (view) {
        case UIWindowName::Home: return {"UIWindow/HomeWindow"};
        case UIWindowName::Map: return {"UIWindow/HomeWindow", "UIWindow/MapWindow"};
        case UIWindowName::Match: return {"UIWindow/HomeWindow", "UIWindow/MatchWindow"};
        default: return {};
    }
}

// The windows the loading screen's end opens for a target window, built while the screen shows.
std::vector<UIWindowName> BuiltOf(UIWindowName view) {
    // Keep this in step with the switch in OnLoadingExitOver: Map builds Top and Map here, and the
    // same two are shown there in the same order.
    switch (view) {
        case UIWindowName::Home: return {UIWindowName::Top, UIWindowName::Home};
        case UIWindowName::Map: return {UIWindowName::Top, UIWindowName::Map};
        case UIWindowName::Match: return {UIWindowName::Match};
        default: return {};
    }
}

}  // namespace

void Menu::ReturnToLobby(UIWindowName view, std::function<void()> alsoThen) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("Menu: no window manager; the lobby is not opened");
        return;
    }
    // Closing comes before `Bg` is shown, otherwise `Bg` would be closed along with the rest.
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::Bg);
    OpenLobby(view, std::move(alsoThen));
}

void Menu::OpenLobby(UIWindowName view, std::function<void()> alsoThen) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("Menu: no window manager; the lobby is not opened");
        return;
    }
    // The target and the follow-up are captured by value because the callback may run after this
    // function has returned. If no controller could be made, `alsoThen` still runs.
    ui->Show(UIWindowName::Loading, true, [view, alsoThen = std::move(alsoThen)](BaseWindow*) {
        engine::GameObject* lobby = ManagerScene::CreateController(ManagerScene::Menu);
        if (Menu* menu = lobby ? lobby->GetComponent<Menu>() : nullptr) menu->GoToView = view;
        if (alsoThen) alsoThen();
    });
}

void Menu::Awake() {
    engine::Time::SetTimeScale(1);
    auto& bus = UnsafeMsgCenter::Instance();
    bus.Register(MessageDefine::Msg_LoadingUIExitOver, funmsg::Bind(this, &Menu::OnLoadingExitOver));
    bus.Register(MessageDefine::OPEN_LobbyBGM, funmsg::Bind(this, &Menu::OnOpenLobbyBgm));
    bus.Register(MessageDefine::CLOSE_MENU, funmsg::Bind(this, &Menu::OnCloseMenu));
    registered_ = true;
    // Done in Awake, ahead of the preloads that Start begins, so it cannot drop what they bring
    // in.
    ResourcesManager::RemoveAll();
}

void Menu::Start() { StartRoutine(Preload()); }

engine::Routine Menu::Preload() {
    for (const std::string& path : PreloadsOf(GoToView)) {
        // Shared: the load may answer after this routine died with its menu.
        auto loaded = std::make_shared<bool>(false);
        // The flag rises for whatever the load answers with, a null asset included, so a failed
        // load that reports back does not hold up the loading screen.
        auto done = [loaded](const std::shared_ptr<engine::Asset>&) { *loaded = true; };
        co_await ResourcesManager::LoadAsync(path, done);
        auto ready = [loaded] { return *loaded; };
        co_await engine::WaitUntil(ready);
    }
    // Built here, over frames, so that the lobby shows whole as the loading screen goes.
    for (UIWindowName name : BuiltOf(GoToView)) {
        // Fetched again on each pass because frames go by while a window is built. If the manager
        // has gone, the loop ends but the message below is still sent.
        UIManager* ui = UIManager::Instance();
        if (!ui) break;
        auto built = std::make_shared<bool>(false);
        ui->Prebuild(name, [built] { *built = true; });
        auto ready = [built] { return *built; };
        co_await engine::WaitUntil(ready);
    }
    // Sent after the last build, and also when both lists were empty, so every target reaches the
    // end of loading.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_SingleGameLoadOver);
}

void Menu::OnLoadingExitOver(const funmsg::Payload&) {
    if (UIManager* ui = UIManager::Instance()) {
        // A target without a case, such as None, opens nothing, yet the music below still starts.
        switch (GoToView) {
            case UIWindowName::HomeSearch: ui->Show(UIWindowName::HomeSearch); break;
            case UIWindowName::Home: HomeWindow::ShowWithTop(HomeWindow::willGoto); break;
            case UIWindowName::Map:
                ui->Show(UIWindowName::Top);
                ui->Show(UIWindowName::Map);
                break;
            case UIWindowName::Match: ui->Show(UIWindowName::Match); break;
            default: break;
        }
    }
    PlayLobbyBgm();
}

void Menu::OnOpenLobbyBgm(const funmsg::Payload&) { PlayLobbyBgm(); }

void Menu::PlayLobbyBgm() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_LobbyBGM, MicData{"lobby_bgm", true});
}

void Menu::OnCloseMenu(const funmsg::Payload&) {
    // Listeners go before the destroy call, so no further message reaches a controller that is on
    // its way out. OnDestroy calls the removal again, and `registered_` turns that second call
    // into nothing.
    RemoveListeners();
    engine::Destroy(GetGameObject());
}

void Menu::RemoveListeners() {
    if (!registered_) return;
    registered_ = false;
    auto& bus = UnsafeMsgCenter::Instance();
    // Each removal builds the same object and method pair as its registration in Awake; a listener
    // added there needs its line here too.
    bus.Remove(MessageDefine::Msg_LoadingUIExitOver, funmsg::Bind(this, &Menu::OnLoadingExitOver));
    bus.Remove(MessageDefine::OPEN_LobbyBGM, funmsg::Bind(this, &Menu::OnOpenLobbyBgm));
    bus.Remove(MessageDefine::CLOSE_MENU, funmsg::Bind(this, &Menu::OnCloseMenu));
}

void Menu::OnApplicationFocus(bool focused) {
    // The link survives only if all of this holds: focus gained, logged in, no purchase under way,
    // a challenge may be entered, a race id is present and the sharer is someone else. A player
    // returning through their own link fails the last test, so it is reset below.
    if (focused && HttpNetWork::isLogin && !SDKManager::purchasing && SDKManager::CanEnterChallenge()) {
        const std::string raceId = SDKManager::GetDeeplinkRaceId();
        const std::string sharer = SDKManager::GetDeeplinkUserId();
        // The link stays for the login's entry, which starts the challenge.
        if (!GameUtil::IsNullOrEmpty(raceId) && sharer != UserData::GetInstance().user_id) {
            UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReLogin);
            return;
        }
    }
    SDKManager::ResetDeeplinkRaceId();
}

// The bus holds listeners strongly: a controller destroyed another way must not leave them behind.
void Menu::OnDestroy() { RemoveListeners(); }

}  // namespace game
