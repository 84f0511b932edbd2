/*
 * Switches the panels of one AR match in response to buttons, bus messages and a per-frame poll of
 * ARGameConfig. Awake collects the handles and binds the buttons, and Start shows the waiting
 * part; the handlers then swap parts of readyPanel until OnGameStart opens gamePanel and
 * OnGameOver brings the banner and the final ranks. Host and client part ways in OnSyncServer and
 * meet again in waitPlayObj for the countdown. The numbers on screen come mostly from Update, so a
 * handler usually only shows or hides parts and sends its message on. The ready flag in
 * ARGameConfig ends the waiting stage, and isPlaying decides whether closing needs a confirmation.
 */
#include "src/ar/game/multi/MultiArWindow.h"

#include <cmath>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ArCrosshair.h"
#include "src/ar/game/ArModeSwitch.h"
#include "src/ar/game/ArTip.h"
#include "src/ar/game/SingleTips.h"
#include "src/ar/game/multi/ArRankCell.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"

namespace game {
namespace {

// An empty handle is skipped, so a text missing from the prefab costs only its own line and the
// callers need no check.
void Write(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// `term` with its "%%" replaced by `name`.
std::string Named(const char* term, const std::string& name) {
    // Only the first "%%" is replaced, and a term without one comes back unchanged: "Wait for %%"
    // with the name "Phone A" gives "Wait for Phone A".
    std::string text = Term(term);
    if (const size_t at = text.find("%%"); at != std::string::npos) text.replace(at, 2, name);
    return text;
}

void PlaySound(const char* name) { Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{name, false}); }

// The server's record: this phone's own on the server, else the peer's (a departed one's kept copy).
const ArUser& HostRecord() {
    // The function returns a reference, so the fallback must outlive the call. Its empty
    // deviceName leaves a gap in the text where the host's name would stand.
    static const ArUser nobody;
    const uint32_t id = ARGameConfig::self.serverKcpId;
    if (ARGameConfig::isServer || id == ARGameConfig::self.kcpId) return ARGameConfig::self;
    if (const ArUser* user = ARGameConfig::FindUser(id)) return *user;
    return nobody;
}

}  // namespace

void MultiArWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& r = *GetGameObject();
    // The path must lead to an object with a RectTransform; otherwise the handle stays empty. The
    // lambda keeps a reference to the local r and is used only inside Awake.
    auto part = [&r](const char* path) { return Part<engine::RectTransform>(r, path) ? r.FindChild(path) : nullptr; };
    readyPanel = part("readyPanel");
    waitConnectObj = part("readyPanel/waitConnectObj");
    closeObj = part("readyPanel/closeObj");
    ReadyObj = part("readyPanel/ReadyObj");
    readyBottomBg = part("readyPanel/ReadyObj/readyBottomBg");
    ServerScanObj = part("readyPanel/ServerScanObj");
    waitScanDesc = part("readyPanel/ServerScanObj/waitScanDesc");
    btnScan = part("readyPanel/ServerScanObj/btnScan");
    ScanDesc = part("readyPanel/ServerScanObj/ScanDesc");
    btnBuild = part("readyPanel/ServerScanObj/btnBuild");
    beginDesc = part("readyPanel/ServerScanObj/beginDesc");
    btnPlay = part("readyPanel/ServerScanObj/btnPlay");
    ClientScanObj = part("readyPanel/ClientScanObj");
    ClientWaitScanObj = part("readyPanel/ClientScanObj/ClientWaitScanObj");
    ClientScanDesc = part("readyPanel/ClientScanObj/ClientScanDesc");
    ClientWaitBeginObj = part("readyPanel/ClientScanObj/ClientWaitBeginObj");
    waitPlayObj = part("readyPanel/waitPlayObj");
    gamePanel = part("gamePanel");
    tipsFrame = part("gamePanel/tipsFrame");
    killObj = part("gamePanel/killObj");
    waitReliveObj = part("gamePanel/waitReliveObj");
    timeoutPanel = part("timeoutPanel");
    resultPanel = part("resultPanel");
    root = part("resultPanel/root");
    btnCloseResult = part("resultPanel/btnCloseResult");
    btnBack = part("resultPanel/btnBack");
    idTxt = Part<engine::Text>(r, "idTxt");
    users = Part<engine::Text>(r, "readyPanel/waitConnectObj/users");
    readyUsers = Part<engine::Text>(r, "readyPanel/ReadyObj/readyUsers");
    syncUsers = Part<engine::Text>(r, "readyPanel/ServerScanObj/syncUsers");
    waitHostBuild = Part<engine::Text>(r, "readyPanel/ClientScanObj/ClientWaitScanObj/waitHostBuild");
    ClientScanDescTxt = Part<engine::Text>(r, "readyPanel/ClientScanObj/ClientScanDesc/ClientScanDescTxt");
    ClientWaitBeginTxt = Part<engine::Text>(r, "readyPanel/ClientScanObj/ClientWaitBeginObj/ClientWaitBeginTxt");
    BeginTimerTxt = Part<engine::Text>(r, "readyPanel/waitPlayObj/BeginTimerTxt");
    timeTxt = Part<engine::Text>(r, "gamePanel/timeTxt");
    hitTxt = Part<engine::Text>(r, "gamePanel/hitTxt");
    dieTxt = Part<engine::Text>(r, "gamePanel/dieTxt");
    ReliveTimerTxt = Part<engine::Text>(r, "gamePanel/waitReliveObj/ReliveTimerTxt");
    // Both handles come from one object: ArCrosshair::Aim gets its transform and its animation
    // together. The object sits beside gamePanel, not under it, so hiding that panel does not hide
    // it.
    zhunxing = Part<engine::RectTransform>(r, "zhunxing");
    zhunxingAnim = Part<engine::SkeletalAnimation2D>(r, "zhunxing");
    killAnimator = Part<engine::SkeletalAnimation2D>(r, "gamePanel/killObj");
    timeoutTrans = Part<engine::RectTransform>(r, "timeoutPanel/timeoutTrans");
    BindButton("readyPanel/ReadyObj/readyBottomBg/btnReady", [this] { OnClickReady(); });
    BindButton("readyPanel/ServerScanObj/btnScan", [this] { OnClickScan(); });
    BindButton("readyPanel/ServerScanObj/btnBuild", [this] { OnClickBuild(); });
    BindButton("readyPanel/ServerScanObj/btnPlay", [this] { OnClickPlay(); });
    BindButton("readyPanel/closeObj", [this] { OnClickQuit(); });
    BindButton("gamePanel/btnRank", [this] { OnClickRank(); });
    BindButton("resultPanel/btnCloseResult", [this] { OnClickCloseRank(); });
    BindButton("resultPanel/btnBack", [this] { OnClickBack(); });
    BindButton("btnClose", [this] { OnClickClose(); });
}

void MultiArWindow::Start() {
    BaseWindow::Start();
    SetShown(readyPanel, true);
    SetShown(waitConnectObj, true);
    // The list holds pointers to the member handles, so none of them is copied just to be hidden.
    for (auto* hidden : {&gamePanel, &resultPanel, &ReadyObj, &ServerScanObj, &ClientScanObj, &waitPlayObj})
        SetShown(*hidden, false);
    Write(idTxt, Term("ar_player_name") + ":" + ARGameConfig::self.deviceName);
}

// ---- Life cycle.

void MultiArWindow::Listen(bool on) {
    // One table serves both values of `on`, so the handlers added and the handlers removed cannot
    // drift apart. A new message needs one row here.
    static const std::pair<const char*, void (MultiArWindow::*)(const funmsg::Payload&)> rows[] = {
        {MessageDefine::Msg_ArSyncServer, &MultiArWindow::OnSyncServer},
        {MessageDefine::Msg_ARSyncMapComplete, &MultiArWindow::OnSyncMap},
        {MessageDefine::Msg_ArReceiveMap, &MultiArWindow::OnReceiveMap},
        {MessageDefine::Msg_ArSyncCountStart, &MultiArWindow::OnSyncStart},
        {MessageDefine::Msg_ARStart, &MultiArWindow::OnGameStart},
        {MessageDefine::Msg_ArDie, &MultiArWindow::OnDie},
        {MessageDefine::Msg_ArTip, &MultiArWindow::OnTip},
        {MessageDefine::Msg_GameOver, &MultiArWindow::OnGameOver},
        {MessageDefine::Msg_AimPos, &MultiArWindow::OnAimPos},
        {MessageDefine::Msg_DisableAim, &MultiArWindow::OnDisableAim},
    };
    Bus().Listen(on, this, rows);
}

void MultiArWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    // Without AR support the window still opens, but under a notice whose callback closes it
    // again.
    if (ARGame::isSupport) return;
    // The callback holds a handle instead of `this`, because the window may be gone by the time
    // the notice is answered.
    engine::Handle<MultiArWindow> self(this);
    ArModeSwitch::Notice("AR_CANNOT_USE", [self] {
        if (MultiArWindow* window = self.Get()) window->OnClickClose();
    });
}

void MultiArWindow::OnExit() {
    FadeInOutWindow::OnExit();
    // A banner tween still running must not go on moving the banner once the window is on its way
    // out.
    bannerTween_.Kill();
}

void MultiArWindow::OnBack() {
    // A back request counts only while the window takes input, and then asks the same question
    // during a match as the close button does.
    if (Interactable()) OnClickClose();
}

// ---- Once a frame.

void MultiArWindow::Update() {
    // Polled only until `ready` is set, by OnClickReady or OnSyncServer. Without this condition
    // the block would show ReadyObj again in the frame after OnSyncServer hid it.
    if (!ARGameConfig::ready) {
        // The list holds the other phones, so this one is added: two entries show as 3.
        Write(users, std::to_string(ARGameConfig::users.size() + 1));
        if (!ARGameConfig::users.empty()) {
            SetShown(waitConnectObj, false);
            SetShown(closeObj, false);
            SetShown(ReadyObj, true);
        }
    }
    if (ARGameConfig::started) {
        // The frame in which the match starts is skipped so that the rounded-up clock of
        // OnGameStart stays visible. With 119.98 seconds left it shows 120 there and 119 from the
        // next frame on; without the check an Update later in the same frame would overwrite the
        // 120 at once.
        if (engine::Time::FrameCount() != startFrame_)
            Write(timeTxt, std::to_string(static_cast<int>(std::floor(ARGameConfig::MultiTimeRemain))));
        // Counts down what is left of the wait, rounded down: with a ReliveTime of 5 and a
        // ReliveCounter of 1.2 the text is 3.
        if (!ARGameConfig::self.alive)
            Write(ReliveTimerTxt, std::to_string(static_cast<int>(
                                      std::floor(ARGameConfig::ReliveTime - ARGameConfig::ReliveCounter))));
    } else {
        Write(syncUsers, std::to_string(ARGameConfig::syncNum));
        Write(readyUsers, std::to_string(ARGameConfig::GetReadyNum()));
        // Rounded up, unlike the match clock: 4.2 seconds left show as 5, and 0 appears only when
        // the counter has run out.
        Write(BeginTimerTxt, std::to_string(static_cast<int>(std::ceil(ARGameConfig::StartCounter))));
    }
}

// ---- Set-up.

void MultiArWindow::OnClickReady() {
    // The flag is not reset in this window, so Msg_ARReady goes out at most once however often the
    // button is pressed.
    if (readyPressed_) return;
    readyPressed_ = true;
    ARGameConfig::ready = true;
    // The button is a child of readyBottomBg and disappears with it, while the count in readyUsers
    // stays visible in ReadyObj.
    SetShown(readyBottomBg, false);
    Bus().RunListener(MessageDefine::Msg_ARReady);
}

void MultiArWindow::OnSyncServer(const funmsg::Payload&) {
    // A server can be announced before this phone's own button was pressed, so the waiting stage
    // is ended here too.
    ARGameConfig::ready = true;
    SetShown(ReadyObj, false);
    // The host gets only the first step, the scan button and its hint; OnClickScan and
    // OnClickBuild bring up the later ones.
    if (ARGameConfig::isServer) {
        SetShown(ServerScanObj, true);
        SetShown(waitScanDesc, true);
        SetShown(btnScan, true);
        SetShown(ClientScanObj, false);
        return;
    }
    SetShown(ServerScanObj, false);
    SetShown(ClientScanObj, true);
    SetShown(ClientWaitScanObj, true);
    SetShown(ClientScanDesc, false);
    // The name is looked up once, at this moment, so serverKcpId has to be known before the
    // message arrives.
    Write(waitHostBuild, Named("ar_wait_the_host", HostRecord().deviceName));
}

void MultiArWindow::OnClickScan() {
    // Scan and build controls are exchanged in one go, so the host has one step to press at a
    // time.
    SetShown(btnScan, false);
    SetShown(waitScanDesc, false);
    SetShown(ScanDesc, true);
    SetShown(btnBuild, true);
    Bus().RunListener(MessageDefine::Msg_ArScan);
}

void MultiArWindow::OnClickBuild() {
    SetShown(ScanDesc, false);
    SetShown(btnBuild, false);
    Bus().RunListener(MessageDefine::Msg_ArBuild);
    // The play button comes up right after the message, without waiting for a reply. Update keeps
    // the number of synchronised phones current in the same panel, for the host to see before
    // starting.
    SetShown(beginDesc, true);
    SetShown(btnPlay, true);
}

void MultiArWindow::OnReceiveMap(const funmsg::Payload&) {
    // A map that arrives when one is already loaded is ignored; otherwise the scanning hint would
    // return on top of the message that waits for the host to begin.
    if (ARGameConfig::mapLoaded) return;
    SetShown(ClientWaitScanObj, false);
    SetShown(ClientScanDesc, true);
    Write(ClientScanDescTxt, Named("ar_use_host_view", HostRecord().deviceName));
}

void MultiArWindow::OnSyncMap(const funmsg::Payload&) {
    // Both earlier client parts are hidden, so the result is right whether or not OnReceiveMap
    // came first.
    SetShown(ClientWaitScanObj, false);
    SetShown(ClientScanDesc, false);
    SetShown(ClientWaitBeginObj, true);
    Write(ClientWaitBeginTxt, Named("ar_scan_already", HostRecord().deviceName));
}

void MultiArWindow::OnClickPlay() {
    SetShown(ServerScanObj, false);
    SetShown(waitPlayObj, true);
    // A first value for the panel just shown; the next Update replaces it with StartCounter.
    Write(BeginTimerTxt, "5");
    Bus().RunListener(MessageDefine::Msg_ArCountStart);
    StartRoutine(TickCountdown());
}

// Produces only the sound; the visible number follows StartCounter. Five ticks fall at 0, 1, 2, 3
// and 4 seconds, and no wait follows the last, so the routine ends with that tick.
engine::Routine MultiArWindow::TickCountdown() {
    for (int i = 0; i < kCountdownTicks; ++i) {
        PlaySound("clock_tik");
        if (i + 1 < kCountdownTicks) co_await engine::WaitSeconds(1);
    }
}

// The client's counterpart of OnClickPlay: it opens the same countdown panel, and Update fills in
// the number.
void MultiArWindow::OnSyncStart(const funmsg::Payload&) {
    SetShown(ClientWaitBeginObj, false);
    SetShown(ClientScanDesc, false);
    SetShown(waitPlayObj, true);
}

void MultiArWindow::OnGameStart(const funmsg::Payload&) {
    // From here until OnGameOver, OnClickClose asks before it leaves.
    isPlaying = true;
    startFrame_ = engine::Time::FrameCount();
    SetShown(readyPanel, false);
    SetShown(gamePanel, true);
    SetShown(resultPanel, false);
    Write(timeTxt, std::to_string(static_cast<int>(std::ceil(ARGameConfig::MultiTimeRemain))));
}

// ---- The match.

void MultiArWindow::OnDie(const funmsg::Payload& data) {
    const bool* dead = PayloadAs<bool>(data);
    // True shows the relive wait and false ends it; when PayloadAs finds no bool, the panel stays
    // as it is.
    if (dead) SetShown(waitReliveObj, *dead);
}

void MultiArWindow::OnTip(const funmsg::Payload& data) {
    const ArTip* tip = PayloadAs<ArTip>(data);
    if (!tip) return;
    // By session id, not by name: two phones may carry the same name, or none at all.
    if (tip->tipType == TipType::Kill && tip->shooterId == ARGameConfig::self.kcpId) {
        if (engine::SkeletalAnimation2D* badge = killAnimator.Get()) badge->SetAnimation(0, "ui_ar_icon_shoot", false);
        SetShown(killObj, true);
        PlaySound("hit_the_ball_icon");
    }
    // The totals are read from usersGrades, not counted up from notices, so a lost notice cannot
    // make them drift. They are refreshed on each notice, whoever it concerns, and keep their last
    // text while this player has no grade.
    if (const auto grade = ARGameConfig::usersGrades.Find(ARGameConfig::self.kcpId)) {
        Write(hitTxt, std::to_string(grade->kill));
        Write(dieTxt, std::to_string(grade->die));
    }
    engine::GameObject* column = tipsFrame.Get();
    const auto templ = ResourcesManager::LoadTemplateSync(kTipPath);
    // By now the badge and the totals are already updated; a missing column or template costs only
    // the notice row.
    if (!column || !templ) {
        engine::Log::Error("MultiArWindow: no notice column or notice row template; the notice is not shown");
        return;
    }
    engine::GameObject* row = templ->Instantiate(column);
    // The data goes in before the row is activated, so code that runs on activation already finds
    // it.
    if (SingleTips* notice = row->GetComponent<SingleTips>()) notice->tipData = *tip;
    row->SetActive(true);
}

void MultiArWindow::OnAimPos(const funmsg::Payload&) { ArCrosshair::Aim(zhunxing.Get(), zhunxingAnim.Get(), kCameraPath); }

void MultiArWindow::OnDisableAim(const funmsg::Payload&) { OffScreen(); }

// The crosshair is moved out of view instead of being deactivated, so the next Msg_AimPos can
// simply place it again.
void MultiArWindow::OffScreen() { ArCrosshair::Place(zhunxing.Get(), ArCrosshair::kOffScreen); }

// ---- Ranks and the end.

void MultiArWindow::OnClickRank() { ShowResults(false); }

void MultiArWindow::OnClickCloseRank() {
    SetShown(resultPanel, false);
    DestroyRows();
}

// `final` picks the single way out: during the match the list can be closed again, at the end the
// only button leads back out of the game.
void MultiArWindow::ShowResults(bool final) {
    SetShown(resultPanel, true);
    SetShown(btnBack, final);
    SetShown(btnCloseResult, !final);
    BuildRows();
    OffScreen();
}

void MultiArWindow::DestroyRows() {
    // A cell may already have been destroyed elsewhere, in which case its handle yields null.
    // Clearing the list afterwards drops these dead handles.
    for (auto& cell : cells)
        if (ArRankCell* c = cell.Get()) engine::Destroy(c->GetGameObject());
    cells.clear();
}

void MultiArWindow::BuildRows() {
    // Old rows go first, since the list may have been open when the match ended: OnGameOver hides
    // the panel but keeps its rows, and the final results would otherwise list each player twice.
    DestroyRows();
    engine::GameObject* parent = root.Get();
    const auto templ = ResourcesManager::LoadTemplateSync(kRankCellPath);
    if (!parent || !templ) {
        engine::Log::Error("MultiArWindow: no rank list or rank row template; the ranks are not shown");
        return;
    }
    // Ranks follow the order of GetRankList and rise by one per row, so players with equal results
    // still get different numbers.
    int32_t rank = 1;
    for (const auto& grade : ARGameConfig::GetRankList()) {
        engine::GameObject* row = templ->Instantiate(parent);
        ArRankCell* cell = row->GetComponent<ArRankCell>();
        if (!cell) continue;
        // Rows named by rank ("rank1", ...), so each one has a path of its own.
        row->SetName("rank" + std::to_string(rank));
        cell->RankNum = rank++;
        cell->Grade = *grade;
        if (grade->kcpId == ARGameConfig::self.kcpId) {
            cell->User = ARGameConfig::self;
        } else if (const ArUser* user = ARGameConfig::FindUser(grade->kcpId)) {
            cell->User = *user;
        } else {
            // A player without a record still gets a row; only the id is filled in, and the rest
            // of User stays as the template has it.
            cell->User.kcpId = grade->kcpId;
        }
        row->SetActive(true);
        cells.emplace_back(cell);
    }
}

void MultiArWindow::OnGameOver(const funmsg::Payload&) {
    PlaySound("ar_time_up");
    isPlaying = false;
    SetShown(readyPanel, false);
    SetShown(gamePanel, false);
    SetShown(resultPanel, false);
    SetShown(timeoutPanel, true);
    OffScreen();
    if (engine::RectTransform* banner = timeoutTrans.Get()) {
        // An earlier slide is stopped before the position is read and set, so two tweens never
        // pull at the banner together. On a screen 1080 wide it then moves from (1080, y) to (0,
        // y), keeping its height.
        bannerTween_.Kill();
        const float y = banner->AnchoredPosition().y;
        banner->SetAnchoredPosition({static_cast<float>(engine::Screen::Width()), y});
        bannerTween_ = engine::UiTweens::AnchorPos(*banner, {0, y}, kBannerSeconds).SetEase(engine::Ease::Linear);
    }
    StartRoutine(FinalResultsLater());
}

engine::Routine MultiArWindow::FinalResultsLater() {
    // The slide takes 0.5 seconds and this wait 0.8, so the banner rests for about 0.3 seconds
    // before the ranks appear.
    co_await engine::WaitSeconds(kResultsAfter);
    ShowResults(true);
}

// ---- Leaving.

void MultiArWindow::OnClickClose() {
    // Outside a match there is nothing to lose, so the window leaves without asking.
    if (!isPlaying) {
        Leave();
        return;
    }
    engine::Handle<MultiArWindow> self(this);
    Tips::Double(Term("ar_leave_battle"), "Resume", "Exit", nullptr, [self] {
        if (MultiArWindow* window = self.Get()) window->Leave();
    });
}

void MultiArWindow::Leave() {
    // Pending routines end first; otherwise a countdown tick or the delayed final results could
    // still come up while the window is leaving.
    StopAllRoutines();
    // This callback captures nothing, as the window may no longer exist when it runs, and
    // UIManager is looked up and checked at that point.
    ArModeSwitch::Leave(UIWindowName::MultiAr, [] {
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::ArSelect);
    });
}

}  // namespace game
