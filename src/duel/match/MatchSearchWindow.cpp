/*
 * Drives a match window from fade-in to scene switch as a chain in which each step starts the
 * next. OnDidEnter starts the timed Search, which calls StartSearch; the reply reaches OnMatch,
 * then LoadHead, ShowOpponent, SendFee when the join is paid, and finally Pot, which ends in
 * SwitchScene. Errors along the way open dialogs that repeat a request or end in Leave. Two flags
 * mark the phases: cancelable_ while a cancel is allowed, over_ once the pot has begun.
 */
#include "src/duel/match/MatchSearchWindow.h"

#include <optional>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetBaseData.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/match/MatchSearchArt.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/PvpCondom.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/effects/UICoinAnimation.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/GameShare.h"

namespace game {

namespace {

void SetSpriteOf(const engine::Handle<engine::GameObject>& object, const std::string& sprite) {
    if (engine::GameObject* o = object.Get())
        if (auto* image = o->GetComponent<engine::Image>()) image->SetSprite(sprite);
}

// A missing object counts as standing at the world origin.
engine::Vector3 WorldOf(const engine::GameObject* object) {
    return object ? object->GetTransform().Position() : engine::Vector3{};
}

}  // namespace

void MatchSearchWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    matchText_ = TemplateChild(root, "matchText");
    searching_ = TemplateChild(root, "searching");
    dotTxt_ = Part<engine::Text>(root, "searching/dotTxt");
    searchOver_ = TemplateChild(root, "searchOver");
    oppName_ = Part<engine::Text>(root, "searchOver/oppName");
    oppCountry_ = TemplateChild(root, "searchOver/oppCountry");
    oppHead_ = TemplateChild(root, "searchOver/oppHead");
    cancelObj_ = TemplateChild(root, "cancelObj");
    selfImg_ = TemplateChild(root, "selfImg");
    selfFee_ = Part<engine::Text>(root, "selfFee");
    oppFee_ = Part<engine::Text>(root, "oppFee");
    totalObj_ = TemplateChild(root, "totalObj");
    totalFee_ = Part<engine::Text>(root, "totalObj/totalFee");
    selfCoinAnim_ = Part<UICoinAnimation>(root, "selfCoinAnim");
    oppCoinAnim_ = Part<UICoinAnimation>(root, "oppCoinAnim");
    sound_ = root.GetComponent<engine::AudioSource>();
    BindButton("cancelObj", [this] { CancelSearch(); });
}

// ---- Opening and searching.

void MatchSearchWindow::Listen(bool on) {
    // A repeated call with the same state does nothing, so the listener is neither added twice nor
    // removed twice.
    if (on == listening_) return;
    listening_ = on;
    static constexpr std::pair<const char*, void (MatchSearchWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_FirstArrive, &MatchSearchWindow::OnFirstArrive},
    };
    Bus().Listen(on, this, table);
}

void MatchSearchWindow::RegisterWindowEvent() {
    // Tested here as well as in Listen, so that a second call does not send the background message
    // again.
    if (listening_) return;
    Listen(true);
    Bus().RunListener(MessageDefine::Msg_EnableBg, std::string("match"));
}

void MatchSearchWindow::OnEnter() {
    SetInteractable(false);
    // Leave resumes the music; the way into the match does not resume it here.
    if (SoundManager* sound = SoundManager::Existing()) sound->PauseBGM();
    MatchSearchArt::Loop(sound_.Get(), "matching");
    SetSpriteOf(selfImg_, SelfSprite());
    SetPartText(selfFee_, MatchSearchArt::Grouped(Fee()));
}

engine::Routine MatchSearchWindow::EnterAnimatoion() { return FadeWindow(1, kFadeSeconds, 0.0f); }

// Input opens once the fade is over. cancelable_ is raised before Search starts, because Search is
// what lowers it again.
void MatchSearchWindow::OnDidEnter() {
    dots_ = StartRoutine(MatchSearchArt::Dots(dotTxt_));
    SetInteractable(true);
    cancelable_ = true;
    StartRoutine(Search());
}

// Leave stops this routine during the wait, so a cancelled search sends no request. After the wait
// the flag falls and the button goes before StartSearch, which closes both ways of cancelling
// while the request is under way.
engine::Routine MatchSearchWindow::Search() {
    co_await engine::WaitSeconds{kSearchSeconds};
    cancelable_ = false;
    SetShown(cancelObj_, false);
    StartSearch();
}

// ---- The opponent.

void MatchSearchWindow::OnMatch(const NetResponse& response) {
    // A failed request can be sent again, while a reply whose code is not "200", or one that does
    // not read, can just be refused. The empty text given to Refuse in the last case shows the
    // general connection error.
    if (response.IsError) {
        Offer(response.Error, &MatchSearchWindow::SendMatch);
        return;
    }
    tryTime = 0;
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    if (!header || header->code != "200") {
        Refuse(response.Error);
        return;
    }
    if (!TakeReply(response)) {
        Refuse("");
        return;
    }
    LoadHead();
}

bool MatchSearchWindow::TakeDuelReply(const NetResponse& response, const char* who) {
    std::string error;
    std::optional<PvpCondom> reply =
        JsonMapper::ReadObject<PvpCondom>(response.Data, JsonMapper::Mode::Plain, error);
    // The reply is moved into CheckData, so nothing may read it after this test. Either failure
    // gives false, and OnMatch then refuses before any fee is sent.
    if (!reply || !OneVsOneGameConfig::CheckData(std::move(*reply))) {
        engine::Log::Error(std::string(who) + ": the match reply does not read: " + error);
        return false;
    }
    return true;
}

// A built-in head is a sprite; a downloaded one is kept as bytes for the match and its result.
void MatchSearchWindow::LoadHead() {
    // Emptied first, so that a built-in head or a missing opponent does not leave the picture of
    // an earlier match in place.
    OpponentPicture().reset();
    const OppInfoData* opp = Opponent();
    if (!opp) {
        ShowOpponent();
        return;
    }
    engine::GameObject* head = oppHead_.Get();
    // The chain goes on from this callback: the opponent is shown, and a fee sent, once the head
    // has been dealt with.
    head_.Load(*opp, head ? head->GetComponent<engine::Image>() : nullptr, &tryTime,
               [this](std::shared_ptr<const std::string> picture) {
                   OpponentPicture() = std::move(picture);
                   ShowOpponent();
               });
}

void MatchSearchWindow::ShowOpponent() {
    const OppInfoData* opp = Opponent();
    if (opp) {
        SetPartText(oppName_, opp->name);
        // A country without a flag sprite leaves the flag image as it is.
        if (std::optional<std::string> flag = SDKManager::GetTWFlagSprite(opp->country))
            SetSpriteOf(oppCountry_, *flag);
    }
    ShowOpponentStake(opp);
    if (Paid()) {
        SendFee();
    } else {
        StartPot();
    }
}

// ---- The fee: the balance changes here only, so a fee refused or given up leaves it as it was.

void MatchSearchWindow::SendFee() {
    // The balances are noted before the request goes out, since Check needs the state from before
    // the fee. A retry comes through here again and takes a new note.
    feeSpend_ = LostSpend::Before();
    HttpNetWork::GetInstance()->DecreaseCurrency(0, Fee(),
                                                 NetCallback::Bind(this, &MatchSearchWindow::OnFee));
}

void MatchSearchWindow::OnFee(const NetResponse& response) {
    if (response.IsError) {
        // A fee whose reply is lost may have been taken: Retry only once the balances show it was not.
        engine::Handle<MatchSearchWindow> self(this);
        // The three callbacks are for a fee that turns out to be taken, for sending it again and
        // for giving up. The first goes straight to the pot and, unlike an accepted reply below,
        // subtracts nothing here. They hold a handle because the window may be gone when one of
        // them runs.
        feeSpend_.Check(
            self, response.Error,
            [self] {
                if (MatchSearchWindow* w = self.Get()) w->StartPot();
            },
            [self] {
                if (MatchSearchWindow* w = self.Get()) w->SendFee();
            },
            [self] {
                if (MatchSearchWindow* w = self.Get()) w->Leave();
            });
        return;
    }
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    if (!header || header->code != "200") {
        Refuse(response.Error);
        return;
    }
    UserData& user = UserData::GetInstance();
    // The local balance follows the server's acceptance: 500 coins and a fee of 100 leave 400.
    user.SetCoin(user.GetCoin() - Fee(), true);
    StartPot();
}

// ---- The pot and the scene switch.

void MatchSearchWindow::StartPot() { StartRoutine(Pot()); }

// Plays the pot animation and then switches the scene. As a routine of the window it ends with
// StopAllRoutines, so closing the window during the waits also prevents the switch.
engine::Routine MatchSearchWindow::Pot() {
    // Raised before the coins fly, because OnFirstArrive ignores arrivals until then.
    over_ = true;
    StopRoutine(dots_);
    SetShown(searching_, false);
    SetShown(searchOver_, true);
    // The searching loop has to end here: Loop does not touch a playing source, so "fly_coins"
    // could not start later.
    if (engine::AudioSource* source = sound_.Get()) source->Stop();
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"match_over", false});
    GameShare::CurMode = 3;
    SetShown(matchText_, false);
    SetShown(totalObj_, true);
    // Both stakes run down to zero while OnFirstArrive runs the total up: stakes of 100 and 100
    // end as 0, 0 and 200.
    MatchSearchArt::Roll(selfFee_, Fee(), 0, kRollSeconds);
    MatchSearchArt::Roll(oppFee_, OppStake(), 0, kRollSeconds);
    const engine::GameObject* pot = totalObj_.Get();
    const engine::Vector3 size{kCoinSize, kCoinSize, 1};
    // Coins fly from the place of each flight widget to the pot, at the same size throughout. A
    // missing widget or pot skips the flight, not the rest of the routine.
    for (const auto* widget : {&selfCoinAnim_, &oppCoinAnim_})
        if (UICoinAnimation* flight = widget->Get(); flight && pot)
            flight->Animate(true, coinSprite, WorldOf(flight->GetGameObject()), WorldOf(pot), size, size);
    co_await engine::WaitSeconds{pacing_.soundSeconds};
    // Ends the coin loop that OnFirstArrive started. The switch follows after the second wait, so
    // the whole delay is soundSeconds plus switchSeconds.
    if (engine::AudioSource* source = sound_.Get()) source->Stop();
    co_await engine::WaitSeconds{pacing_.switchSeconds};
    SwitchScene();
}

void MatchSearchWindow::OnFirstArrive(const funmsg::Payload&) {
    if (!over_) return;
    // Added in 64 bits: two stakes of 2,000,000,000 make 4,000,000,000, which a 32-bit int cannot
    // hold.
    MatchSearchArt::Roll(totalFee_, 0, static_cast<int64_t>(Fee()) + OppStake(), kRollSeconds);
    MatchSearchArt::Loop(sound_.Get(), "fly_coins");
}

// The scene is read first: closing every window destroys this one.
void MatchSearchWindow::SwitchScene() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const std::string scene = SceneName();
    ui->CloseAllWindow(false, true);
    // Opened after the windows are closed, or the closing would take the loading screen with it.
    ui->Show(UIWindowName::Loading);
    Bus().RunListener(MessageDefine::CLOSE_MENU);
    ManagerScene::CreateController(scene);
}

// ---- Leaving.

void MatchSearchWindow::CancelSearch() {
    // Leave lowers the flag too, so a second press does nothing.
    if (!cancelable_) return;
    Leave();
}

// The routines stop first, so a waiting Search or Pot cannot act on a window that is closing.
// ReturnTo comes after Close, and both are skipped when there is no UIManager.
void MatchSearchWindow::Leave() {
    cancelable_ = false;
    StopAllRoutines();
    if (SoundManager* sound = SoundManager::Existing()) {
        sound->StopEffect();
        sound->ResumeBGM();
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(WindowName(), true, true);
    ReturnTo(*ui);
}

void MatchSearchWindow::OnBack() {
    const engine::GameObject* cancel = cancelObj_.Get();
    // The back key follows the button: it works while the window takes input and the button is
    // visible.
    if (Interactable() && cancel && cancel->ActiveInHierarchy()) CancelSearch();
}

void MatchSearchWindow::OnExit() {
    SetInteractable(false);
    // Closings that do not come through Leave, such as the scene switch, stop their routines here.
    StopAllRoutines();
}

engine::Routine MatchSearchWindow::ExitAnimatoion() { return FadeWindow(0, kFadeSeconds); }

void MatchSearchWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    // Catches a routine started after OnExit, while the window was fading out.
    StopAllRoutines();
    // Takes back the "match" background set in RegisterWindowEvent.
    Bus().RunListener(MessageDefine::Msg_EnableBg, std::string("normal"));
}

// "Retry" on the left: the back key, which presses the left button, retries too.
void MatchSearchWindow::OfferRetry(const std::string& error, std::function<void()> retry) {
    engine::Handle<MatchSearchWindow> self(this);
    Tips::OfferRetry(
        error, std::move(retry), Tips::RetryOn::Left,
        [self] {
            if (MatchSearchWindow* w = self.Get()) w->Leave();
        },
        pacing_.asyncDialogs);
}

void MatchSearchWindow::Refuse(const std::string& error) {
    // The dialog may outlast the window; the handle then yields null and "Continue" does nothing
    // here.
    engine::Handle<MatchSearchWindow> self(this);
    Tips::Single(
        error.empty() ? Tips::Term("Connection error") : error, "Continue",
        [self] {
            if (MatchSearchWindow* w = self.Get()) w->Leave();
        },
        pacing_.asyncDialogs);
}

}  // namespace game
