#pragma once

#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

class ArRankCell;

// The screen of the multi-player AR game (window MultiAr): waiting for phones, Ready, the host's scan, place
// and start or the others' wait for the host, the countdown, the match (clock, own kills and deaths, notices,
// relive wait, crosshair, rank list) and the time-out banner with the final ranks. It decides nothing: it
// reads ARGameConfig once a frame, follows the controller's bus messages and reports the buttons to it.
// Main thread only.
class MultiArWindow : public FadeInOutWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kBannerSeconds = 0.5f;
    static constexpr float kResultsAfter = 0.8f;
    static constexpr int kCountdownTicks = 5;
    static constexpr const char* kCameraPath = "AR Session Origin/AR Camera";
    static constexpr const char* kRankCellPath = "prefab/ui/ar/ArRankCell";
    static constexpr const char* kTipPath = "prefab/ui/ar/SingleTips";

    MultiArWindow() : FadeInOutWindow(kFadeSeconds) {}

    bool isPlaying = false;
    std::vector<engine::Handle<ArRankCell>> cells;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnClickReady();
    void OnClickScan();
    void OnClickBuild();
    void OnClickPlay();
    void OnClickRank();
    void OnClickCloseRank();
    void OnClickClose();
    void OnClickQuit() { Leave(); }
    void OnClickBack() { Leave(); }

    void OnSyncServer(const funmsg::Payload& data);
    void OnSyncMap(const funmsg::Payload& data);
    void OnReceiveMap(const funmsg::Payload& data);
    void OnSyncStart(const funmsg::Payload& data);
    void OnGameStart(const funmsg::Payload& data);
    void OnDie(const funmsg::Payload& data);
    void OnTip(const funmsg::Payload& data);
    void OnGameOver(const funmsg::Payload& data);
    void OnAimPos(const funmsg::Payload& data);
    void OnDisableAim(const funmsg::Payload& data);

protected:
    void OnEnter() override;
    void OnExit() override;
    void OnBack() override;

private:
    void Listen(bool on) override;
    void Leave();
    void ShowResults(bool final);
    void BuildRows();
    void DestroyRows();
    void OffScreen();
    engine::Routine TickCountdown();
    engine::Routine FinalResultsLater();

    engine::Handle<engine::GameObject> readyPanel, waitConnectObj, closeObj, ReadyObj, readyBottomBg,
        ServerScanObj, waitScanDesc, btnScan, ScanDesc, btnBuild, beginDesc, btnPlay, ClientScanObj,
        ClientWaitScanObj, ClientScanDesc, ClientWaitBeginObj, waitPlayObj, gamePanel, tipsFrame, killObj,
        waitReliveObj, timeoutPanel, resultPanel, root, btnCloseResult, btnBack;
    engine::Handle<engine::Text> idTxt, users, readyUsers, syncUsers, waitHostBuild, ClientScanDescTxt,
        ClientWaitBeginTxt, BeginTimerTxt, timeTxt, hitTxt, dieTxt, ReliveTimerTxt;
    engine::Handle<engine::RectTransform> zhunxing, timeoutTrans;
    engine::Handle<engine::SkeletalAnimation2D> zhunxingAnim, killAnimator;
    engine::TweenHandle bannerTween_;
    bool readyPressed_ = false;
    long long startFrame_ = -1;  // the frame the match started in: its clock shows rounded up
};

}  // namespace game
