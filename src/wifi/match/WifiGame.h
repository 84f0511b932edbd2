#pragma once

#include <optional>

#include "engine/core/Routine.h"
#include "src/data/records/OneRoundShotDataPvP.h"
#include "src/duel/battle/DuelGame.h"
#include "src/duel/state/PlayerData.h"
#include "src/wifi/host/HostReplies.h"
#include "src/wifi/match/WifiStaging.h"

namespace game {

struct NetResponse;

// The scene controller of a Wi-Fi duel (mode 4) on either phone, made from "prefab/gamelogic/WifiGame" by
// the room once both players are ready. Creation turns deep-link challenges off, empties the head picture
// and resource caches, puts the shot camera on the main camera and listens on the bus; the first frame
// resets the duel state with the room's first shooter. Its stage (WifiStaging) is built behind the loading
// screen. The turn cycle is the other duels', but the hosting phone decides the match: each local shot is
// uploaded, the opponent's shots are polled for, and the host's replies set the position, time out slow
// shooters, settle the set points and declare the end. `turn` holds the room's player indexes; the local
// player is side 1 whatever his index. Leaving ("Msg_QuitRoom") ends in the Wi-Fi lobby. Everything it
// makes is its child and goes with it on "CLOSE_ONEVSONE"; resends and replies still pending die with it.
// Main thread only.
class WifiGame : public DuelGame {
public:
    static constexpr float kPollSeconds = 1.5f;       // unscaled, between polls for the opponent's shot
    static constexpr float kUploadRetrySeconds = 1;   // unscaled, after a failed or refused upload
    static constexpr float kReadyRetrySeconds = 0.5f;  // unscaled, after a failed "/game/ready"

    bool beginRequest = false;  // polling for the opponent's shot is on
    float counter = 0;          // the poll timer: unscaled seconds since the last poll; keeps its remainder
    WifiStaging staging{*this};

    void Awake() override;
    void Update() override;  // the shot clock and the poll timer, on unscaled time

    void OnShoot(const funmsg::Payload& data) override;
    void OnBeginRequest(const funmsg::Payload& data);
    void OnQuitRoom(const funmsg::Payload& data);

    void SendGameReady();
    void OnGameReady(const NetResponse& response);
    void SendGameGrade();
    void SendRequestPlayerData();
    void OnUploadOneShootGrade(const NetResponse& response);
    void OnGetPlayerData(const NetResponse& response);
    void SelfTimeOut() override;
    void OppTimeOut();
    void NextTurn() override;
    // The dialog's button after leaving: the loading screen, then the lobby on the Wi-Fi lobby window.
    static void OnSureQuit();

    // The record of every upload and poll: the local shot of the current slot at the host's position.
    static OneRoundShotDataPvP ShotRecord();
    // A host reply's body when it is a game state this phone can use: both shot tables 4 sets of 2 slots,
    // every result -1 to 11 and every distance finite. None, logged, otherwise.
    static std::optional<Wrapper<PlayerData>> ReadState(const NetResponse& response, const char* route);
    // The match-wide number of shots completed (from 1) that a poll reply at the host's position reports.
    static int PolledShots(const PlayerData& data);

protected:
    DuelStaging& Stage() override { return staging; }
    void BeginMatch() override;
    float SetWind() const override;
    // Nothing opens once the room was left while the camera flew.
    void ShowGameWindow() override;
    // The host hears that this phone is ready; the opponent's shot is polled for when he opens.
    void OnPoseTaken() override;
    // The opponent's turn plays the outcome the host has reported already.
    void OnArmed() override;
    void ListenMode(bool on) override;

private:
    // The fields every used reply sets: the host's state, the opponent's table and the end flag.
    static void TakeState(const PlayerData& data, bool over);
    // Codes "1003" and "1004": the host's own table and both set points.
    static void TakeOwnTable(const PlayerData& data);
    // Code "1004": the local set and shot count from the host's position.
    static void SetToStateOnUpload();
    // Polling stays on for the opponent's next shot unless the match is over.
    void PollUnlessOver();
    // The opponent's outcome the host reported, played once his turn has come and is armed here: a reply
    // can come while this phone still shows the shot before.
    void PlayOppOutcome();
    // The match-wide number (from 1) of the local shot the next upload carries.
    static int UploadedShot();
    engine::Routine After(float seconds, void (WifiGame::*step)());

    // What the host reported of the opponent's current shot and this phone has not played yet.
    enum class OppOutcome { None, Shot, TimeOut };
    OppOutcome oppOutcome_ = OppOutcome::None;
    bool oppArmed_ = false;    // the opponent's turn is armed here and his outcome not played yet
    bool overPending_ = false;  // the host's end came with the opponent's outcome: taken when it is played
    int appliedShots_ = 0;      // match-wide shots completed by the newest reply applied
    int timedOutShot_ = 0;      // match-wide number of the local shot whose time-out was played
};

}  // namespace game
