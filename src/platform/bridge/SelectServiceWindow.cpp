#include "src/platform/bridge/SelectServiceWindow.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/anim/Ease.h"
#include "engine/anim/WaitForTween.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/PlatformConfig.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/DesktopNativeLayer.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

[[maybe_unused]] const bool kSelectServiceWindowRegistered = (GameSingletons::OnReset([] {
                                              SelectServiceWindow::ip.clear();
                                              SelectServiceWindow::TestAdNetwork = false;
                                          }),
                                          true);

void AddOnce(std::vector<std::string>& list, std::string name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(std::move(name));
}

void RemoveAll(std::vector<std::string>& list, const std::string& name) { std::erase(list, name); }

}  // namespace

std::string SelectServiceWindow::DefaultAddress() {
    if (std::string launched = DesktopNativeLayer::LaunchServerAddress(); !launched.empty()) return launched;
    std::string address = PlatformConfig::GetString(kDefaultAddressConfig);
    if (address.empty()) {
        engine::Log::Error(std::string("No developer server address: set \"") + kDefaultAddressConfig +
                           "\" in " + PlatformConfig::kResourcePath + ".json");
    } else if (address.back() != '/') {
        address += '/';
    }
    return address;
}

std::string SelectServiceWindow::Address() { return ip.empty() ? DefaultAddress() : ip; }

std::vector<std::string> SelectServiceWindow::ServerList() {
    std::vector<std::string> list;
    if (std::string lan = DefaultAddress(); !lan.empty()) list.push_back(std::move(lan));
    std::string error;
    std::optional<nlohmann::json> config = engine::Resources::LoadJsonObject(kServersConfig, error);
    if (!config) {
        engine::Log::Error(std::string("Server picker: ") + error +
                           "; only the developer server is listed. Fix resources/" + kServersConfig +
                           ".json");
        return list;
    }
    const char* scheme =
        engine::Application::Platform() == engine::RuntimePlatform::Android ? "http://" : "https://";
    for (const char* member : kServerMembers) {
        auto it = config->find(member);
        if (it == config->end() || !it->is_string() || it->get<std::string>().empty()) {
            engine::Log::Error(std::string("Server picker: no host under \"") + member + "\" in resources/" +
                               kServersConfig + ".json; it is left out of the list");
            continue;
        }
        list.push_back(scheme + it->get<std::string>() + kContextPath);
    }
    return list;
}

SelectServiceWindow::SelectServiceWindow() { _windowLayer = UIWindowLayer::Normal; }

void SelectServiceWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    ips = ServerList();
    btnDrop = Part<engine::Dropdown>(root, "btnDrop");
    if (engine::Dropdown* drop = btnDrop.Get()) {
        const int chosen = drop->Value();
        drop->ClearOptions();
        drop->AddOptions(ips);
        drop->SetValueWithoutNotify(chosen);
        if (auto* caption = Part<engine::Text>(root, "btnDrop/Label")) drop->SetCaptionText(caption);
    }
    toggle = Part<engine::Toggle>(root, "toggle");
    adNetworkToggle = Part<engine::Toggle>(root, "adNetworkToggle");
    AdPanel = root.FindChild("AdPanel");
    if (!AdPanel) engine::Log::Error("UI: " + root.Name() + " lacks AdPanel; check its template");
    if (auto* enter = Part<engine::Button>(root, "btnEnter")) {
        enter->OnClick().AddListener([this] { OnClickEnter(); });
    }
    if (auto* setting = Part<engine::Button>(root, "btnAdSetting")) {
        setting->OnClick().AddListener([this] { OnClickAdSetting(); });
    }
    if (auto* close = Part<engine::Button>(root, "AdPanel/btnClose")) {
        close->OnClick().AddListener([this] { OnClickCloseSetting(); });
    }
}

void SelectServiceWindow::Start() {
    BaseWindow::Start();
    if (auto* drop = btnDrop.Get()) drop->OnValueChanged().AddListener([this](int v) { OnDropChange(v); });
    if (auto* t = toggle.Get()) t->OnValueChanged().AddListener([this](bool b) { OnToggleChange(b); });
    if (auto* t = adNetworkToggle.Get()) {
        t->OnValueChanged().AddListener([this](bool b) { OnAdNetworkToggleChange(b); });
    }
}

void SelectServiceWindow::OnDropChange(int v) {
    if (v < 0 || static_cast<size_t>(v) >= ips.size()) {
        engine::Log::Warning("Server picker: no server at index " + std::to_string(v) +
                             "; the address stays");
        return;
    }
    ip = ips[static_cast<size_t>(v)];
}

void SelectServiceWindow::OnToggleChange(bool b) { Statistics::forceEvent = b; }

void SelectServiceWindow::OnAdNetworkToggleChange(bool b) { TestAdNetwork = b; }

void SelectServiceWindow::OnClickEnter() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(WindowName(), true, false);
    ui->Show(GameData::GetInstance().GetChannel() == AppChannel::KESTA ? UIWindowName::Health
                                                                       : UIWindowName::Login);
}

void SelectServiceWindow::OnClickAdSetting() {
    if (auto* panel = AdPanel.Get()) panel->SetActive(true);
}

void SelectServiceWindow::OnClickCloseSetting() {
    if (auto* panel = AdPanel.Get()) panel->SetActive(false);
}

void SelectServiceWindow::Add2Ads(const std::string& s) { AddOnce(ads, "test_" + s); }

void SelectServiceWindow::RemoveFromAds(const std::string& s) { RemoveAll(ads, "test_" + s); }

void SelectServiceWindow::Add2IntertitialAds(const std::string& s) {
    AddOnce(Intertitials, "intertitial_" + s);
}

void SelectServiceWindow::RemoveFromIntertitialAds(const std::string& s) {
    RemoveAll(Intertitials, "intertitial_" + s);
}

engine::Routine SelectServiceWindow::FadeTo(float alpha) {
    engine::CanvasGroup* group = GetCanvasGroup();
    if (!group) co_return;
    fade_ = engine::UiTweens::Fade(*group, alpha, kFadeSeconds).SetEase(engine::Ease::Linear);
    co_await engine::WaitForTween(fade_);
}

engine::Routine SelectServiceWindow::EnterAnimatoion() {
    if (auto* group = GetCanvasGroup()) group->SetAlpha(0);
    return FadeTo(1);
}

void SelectServiceWindow::OnExit() {
    GatedWindow::OnExit();
    // An enter fade cut short would fight the exit fade.
    if (fade_.IsActive()) fade_.Kill(true);
}

engine::Routine SelectServiceWindow::ExitAnimatoion() { return FadeTo(0); }

}  // namespace game
