#include "src/challenge/asymmetry/AsymmetryMatchWindow.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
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

using C = OneVsOneGameConfig;

void SetSprite(const engine::Handle<engine::GameObject>& object, const std::string& sprite) {
    if (engine::GameObject* o = object.Get())
        if (auto* image = o->GetComponent<engine::Image>()) image->SetSprite(sprite);
}

void BindBox(AsymmetricBoxView& view, engine::GameObject& root, const std::string& box) {
    const std::string image = box + "/boxImage";
    std::array<std::string, AsymmetricBoxView::kKinds> groups, counts;
    for (size_t k = 0; k < groups.size(); ++k) {
        groups[k] = box + "/card" + std::to_string(k + 1);
        counts[k] = groups[k] + "/count";
    }
    view.Bind(root, image.c_str(), {groups[0].c_str(), groups[1].c_str(), groups[2].c_str()},
              {counts[0].c_str(), counts[1].c_str(), counts[2].c_str()});
}

}  // namespace

void AsymmetryMatchWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    matchText_ = TemplateChild(root, "matchText");
    searching_ = TemplateChild(root, "searching");
    dotTxt_ = Part<engine::Text>(root, "searching/dotTxt");
    searchOver_ = TemplateChild(root, "searchOver");
    oppName_ = Part<engine::Text>(root, "searchOver/oppName");
    oppCountry_ = TemplateChild(root, "searchOver/oppCountry");
    oppHead_ = TemplateChild(root, "searchOver/oppHead");
    vs_ = TemplateChild(root, "vs");
    cancelObj_ = TemplateChild(root, "cancelObj");
    selfImg_ = TemplateChild(root, "selfImg");
    selfFee_ = Part<engine::Text>(root, "selfFee");
    oppFee_ = Part<engine::Text>(root, "oppFee");
    boxOpp_ = TemplateChild(root, "boxOpp");
    totalObj_ = TemplateChild(root, "totalObj");
    totalFee_ = Part<engine::Text>(root, "totalObj/totalFee");
    totalCoin_ = TemplateChild(root, "totalObj/totalCoin");
    selfCoinAnim_ = Part<UICoinAnimation>(root, "selfCoinAnim");
    oppCoinAnim_ = Part<UICoinAnimation>(root, "oppCoinAnim");
    sound_ = root.GetComponent<engine::AudioSource>();
    BindBox(selfBox_, root, "selfBox");
    BindBox(oppBox_, root, "boxOpp");
    BindButton("cancelObj", [this] { OnCancel(); });
}

int AsymmetryMatchWindow::Fee() const { return C::curEntry ? C::curEntry->fee : 0; }

const OppInfoData* AsymmetryMatchWindow::Opponent() {
    return C::resData ? &C::resData->data.opp_info : nullptr;
}

bool AsymmetryMatchWindow::Cancelable() const {
    const engine::GameObject* cancel = cancelObj_.Get();
    return cancel && cancel->ActiveInHierarchy();
}

// ---- Entering and the search.

void AsymmetryMatchWindow::RegisterWindowEvent() {
    if (listening_) return;
    listening_ = true;
    Bus().Register(MessageDefine::Msg_FirstArrive, funmsg::Bind(this, &AsymmetryMatchWindow::OnFirstArrive));
    Bus().RunListener(MessageDefine::Msg_EnableBg, std::string("match"));
}

void AsymmetryMatchWindow::RemoveWindowEvent() {
    if (!listening_) return;
    listening_ = false;
    Bus().Remove(MessageDefine::Msg_FirstArrive, funmsg::Bind(this, &AsymmetryMatchWindow::OnFirstArrive));
}

void AsymmetryMatchWindow::OnEnter() {
    SetInteractable(false);
    Init();
}

void AsymmetryMatchWindow::Init() {
    if (SoundManager* sound = SoundManager::Existing()) sound->PauseBGM();
    MatchSearchArt::Loop(sound_.Get(), "matching");
    SetSprite(selfImg_, coinSp);
    SetPartText(selfFee_, MatchSearchArt::Grouped(Fee()));
    const std::optional<AsymmetricMatchInfo> arena =
        DataCache::Instance().GetAsymmetricMatchInfoById(C::curEntry ? C::curEntry->id : 0);
    selfBox_.Show(arena ? &arena->box_info : nullptr, true, sprites);
}

engine::Routine AsymmetryMatchWindow::EnterAnimatoion() {
    co_await FadeWindow(1, kFadeSeconds, 0.0f);
    dots_ = StartRoutine(MatchSearchArt::Dots(dotTxt_));
}

void AsymmetryMatchWindow::OnDidEnter() {
    SetInteractable(true);
    StartRoutine(DelayMatch());
}

engine::Routine AsymmetryMatchWindow::DelayMatch() {
    co_await engine::WaitSeconds{kSearchSeconds};
    MatchRequest();
}

void AsymmetryMatchWindow::MatchRequest() {
    SetShown(cancelObj_, false);
    HttpNetWork::GetInstance()->GetAsymmetricMatchResult(
        C::pvpEntry, NetCallback::Bind(this, &AsymmetryMatchWindow::OnGetMatchInfo));
}

void AsymmetryMatchWindow::OnGetMatchInfo(const NetResponse& response) {
    if (response.IsError) {
        Offer(response.Error, &AsymmetryMatchWindow::MatchRequest);
        return;
    }
    tryTime = 0;
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    if (!header || header->code != "200") {
        Refuse(response.Error);
        return;
    }
    std::string error;
    std::optional<PvpCondom> reply =
        JsonMapper::ReadObject<PvpCondom>(response.Data, JsonMapper::Mode::Plain, error);
    if (!reply || !C::CheckData(std::move(*reply))) {
        engine::Log::Error("AsymmetryMatchWindow: the match reply does not read: " + error);
        Refuse("");
        return;
    }
    LoadHeadIcon();
}

// ---- The opponent.

// A built-in head is a sprite; a downloaded one is kept as bytes for the match.
void AsymmetryMatchWindow::LoadHeadIcon() {
    C::player2Tex.reset();
    const OppInfoData* opp = Opponent();
    if (!opp) {
        LoadOver();
        return;
    }
    engine::GameObject* head = oppHead_.Get();
    head_.Load(*opp, head ? head->GetComponent<engine::Image>() : nullptr, &tryTime,
               [this](std::shared_ptr<const std::string> picture) {
                   C::player2Tex = std::move(picture);
                   LoadOver();
               });
}

void AsymmetryMatchWindow::LoadOver() {
    if (const OppInfoData* opp = Opponent()) {
        SetPartText(oppName_, opp->name);
        if (std::optional<std::string> flag = SDKManager::GetTWFlagSprite(opp->country))
            SetSprite(oppCountry_, *flag);
        SetPartText(oppFee_, MatchSearchArt::Grouped(opp->bet_coin));
        const std::optional<AsymmetricBoxInfo> box =
            DataCache::Instance().GetAsymmetricBoxInfoById(opp->box_id);
        oppBox_.Show(box ? &*box : nullptr, false, sprites);
    }
    SetShown(vs_, false);
    SetShown(totalCoin_, true);
    SetShown(boxOpp_, true);
    DecreaseCoinRequest();
}

void AsymmetryMatchWindow::DecreaseCoinRequest() {
    feeSpend_ = LostSpend::Before();
    HttpNetWork::GetInstance()->DecreaseCurrency(
        0, Fee(), NetCallback::Bind(this, &AsymmetryMatchWindow::OnDecreaseCoin));
}

// The balance changes here only: a fee refused or given up leaves it as it was.
void AsymmetryMatchWindow::OnDecreaseCoin(const NetResponse& response) {
    if (response.IsError) {
        // A fee whose reply is lost may have been taken: Retry only once the balances show it was not.
        engine::Handle<AsymmetryMatchWindow> self(this);
        feeSpend_.Check(
            self, response.Error,
            [self] {
                if (AsymmetryMatchWindow* w = self.Get()) w->ShowMatchOverAnim();
            },
            [self] {
                if (AsymmetryMatchWindow* w = self.Get()) w->DecreaseCoinRequest();
            },
            [self] {
                if (AsymmetryMatchWindow* w = self.Get()) w->OnCancel();
            });
        return;
    }
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    if (!header || header->code != "200") {
        Refuse(response.Error);
        return;
    }
    UserData& user = UserData::GetInstance();
    user.SetCoin(user.GetCoin() - Fee(), true);
    ShowMatchOverAnim();
}

// ---- The pot and the hand-over.

void AsymmetryMatchWindow::ShowMatchOverAnim() {
    over_ = true;
    StopRoutine(dots_);
    SetShown(searching_, false);
    SetShown(searchOver_, true);
    if (engine::AudioSource* source = sound_.Get()) source->Stop();
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"match_over", false});
    GameShare::CurMode = 3;
    SetShown(matchText_, false);
    SetShown(totalObj_, true);
    const OppInfoData* opp = Opponent();
    MatchSearchArt::Roll(selfFee_, Fee(), 0, kRollSeconds);
    MatchSearchArt::Roll(oppFee_, opp ? opp->bet_coin : 0, 0, kRollSeconds);
    const engine::GameObject* pot = totalObj_.Get();
    const engine::Vector3 size{kCoinSize, kCoinSize, 1};
    for (const auto* widget : {&selfCoinAnim_, &oppCoinAnim_})
        if (UICoinAnimation* flight = widget->Get(); flight && pot)
            flight->Animate(true, coinSprite, flight->GetGameObject()->GetTransform().Position(),
                            pot->GetTransform().Position(), size, size);
    StartRoutine(AnimateEnd());
}

void AsymmetryMatchWindow::OnFirstArrive(const funmsg::Payload&) {
    if (!over_) return;
    const OppInfoData* opp = Opponent();
    MatchSearchArt::Roll(totalFee_, 0, static_cast<int64_t>(Fee()) + (opp ? opp->bet_coin : 0), kRollSeconds);
    MatchSearchArt::Loop(sound_.Get(), "fly_coins");
}

engine::Routine AsymmetryMatchWindow::AnimateEnd() {
    co_await engine::WaitSeconds{kAllArriveSeconds};
    if (engine::AudioSource* source = sound_.Get()) source->Stop();
    co_await engine::WaitSeconds{kSwitchSeconds};
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::Loading);
    Bus().RunListener(MessageDefine::CLOSE_MENU);
    ManagerScene::CreateController(ManagerScene::OneVsOneGame);
}

// ---- Leaving.

void AsymmetryMatchWindow::OnCancel() {
    StopAllRoutines();
    if (SoundManager* sound = SoundManager::Existing()) {
        sound->StopEffect();
        sound->ResumeBGM();
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::AsymmetryMatch, true, true);
    ui->Show(UIWindowName::Asymmetry);
}

void AsymmetryMatchWindow::OnBack() {
    if (Interactable() && Cancelable()) OnCancel();
}

void AsymmetryMatchWindow::OnExit() {
    SetInteractable(false);
    StopAllRoutines();
}

engine::Routine AsymmetryMatchWindow::ExitAnimatoion() { return FadeWindow(0, kFadeSeconds); }

void AsymmetryMatchWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    StopAllRoutines();
    Bus().RunListener(MessageDefine::Msg_EnableBg, std::string("normal"));
}

void AsymmetryMatchWindow::Offer(const std::string& error, void (AsymmetryMatchWindow::*retry)()) {
    engine::Handle<AsymmetryMatchWindow> self(this);
    Tips::OfferRetry(
        error,
        [self, retry] {
            if (AsymmetryMatchWindow* w = self.Get()) (w->*retry)();
        },
        Tips::RetryOn::Left,
        [self] {
            if (AsymmetryMatchWindow* w = self.Get()) w->OnCancel();
        },
        false);
}

// An empty error (no text came with the refusal) reads as the connection error.
void AsymmetryMatchWindow::Refuse(const std::string& error) {
    engine::Handle<AsymmetryMatchWindow> self(this);
    Tips::Single(
        error.empty() ? Tips::Term("Connection error") : error, "Continue",
        [self] {
            if (AsymmetryMatchWindow* w = self.Get()) w->OnCancel();
        },
        false);
}

}  // namespace game
