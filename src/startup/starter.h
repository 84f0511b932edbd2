#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// The start-up component of the first scene and the entry of the game. Its creation brings the game up in a
// fixed order; its first frame places the lobby controller and opens the first window; afterwards it polls for
// the push id and asks for the random gift every 30 s of unscaled time. Its transform is the scene root of
// every mode controller. It lives for the whole run; when destroyed it removes exactly its eleven bus
// registrations. Main thread.
class starter : public engine::Component {
public:
    // Start-up step 9: the stored language, else one from the system language, as long as the localisation
    // table knows it, else "english"; the choice becomes current and is stored under "language".
    static std::string ChooseLanguage();
    // The localisation table's built-in contents; loaded when the table has no language yet.
    static constexpr const char* kLocalizationResource = "config/localization";

    // Game seconds before a failed login-state request is sent again.
    static constexpr float kRetrySeconds = 0.5f;

    bool startSignal = false;   // the post-login wait has ended: the tick asks for the push id until known
    float count = 0;            // unscaled seconds towards the next 30-second tick
    bool isRequesting = false;  // an arena-entry request is in flight; entry messages are ignored meanwhile
    std::string vertification;  // the verification code fetched for the last quit-match upload

    static constexpr const char* kAudioClipTable = "config/audioClips";  // every clip the game plays
    static constexpr const char* kSpriteCatalogue = "config/sprites";
    static constexpr const char* kMeshStandIns = "config/meshStandIns";
    // The sprite catalogue and the primitive stand-ins of named meshes: what a renderer draws the UI and the
    // scenery with; headless they only size images. A faulty table is logged and the game goes on.
    static void LoadLooks();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // Device ids and store prices, each retried every second until known.
    void ToGetGoogleAdid();
    void GetGoogleADID(const std::string& id);
    void ToGetAdjustAdid();
    void ToGetIdfa();
    void GetSkus();
    bool GetSkuPrices();
    // The additional data of an opened notification: its "reward_key" is kept for the push-reward request.
    static void HandleNotificationOpened(const std::string& additionalDataJson);

    struct Registration {
        const char* message;
        void (starter::*handler)(const funmsg::Payload&);
    };
    // The eleven bus registrations, in the order they are made.
    static const std::vector<Registration>& Registrations();

    // Login-state steps and their retries (game time, without limit).
    void RequestEntry();
    void OnRequestHuntingEntryInfo();
    void RequstUplOadLanguage();
    void UploadLevel();
    // The logged-in state torn down for a disconnect or a relogin; complete when it returns.
    void ClearLoginState();
    // The disconnect dialog's two choices: close the match controllers and every window, then the login
    // window, logging in at once (Connect) or showing its offline notice (Cancel).
    void OnConnect();
    void OnCancel();

private:
    void RegisterMessages();
    void RemoveMessages();
    void StartPushSdk();
    engine::Routine DelaySignal();
    static void PlaceSyncService();
    static void PlaceMatchServer();
    static void PlaceHeartBeat();
    void CloseMatchControllers();
    void ShowLogin(bool autoLog);

    void OnEntryInfo(const NetResponse& response);
    void OnHuntingEntryInfo(const NetResponse& response);
    void OnUploadLanguage(const NetResponse& response, const std::string& sent);
    void OnUpload(const NetResponse& response);
    void OnGetVertificationCode(const NetResponse& response);

    // Handlers of the eleven registrations.
    void StartHeartBeat(const funmsg::Payload& data);
    void StopHeartBeat(const funmsg::Payload& data);
    void RequestEntryInfo(const funmsg::Payload& data);
    void RequestHuntingEntryInfo(const funmsg::Payload& data);
    void RequestLoseVertification(const funmsg::Payload& data);
    void UploadLanguage(const funmsg::Payload& data);
    void UploadLevelRequest(const funmsg::Payload& data);
    void OnBreakConnect(const funmsg::Payload& data);
    void OnClickRelogin(const funmsg::Payload& data);
    void MultilanguageConfig(const funmsg::Payload& data);
    void CheckSingleAssetConfig(const funmsg::Payload& data);

    bool registered_ = false;
};

}  // namespace game
