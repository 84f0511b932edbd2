/*
 * Pages through the arenas in DataCache and leads from the shown one to the opponent search. The
 * static index picks the arena; turning a page changes it and calls RefreshUI, which redraws box,
 * fee and arrows and restarts the pop-in. Coin messages just recolour the fee, and a language
 * change rewrites the bonus line. What the next screen needs is left in statics before it is
 * shown: the arena in OneVsOneGameConfig, the shop section in Lobby.
 */
#include "src/challenge/asymmetry/AsymmetryWindow.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Text.h"
#include "src/data/cache/AsymmetricMatchInfo.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/rewards/LadderRules.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/ShopPageEnum.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/equipment/TipsEquipDscWindow.h"

namespace game {

namespace {

// The box grows from 0 to 1.2 in 0.3 s and settles at 1 in another 0.15 s, 0.45 s in all.
constexpr float kBoxUpSeconds = 0.3f;
constexpr float kBoxBackSeconds = 0.15f;
constexpr float kBoxScale = 1.2f;
constexpr float kCardStep = 0.1f;  // each card starts this long after the one before
constexpr float kCardSeconds = 0.2f;

// Null means the cache holds no list; an empty list still gives a valid pointer. Callers fetch it
// anew each time, since the pointer is only good while the cached list stays unchanged.
const std::vector<AsymmetricMatchInfo>* Arenas() {
    const auto& arenas = DataCache::Instance().asymmetricMatchInfo;
    return arenas ? &*arenas : nullptr;
}

// The kill comes first, or a tween still running would overwrite the zero scale on its next step.
void ScaleFrom0(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    if (!o) return;
    engine::Tweens::Kill(o->GetTransform());
    o->GetTransform().SetLocalScale({0, 0, 0});
}

}  // namespace

// Static, so the arena last looked at is shown again when the window is reopened; Init brings it
// back into range.
int AsymmetryWindow::index = 0;

void AsymmetryWindow::Awake() {
    FadingWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    bg_ = TemplateChild(root, "Bg");
    box_ = TemplateChild(root, "Bg/box");
    leftBtn_ = TemplateChild(root, "Bg/leftBtn");
    rightBtn_ = TemplateChild(root, "Bg/rightBtn");
    infoBtn_ = TemplateChild(root, "Bg/infoBtn");
    coin_ = Part<engine::Text>(root, "Bg/fee/coin");
    // The bonus line is optional: without it addText_ stays empty and ShowBonusLine returns early.
    if (engine::GameObject* line = root.FindChild("Bg/addText"))
        addText_ = line->GetComponent<engine::Text>();
    for (size_t k = 0; k < cardRects_.size(); ++k)
        cardRects_[k] = TemplateChild(root, "Bg/card" + std::to_string(k + 1));
    boxView_.Bind(root, "Bg/box/boxImage", {"Bg/card1", "Bg/card2", "Bg/card3"},
                  {"Bg/card1/count", "Bg/card2/count", "Bg/card3/count"});
    BindButton("Bg/leftBtn", [this] { OnClickLeft(); });
    BindButton("Bg/rightBtn", [this] { OnClickRight(); });
    BindButton("Bg/infoBtn", [this] { OnClickInfo(); });
    BindButton("Bg/goBtn", [this] { OnClickGoto(); });
    BindButton("btnBack", [this] { OnClick(); });
    BindButton("cashBtn", [this] { OnClickCashShop(); });
    BindButton("coinBtn", [this] { OnClicCoinShop(); });
}

// ---- Life cycle.

void AsymmetryWindow::Listen(bool on) {
    // Makes repeated calls harmless: OnDestroy can switch off a window that is already off, and
    // switching on twice does not register twice.
    if (on == listening_) return;
    listening_ = on;
    static constexpr std::pair<const char*, void (AsymmetryWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_HomeShowPage, &AsymmetryWindow::OnShowShop},
        {MessageDefine::Msg_InitDot, &AsymmetryWindow::RefreshCoin},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
    engine::LocalizationTable& terms = engine::LocalizationTable::Instance();
    if (on) {
        // The returned listener id is kept because removal needs it. The callback captures this,
        // so it must be removed before the window goes.
        languageListener_ = terms.AddLanguageChangedListener([this] { ShowBonusLine(); });
    } else {
        terms.RemoveLanguageChangedListener(languageListener_);
    }
}

// A window destroyed while shown (a scene change) leaves no listener behind.
void AsymmetryWindow::OnDestroy() {
    Listen(false);
    FadingWindow::OnDestroy();
}

void AsymmetryWindow::OnEnter() {
    FadingWindow::OnEnter();
    // Re-arms the way back; OnClick sets the flag and ignores further presses until the window is
    // entered again.
    clicked_ = false;
    Init();
}

engine::Routine AsymmetryWindow::EnterAnimatoion() {
    if (engine::GameObject* bg = bg_.Get()) {
        engine::Tweens::Kill(bg->GetTransform());
        bg->GetTransform().SetLocalScale({0, 0, 0});
        engine::Tweens::LocalScale(bg->GetTransform(), 1.0f, kEnterSeconds).SetEase(engine::Ease::OutBack);
    }
    // The scale tween has already started, so the base animation plays alongside it rather than
    // after it.
    co_await FadingWindow::EnterAnimatoion();
}

void AsymmetryWindow::Init() {
    const std::vector<AsymmetricMatchInfo>* arenas = Arenas();
    count_ = arenas ? static_cast<int>(arenas->size()) : 0;
    // If the list shrank from five arenas to three, an index of 4 becomes 2. With no arenas the
    // inner max keeps the upper bound at 0, as std::clamp needs a bound not below the lower one.
    index = std::clamp(index, 0, std::max(count_ - 1, 0));
    SetShown(leftBtn_, count_ >= 2);
    SetShown(rightBtn_, count_ >= 2);
    RefreshUI();
    engine::Settings& settings = engine::Settings::Instance();
    // The tip opens by itself on the first visit; the flag is stored in the settings, so later
    // visits skip it.
    if (settings.GetInt(kFirstKey, 0) == 0) {
        settings.SetInt(kFirstKey, 1);
        OnClickInfo();
    }
    ShowBonusLine();
}

// The arena under index, or null when there is no list or index lies outside it. The pointer leads
// into the cached list, so use it at once and do not store it.
const AsymmetricMatchInfo* AsymmetryWindow::Shown() const {
    const std::vector<AsymmetricMatchInfo>* arenas = Arenas();
    if (!arenas || index < 0 || static_cast<size_t>(index) >= arenas->size()) return nullptr;
    return &(*arenas)[static_cast<size_t>(index)];
}

void AsymmetryWindow::RefreshUI() {
    const AsymmetricMatchInfo* arena = Shown();
    boxView_.Show(arena ? &arena->box_info : nullptr, true, sprites);
    if (engine::Text* fee = coin_.Get())
        fee->SetText(arena ? std::to_string(arena->bet_coin) : std::string());
    ColourFee();
    // With three arenas, index 0 shows just the right arrow, 1 shows both and 2 just the left;
    // without an arena both are hidden.
    SetShown(leftBtn_, arena && index > 0);
    SetShown(rightBtn_, arena && index + 1 != count_);
    // Quick paging can restart the pop-in midway. The old routine is stopped before the scales are
    // reset, or it would go on to grow cards ahead of the new one's timing.
    if (popIn_.IsRunning()) StopRoutine(popIn_);
    ScaleFrom0(box_);
    for (const auto& card : cardRects_) ScaleFrom0(card);
    popIn_ = StartRoutine(PopIn());
}

engine::Routine AsymmetryWindow::PopIn() {
    if (engine::GameObject* box = box_.Get()) {
        // The callback runs 0.3 s later, when the box may be gone, so it captures a handle and
        // checks it instead of holding the raw pointer.
        engine::Handle<engine::GameObject> handle(box);
        engine::Tweens::LocalScale(box->GetTransform(), kBoxScale, kBoxUpSeconds).OnComplete([handle] {
            if (engine::GameObject* o = handle.Get())
                engine::Tweens::LocalScale(o->GetTransform(), 1.0f, kBoxBackSeconds);
        });
    }
    for (const auto& card : cardRects_) {
        // The wait comes before each card: the first starts after 0.1 s and the second after 0.2
        // s, so their 0.2 s tweens overlap.
        co_await engine::WaitSeconds{kCardStep};
        if (engine::GameObject* o = card.Get())
            engine::Tweens::LocalScale(o->GetTransform(), 1.0f, kCardSeconds);
    }
}

// Called on entering and again on a language change, since the line is put together from a
// translated term and the rule's percentage. Without a current rule the line is hidden.
void AsymmetryWindow::ShowBonusLine() {
    engine::Text* line = addText_.Get();
    if (!line) return;
    const std::optional<LadderRule>& rule = DataCache::Instance().currentRule;
    line->GetGameObject()->SetActive(rule.has_value());
    if (rule)
        line->SetText(engine::LocalizationTable::Instance().Translate(kBonusTerm) +
                      LadderBonus::Percent(rule->income_add));
}

void AsymmetryWindow::ColourFee() {
    engine::Text* fee = coin_.Get();
    const AsymmetricMatchInfo* arena = Shown();
    if (!fee || !arena) return;
    // Owning exactly the fee counts as covered: with a fee of 100, 100 coins give feeCovered and
    // 99 give feeShort. OnClickGoto compares the same way, so colour and outcome agree.
    fee->SetColor(UserData::GetInstance().GetCoin() < arena->bet_coin ? feeShort : feeCovered);
}

void AsymmetryWindow::RefreshCoin(const funmsg::Payload&) { ColourFee(); }

// ---- Paging and the tip.

void AsymmetryWindow::OnClickLeft() {
    index = std::max(index - 1, 0);
    RefreshUI();
}

void AsymmetryWindow::OnClickRight() {
    // With no arenas count_ - 1 is -1, so the outer max brings the index back to 0. On the last
    // arena the index stays put.
    index = std::max(std::min(index + 1, count_ - 1), 0);
    RefreshUI();
}

void AsymmetryWindow::OnClickInfo() {
    engine::GameObject* tip =
        ResourcesManager::InstantiateSync(TipsEquipDscWindow::kResource, nullptr, "AsymmetryWindow");
    auto* window = tip ? tip->GetComponent<TipsEquipDscWindow>() : nullptr;
    if (!window) return;
    // Kept so that OnExit can destroy the tip, which is created apart from this window's own
    // objects.
    tip_ = engine::Handle<engine::GameObject>(tip);
    const engine::GameObject* anchor = infoBtn_.Get();
    // Without the info button the tip is placed at a default vector instead of being dropped.
    window->Init(engine::LocalizationTable::Instance().Translate(kInfoTerm),
                 anchor ? anchor->GetTransform().Position() : engine::Vector3{});
}

// ---- The ways out.

// Left by the back key with the tip still up, the tip would float over the next screen.
void AsymmetryWindow::OnExit() {
    FadingWindow::OnExit();
    if (engine::GameObject* tip = tip_.Get()) engine::Destroy(tip);
    tip_.Reset();
}

// The match state is written before the fee check, as a later try rewrites it.
void AsymmetryWindow::OnClickGoto() {
    const AsymmetricMatchInfo* arena = Shown();
    UIManager* ui = UIManager::Instance();
    // Leaves before anything shared is written, so a press with no arena shown does not touch the
    // match state.
    if (!arena || !ui) return;
    Lobby::requestRankInfo = true;
    OneVsOneGameConfig::pvpEntry = arena->id;
    // A new entry holding the id and the fee; AsymmetryMatchWindow reads both from curEntry, for
    // its box and its stake.
    auto entry = std::make_shared<EntryData>();
    entry->id = arena->id;
    entry->fee = arena->bet_coin;
    OneVsOneGameConfig::curEntry = entry;
    if (UserData::GetInstance().GetCoin() < arena->bet_coin) {
        Lobby::shopSection = ShopPageEnum::Coin;
        ui->Show(UIWindowName::GotoCoinShop);
        // This window is not closed here, so the player keeps the chosen arena behind the coin
        // shop prompt.
        return;
    }
    ui->Close(UIWindowName::Top, true, false);
    ui->Close(UIWindowName::Asymmetry, true, false);
    ui->Show(UIWindowName::AsymmetryMatch);
}

void AsymmetryWindow::OnClick() {
    UIManager* ui = UIManager::Instance();
    // A second press during closing does nothing. Without a UIManager the flag stays clear, so a
    // later press can still work.
    if (clicked_ || !ui) return;
    clicked_ = true;
    ui->Close(UIWindowName::Asymmetry, true, false);
    Lobby::ShowWithTop(HomePageEnum::Match);
}

void AsymmetryWindow::OnBack() {
    // The back key does nothing while the window is not interactable; otherwise it takes the same
    // path as the back button.
    if (Interactable()) OnClick();
}

void AsymmetryWindow::OnClickCashShop() { LeaveFor(ShopPageEnum::Cash); }
void AsymmetryWindow::OnClicCoinShop() { LeaveFor(ShopPageEnum::Coin); }

// Shared exit of both shop buttons. The section is set before the shop page is requested, and
// OnShowShop is called directly, with the same page value a bus message would carry.
void AsymmetryWindow::LeaveFor(ShopPageEnum section) {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{"go_shop", false});
    Lobby::shopSection = section;
    const HomePageEnum page = HomePageEnum::Shop;
    OnShowShop(page);
}

void AsymmetryWindow::OnShowShop(const funmsg::Payload& payload) {
    const HomePageEnum* page = PayloadAs<HomePageEnum>(payload);
    UIManager* ui = UIManager::Instance();
    // Reacts to the Shop page alone, and just while the window is visible; a payload of another
    // type or a request for another page is ignored.
    if (!page || *page != HomePageEnum::Shop || !ui || !GetGameObject()->ActiveInHierarchy()) return;
    ui->Close(UIWindowName::Asymmetry, true, false);
    Lobby::ShowWithTop(HomePageEnum::Shop);
}

}  // namespace game
