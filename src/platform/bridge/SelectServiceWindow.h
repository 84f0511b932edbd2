#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "src/shell/windows/GatedWindow.h"

namespace game {

// The developer server picker (window SelectService), the first window of a debug build: picks the game
// server, switches analytics sending, holds the ad-test toggles, and Enter hands over to the normal first
// window. Its choices live in static fields read by the bridge (`ip`) and the analytics front
// (Statistics::forceEvent); release builds never read them.
//
// Server list: the developer server of the platform configuration first, then the three named servers of
// "config/developerServers" (scheme http on Android, https elsewhere, each ending in the context path).
// Template parts: "btnDrop" (Dropdown) with its caption "btnDrop/Label" (Text), "toggle" and
// "adNetworkToggle" (Toggle), "btnEnter", "btnAdSetting" (Button), "AdPanel" with "AdPanel/btnClose"
// (Button). Main thread.
class SelectServiceWindow : public GatedWindow {
public:
    // Member of the platform configuration holding the address used until the picker chooses one.
    static constexpr const char* kDefaultAddressConfig = "developerServerAddress";
    static constexpr const char* kServersConfig = "config/developerServers";
    // Members of kServersConfig naming a host (and port), in list order after the developer server.
    static constexpr const char* kServerMembers[] = {"testServer", "productionServer", "secondTestServer"};
    static constexpr const char* kContextPath = "/Varnholt/";
    static constexpr float kFadeSeconds = 0.3f;

    static inline std::string ip;  // chosen server base address, ending in "/"; empty: none chosen yet
    // Set by the second toggle; read only by an ad-network choice that no flow makes.
    static inline bool TestAdNetwork = false;

    // `ip`, or the default while none is chosen: the launcher's address (DesktopNativeLayer::
    // LaunchServerAddress) when set, else the configured developer server (an error line when that is
    // missing too). The default also heads the picker's list.
    static std::string Address();

    SelectServiceWindow();

    void OnDropChange(int v);
    void OnToggleChange(bool b);
    void OnAdNetworkToggleChange(bool b);
    void OnClickEnter();
    void OnClickAdSetting();
    void OnClickCloseSetting();
    void Add2Ads(const std::string& s);
    void RemoveFromAds(const std::string& s);
    void Add2IntertitialAds(const std::string& s);
    void RemoveFromIntertitialAds(const std::string& s);

    const std::vector<std::string>& Ips() const { return ips; }
    const std::vector<std::string>& Ads() const { return ads; }
    const std::vector<std::string>& IntertitialAds() const { return Intertitials; }

    void Awake() override;
    void Start() override;

protected:
    engine::Routine EnterAnimatoion() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;

private:
    static std::string DefaultAddress();
    static std::vector<std::string> ServerList();
    engine::Routine FadeTo(float alpha);

    std::vector<std::string> ips;
    std::vector<std::string> ads;
    std::vector<std::string> Intertitials;
    engine::Handle<engine::Dropdown> btnDrop;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Toggle> adNetworkToggle;
    engine::Handle<engine::GameObject> AdPanel;
    engine::TweenHandle fade_;
};

}  // namespace game
