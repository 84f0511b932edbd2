#include "src/duel/match/MatchWindow.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetBaseData.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/match/MatchSearchArt.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/PvpCondom.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/effects/UICoinAnimation.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/GameShare.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;
using H = HuntingGameConfig;

engine::Vector3 WorldOf(const engine::GameObject* object) {
    return object ? object->GetTransform().Position() : engine::Vector3{};
}

const OppInfoData* Opponent(bool hunting) {
    if (hunting) return H::resData ? &H::resData->data.opp_info : nullptr;
    return C::resData ? &C::resData->data.opp_info : nullptr;
}

}  // namespace

void MatchWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    matchText = TemplateChild(root, "matchText");
    searching = TemplateChild(root, "searching");
    searchOver = TemplateChild(root, "searchOver");
    dotTxt = Part<engine::Text>(root, "searching/dotTxt");
    cancelObj = TemplateChild(root, "cancelObj");
    selfImg = TemplateChild(root, "selfImg");
    selfFee = Part<engine::Text>(root, "selfFee");
    oppFee = Part<engine::Text>(root, "oppFee");
    oppName = Part<engine::Text>(root, "searchOver/oppName");
    oppCountry = TemplateChild(root, "searchOver/oppCountry");
    oppHead = TemplateChild(root, "searchOver/oppHead");
    totalObj = TemplateChild(root, "totalObj");
    totalFee = Part<engine::Text>(root, "totalObj/totalFee");
    selfCoinAnim = Part<UICoinAnimation>(root, "selfCoinAnim");
    oppCoinAnim = Part<UICoinAnimation>(root, "oppCoinAnim");
    sound_ = root.GetComponent<engine::AudioSource>();
    BindButton("cancelObj", [this] { OnClickClose(); });
}

int MatchWindow::Fee() const {
    const std::shared_ptr<EntryData>& entry = isHuntingModel ? H::curEntry : C::curEntry;
    return entry ? entry->fee : 0;
}

void MatchWindow::SetSpriteOf(const engine::Handle<engine::GameObject>& object, const std::string& sprite) {
    if (engine::GameObject* o = object.Get())
        if (auto* image = o->GetComponent<engine::Image>()) image->SetSprite(sprite);
}

// ---- Opening and searching.

void MatchWindow::RegisterWindowEvent() {
    if (listening_) return;
    listening_ = true;
    Bus().Register(MessageDefine::Msg_FirstArrive, funmsg::Bind(this, &MatchWindow::OnFirstArrive));
    Bus().RunListener(MessageDefine::Msg_EnableBg, std::string("match"));
}

void MatchWindow::RemoveWindowEvent() {
    if (!listening_) return;
    listening_ = false;
    Bus().Remove(MessageDefine::Msg_FirstArrive, funmsg::Bind(this, &MatchWindow::OnFirstArrive));
}

void MatchWindow::OnEnter() {
    SetInteractable(false);
    if (SoundManager* sound = SoundManager::Existing()) sound->PauseBGM();
    MatchSearchArt::Loop(sound_.Get(), "matching");
    SetSpriteOf(selfImg, FreeMatch ? freeSp : coinSp);
    if (FreeMatch)
        if (engine::GameObject* o = selfImg.Get())
            if (auto* image = o->GetComponent<engine::Image>()) image->SetNativeSize();
    for (const auto* label : {&selfFee, &oppFee})
        if (engine::Text* t = label->Get()) t->SetText(MatchSearchArt::Grouped(Fee()));
}

engine::Routine MatchWindow::EnterAnimatoion() { return FadeWindow(1, kFadeSeconds, 0.0f); }

void MatchWindow::OnDidEnter() {
    dots_ = StartRoutine(MatchSearchArt::Dots(dotTxt));
    SetInteractable(true);
    cancelable_ = true;
    search_ = StartRoutine(Search());
}

engine::Routine MatchWindow::Search() {
    co_await engine::WaitSeconds{kSearchSeconds};
    cancelable_ = false;
    SetShown(cancelObj, false);
    if (!isHuntingModel) {
        SendMatch();
    } else if (FreeMatch) {
        RequestCode();
    } else {
        SendHuntingMatch();
    }
}

// ---- The opponent.

void MatchWindow::SendMatch() {
    HttpNetWork::GetInstance()->GetMatchResult(C::pvpEntry, FreeMatch, NetCallback::Bind(this, &MatchWindow::OnMatch));
}

void MatchWindow::RequestCode() {
    HttpNetWork::GetInstance()->GetVertificationCode(NetCallback::Bind(this, &MatchWindow::OnGetCode));
}

// A refused code is treated like the window's other refusals: its error, then cancel.
void MatchWindow::OnGetCode(const NetResponse& response) {
    if (response.IsError) {
        Offer(response.Error, &MatchWindow::RequestCode);
        return;
    }
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        Refuse(response.Error.empty() ? Term("Connection error") : response.Error);
        return;
    }
    HttpNetWork::vertificationCode = *code;
    SendHuntingMatch();
}

void MatchWindow::SendHuntingMatch() {
    const int id = H::curEntry ? H::curEntry->id : 0;
    HttpNetWork::GetInstance()->RequestHuntingMatchInfo(id, FreeMatch, HttpNetWork::vertificationCode,
                                                        NetCallback::Bind(this, &MatchWindow::OnMatch));
}

void MatchWindow::OnMatch(const NetResponse& response) {
    if (response.IsError) {
        Offer(response.Error, isHuntingModel ? &MatchWindow::SendHuntingMatch : &MatchWindow::SendMatch);
        return;
    }
    tryTime = 0;
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    if (!header || header->code != "200") {
        Refuse(response.Error.empty() ? Term("Connection error") : response.Error);
        return;
    }
    if (!(isHuntingModel ? TakeHuntingReply(response) : TakeDuelReply(response))) {
        Refuse(Term("Connection error"));
        return;
    }
    LoadHead();
}

bool MatchWindow::TakeDuelReply(const NetResponse& response) {
    std::string error;
    std::optional<PvpCondom> reply = JsonMapper::ReadObject<PvpCondom>(response.Data, JsonMapper::Mode::Plain, error);
    if (!reply || !C::CheckData(*reply)) {
        engine::Log::Error("MatchWindow: the match reply does not read: " + error);
        return false;
    }
    return true;
}

bool MatchWindow::TakeHuntingReply(const NetResponse& response) {
    std::string error;
    std::optional<HuntingCondom> reply =
        JsonMapper::ReadObject<HuntingCondom>(response.Data, JsonMapper::Mode::Plain, error);
    if (!reply) {
        engine::Log::Error("MatchWindow: the hunting match reply does not read: " + error);
        return false;
    }
    H::resData = std::move(*reply);
    H::CheckMatchData();
    H::Init();
    H::resData->data.balances.Apply("MatchWindow", ServerBalances::Show::Now, ServerBalances::Show::Now);
    H::MakeWindList();
    if (FreeMatch && H::curEntry) {
        const std::optional<EntryCondom>& list = DataCache::Instance().huntingEntryData;
        const size_t at = static_cast<size_t>(H::curEntry->id - 1);
        if (list && H::curEntry->id >= 1 && at < list->data.size()) {
            EntryData& record = *list->data[at];
            record.count -= 1;
            record.ad_cd = kFreeHuntingCooldown;
        }
    }
    return true;
}

// A built-in head is a sprite; a downloaded one is kept as bytes for the result window.
void MatchWindow::LoadHead() {
    std::shared_ptr<const std::string>& picture = isHuntingModel ? H::player2Tex : C::player2Tex;
    picture.reset();
    const OppInfoData* opp = Opponent(isHuntingModel);
    if (!opp) {
        ShowOpponent();
        return;
    }
    engine::GameObject* head = oppHead.Get();
    head_.Load(*opp, head ? head->GetComponent<engine::Image>() : nullptr, &tryTime,
               [this, &picture](std::shared_ptr<const std::string> bytes) {
                   picture = std::move(bytes);
                   ShowOpponent();
               });
}

void MatchWindow::ShowOpponent() {
    if (const OppInfoData* opp = Opponent(isHuntingModel)) {
        if (engine::Text* t = oppName.Get()) t->SetText(opp->name);
        if (std::optional<std::string> flag = SDKManager::GetTWFlagSprite(opp->country)) SetSpriteOf(oppCountry, *flag);
    }
    if (FreeMatch) {
        StartRoutine(MatchOver());
        return;
    }
    SendFee();
}

void MatchWindow::SendFee() {
    feeSpend_ = LostSpend::Before();
    HttpNetWork::GetInstance()->DecreaseCurrency(0, Fee(), NetCallback::Bind(this, &MatchWindow::OnFee));
}

void MatchWindow::OnFee(const NetResponse& response) {
    if (response.IsError) {
        // A fee whose reply is lost may have been taken: Retry only once the balances show it was not.
        engine::Handle<MatchWindow> self(this);
        feeSpend_.Check(
            self, response.Error,
            [self] {
                if (MatchWindow* w = self.Get()) w->StartRoutine(w->MatchOver());
            },
            [self] {
                if (MatchWindow* w = self.Get()) w->SendFee();
            },
            [self] {
                if (MatchWindow* w = self.Get()) {
                    w->cancelable_ = true;
                    w->OnClickClose();
                }
            });
        return;
    }
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    if (!header || header->code != "200") {
        Refuse(response.Error.empty() ? Term("Connection error") : response.Error);
        return;
    }
    UserData& user = UserData::GetInstance();
    user.SetCoin(user.GetCoin() - Fee(), true);
    StartRoutine(MatchOver());
}

// ---- The pot and the scene switch.

engine::Routine MatchWindow::MatchOver() {
    over_ = true;
    StopRoutine(dots_);
    SetShown(searching, false);
    SetShown(searchOver, true);
    if (engine::AudioSource* source = sound_.Get()) source->Stop();
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"match_over", false});
    GameShare::CurMode = 3;
    SetShown(matchText, false);
    SetShown(totalObj, true);
    MatchSearchArt::Roll(selfFee, Fee(), 0, kRollSeconds);
    MatchSearchArt::Roll(oppFee, Fee(), 0, kRollSeconds);
    const engine::GameObject* pot = totalObj.Get();
    const engine::Vector3 size{kCoinSize, kCoinSize, 1};
    for (const auto* widget : {&selfCoinAnim, &oppCoinAnim})
        if (UICoinAnimation* flight = widget->Get(); flight && pot)
            flight->Animate(true, coinSprite, WorldOf(flight->GetGameObject()), WorldOf(pot), size, size);
    co_await engine::WaitSeconds{kSoundSeconds};
    if (engine::AudioSource* source = sound_.Get()) source->Stop();
    co_await engine::WaitSeconds{kSwitchAfterSound};
    SwitchScene();
}

void MatchWindow::OnFirstArrive(const funmsg::Payload&) {
    if (!over_) return;
    MatchSearchArt::Roll(totalFee, 0, static_cast<int64_t>(Fee()) * 2, kRollSeconds);
    MatchSearchArt::Loop(sound_.Get(), "fly_coins");
}

void MatchWindow::SwitchScene() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const bool hunting = isHuntingModel;
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::Loading);
    Bus().RunListener(MessageDefine::CLOSE_MENU);
    ManagerScene::CreateController(hunting ? ManagerScene::HuntingGame : ManagerScene::OneVsOneGame);
}

// ---- Leaving.

void MatchWindow::OnClickClose() {
    if (!cancelable_) return;
    cancelable_ = false;
    StopAllRoutines();
    if (SoundManager* sound = SoundManager::Existing()) {
        sound->StopEffect();
        sound->ResumeBGM();
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::Match, true, true);
    Lobby::ShowWithTop(HomePageEnum::Match);
}

void MatchWindow::OnBack() {
    const engine::GameObject* cancel = cancelObj.Get();
    if (Interactable() && cancelable_ && cancel && cancel->ActiveInHierarchy()) OnClickClose();
}

void MatchWindow::OnExit() {
    SetInteractable(false);
    StopAllRoutines();
}

engine::Routine MatchWindow::ExitAnimatoion() { return FadeWindow(0, kFadeSeconds); }

void MatchWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    StopAllRoutines();
    Bus().RunListener(MessageDefine::Msg_EnableBg, std::string("normal"));
}

// "Retry" on the left: the back key, which presses the left button, retries too.
void MatchWindow::Offer(const std::string& error, void (MatchWindow::*retry)()) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    engine::Handle<MatchWindow> self(this);
    ui->Show(UIWindowName::TipsDoubleButton, true, [self, error, retry](BaseWindow* window) {
        auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
        if (!tips) return;
        tips->SetTipInfo(error, Term("Retry"), Term("Cancel"));
        tips->OnClickLeftButton = [self, retry] {
            if (MatchWindow* w = self.Get()) (w->*retry)();
        };
        tips->OnClickRightButton = [self] {
            if (MatchWindow* w = self.Get()) {
                w->cancelable_ = true;
                w->OnClickClose();
            }
        };
    });
}

void MatchWindow::Refuse(const std::string& error) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    engine::Handle<MatchWindow> self(this);
    ui->Show(UIWindowName::TipsSingleButton, true, [self, error](BaseWindow* window) {
        auto* tips = dynamic_cast<TipsSingleButtonWindow*>(window);
        if (!tips) return;
        tips->SetTipInfo(error, Term("Continue"));
        tips->OnClickButton = [self] {
            if (MatchWindow* w = self.Get()) {
                w->cancelable_ = true;
                w->OnClickClose();
            }
        };
    });
}

}  // namespace game
