/*
 * Runs one upgrade screen for three kinds of equipment, whose differences sit in a row of
 * functions, formats and scales per kind. Entering copies the current and next level and animates
 * them in. A click sends the request, and an accepted answer leads through Raised to Consume,
 * which steps to the new level, and on to Refresh, which draws it. These steps share levelData,
 * nextLevelData and item, so the step must come after the old level's cost is read and before
 * Refresh. The upgrade button is brought back by delayed routines that look at the up arrow.
 */
#include "src/shop/equipment/UpgradeEquipWindow.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/analytics/Statistics.h"
#include "src/rewards/RewardItemLook.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/equipment/EquipCondom.h"

namespace game {

namespace {

// The order of `stats` is the order of the bars: index 0 belongs to the layout parts numbered 1,
// and the kind's formats and maxima are matched by the same index.
template <class Row>
UpgradeLevel Level(const Row& row, std::array<double, 3> stats) {
    return {row.id, row.exp_to_next, row.coin_to_next, stats};
}

UpgradeLevel BowStats(const BowLevel& r) {
    return Level(r, {r.pull_speed_show, r.atk_add_show, r.range_show});
}
UpgradeLevel ArrowStats(const ArrowLevel& r) { return Level(r, {r.defend_show, r.atk_show, r.speed_show}); }
// The third stat is a flag stored as 1 or 0 so that it fits the array of numbers; BarValue and
// ShowTexts test it against zero.
UpgradeLevel SightStats(const SightLevel& r) {
    return Level(r, {r.zoom_show, r.aim_speed_show, r.realShowDis ? 1.0 : 0.0});
}

// A missing row becomes an empty optional, so OnEnter can tell "no level" from a level whose
// numbers are zero.
template <class Row>
std::optional<UpgradeLevel> FromPointer(const Row* row, UpgradeLevel (*stats)(const Row&)) {
    if (!row) return std::nullopt;
    return stats(*row);
}

// An id past the last level gives an empty optional, which the callers replace with the current
// level through value_or.
template <class Row>
std::optional<UpgradeLevel> FromTable(const std::map<int, Row>& table, int id,
                                      UpgradeLevel (*stats)(const Row&)) {
    auto it = table.find(id);
    if (it == table.end()) return std::nullopt;
    return stats(it->second);
}

// Looks at the object's own flag; a missing object counts as inactive, so a layout without the
// arrow never gets its button shown by the delayed routines.
bool Active(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

std::string Format(const char* pattern, double value) {
    return engine::NumberFormat::Format(pattern, value, ProjectConst::GetCurrentCulture());
}

}  // namespace

// The values are positional and follow the field order of UpgradeKind. The lambdas capture
// nothing, which lets them convert to plain function pointers, and they ask for GameData when
// called, not during static initialization. The maxima are addresses, so a bar uses the scale that
// holds when it is drawn.
const UpgradeKind UpgradeBowWindow::kKind{
    UIWindowName::UpgradeBow,
    [](int cate) { return FromPointer(GameData::GetInstance().GetBowLevel(cate), BowStats); },
    [](int id) { return FromTable(GameData::GetInstance().BowLevelDic, id, BowStats); },
    [](int cate) { return GameData::GetInstance().UpgradeBow(cate); },
    MessageDefine::Msg_UpgradeBow,
    "upgrade_bow_",
    {"{0:F2}", "{0:F2}%", "{0:F2}m"},
    {"{0:F2}", "{0:F2}%", "{0:F2}m"},
    {&ProjectConst::MaxPullSpeed, &ProjectConst::MaxBowAtkAddNum, &ProjectConst::MaxBowRange},
    0.5f,
    1.4f};

// Gains keep two decimals while the values show one, so a rise of 0.04 reads "+0.04" even when the
// value text does not change.
const UpgradeKind UpgradeArrowWindow::kKind{
    UIWindowName::UpgradeArrow,
    [](int cate) { return FromPointer(GameData::GetInstance().GetArrowLevel(cate), ArrowStats); },
    [](int id) { return FromTable(GameData::GetInstance().ArrowLevelDic, id, ArrowStats); },
    [](int cate) { return GameData::GetInstance().UpgradeArrow(cate); },
    MessageDefine::Msg_UpgradeArrow,
    "upgrade_arrow_",
    {"{0:F1}", "{0:F1}", "{0:F1}"},
    {"{0:F2}", "{0:F2}", "{0:F2}"},
    {&ProjectConst::MaxDefend, &ProjectConst::MaxArrowAtk, &ProjectConst::MaxArrowSpeed},
    0.5f,
    0.6f};

// The three nulls belong together: without a maximum the third bar is a flag, without a value
// format its text is the "have" or "not_have" term, and without a gain format no gain text is
// looked up.
const UpgradeKind UpgradeSightWindow::kKind{
    UIWindowName::UpgradeSight,
    [](int cate) { return FromPointer(GameData::GetInstance().GetSightLevel(cate), SightStats); },
    [](int id) { return FromTable(GameData::GetInstance().SightLevelDic, id, SightStats); },
    [](int cate) { return GameData::GetInstance().UpgradeSight(cate); },
    MessageDefine::Msg_UpgradeSight,
    "upgrade_sight_",
    {"{0:F2}", "{0:F2}", nullptr},
    {"{0:F2}", "{0:F2}", nullptr},
    {&ProjectConst::MaxZoom, &ProjectConst::MaxAimSpeed, nullptr},
    0.3f,
    1.4f};

void UpgradeEquipWindow::Awake() {
    PopUpWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    // Layout parts count from 1: index 0 reads "Bg/progressBar1" and "Bg/progress1".
    for (size_t i = 0; i < bars_.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        Bar& bar = bars_[i];
        bar.fill = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "Bg/progressBar" + n));
        bar.value = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "Bg/progress" + n));
        // The optional parts are looked up only where the kind uses them. The rest keep an empty
        // handle, which later code tests before use.
        if (kind_.gainFormats[i])
            bar.add = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "Bg/add" + n));
        // The first bar has no sound of its own: Refresh fills it without delay, at the moment
        // Consume plays the background's sound.
        if (i > 0 && kind_.maxima[i])
            bar.sound = engine::Handle<engine::AudioSource>(
                TemplatePart<engine::AudioSource>(root, "Bg/progressBar" + n));
        if (kind_.maxima[i])
            bar.par = engine::Handle<engine::ParticleSystem>(
                TemplatePart<engine::ParticleSystem>(root, "Bg/par" + n));
    }
    itemIcon = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "Bg/itemIcon"));
    bgImg = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "Bg/bgImg"));
    bgSound = engine::Handle<engine::AudioSource>(TemplatePart<engine::AudioSource>(root, "Bg/bgImg"));
    expProgress = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "Bg/expProgress"));
    itemName = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "Bg/itemName"));
    level = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "Bg/level"));
    price = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "Bg/price"));
    expTxt = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "Bg/expTxt"));
    expRoll = engine::Handle<NumberChange>(TemplatePart<NumberChange>(root, "Bg/expTxt"));
    upArrow = engine::Handle<engine::GameObject>(root.FindChild("Bg/upArrow"));
    upLight = engine::Handle<engine::GameObject>(root.FindChild("Bg/upLight"));
    upgrade = engine::Handle<engine::GameObject>(root.FindChild("Bg/upgrade"));
    parFrame = engine::Handle<engine::GameObject>(root.FindChild("Bg/parFrame"));
    BindButton("Bg/upgrade", [this] { OnClickUpgrade(); });
}

bool UpgradeEquipWindow::ButtonShown() const { return Active(upgrade); }

// Needs `cateData` set beforehand. The item must have both a level row and an entry in OwnItemDic,
// since the window shows numbers from the one and gathered cards from the other.
void UpgradeEquipWindow::OnEnter() {
    PopUpWindow::OnEnter();
    const std::optional<UpgradeLevel> current = kind_.levelOf(cateData.id);
    auto owned = GameData::GetInstance().OwnItemDic.find(cateData.id);
    if (!current || owned == GameData::GetInstance().OwnItemDic.end()) {
        engine::Log::Error("UpgradeEquipWindow: category " + std::to_string(cateData.id) +
                           " is not owned or has no level row; nothing to upgrade");
        return;
    }
    levelData = *current;
    // Relies on an item's levels having consecutive ids. At the last level there is no row for id
    // + 1, so the next level equals the current one and the gains come to 0.
    nextLevelData = kind_.row(levelData.id + 1).value_or(levelData);
    item = owned->second;
    SetShown(upgrade, false);
    // Emptied first so that the fills started by Display grow from zero rather than from what a
    // bar showed before.
    for (Bar& bar : bars_)
        if (engine::Image* fill = bar.fill.Get()) fill->SetFillAmount(0);
    Display();
}

// A stat of 30 against a maximum of 120 fills a quarter of the bar. A maximum of zero or less
// gives an empty bar instead of a division by zero.
float UpgradeEquipWindow::BarValue(size_t i) const {
    const float* max = kind_.maxima[i];
    if (!max) return levelData.stats[i] != 0 ? 1.f : 0.f;
    return *max > 0 ? static_cast<float>(levelData.stats[i] / *max) : 0.f;
}

void UpgradeEquipWindow::FillBar(size_t i, float seconds) {
    Bar& bar = bars_[i];
    engine::Image* fill = bar.fill.Get();
    if (!fill) return;
    // The earlier fill is stopped even when the new value is set at once; otherwise it would go on
    // writing to the same image.
    bar.tween.Kill();
    // The have/not-have bar is set at once.
    if (!kind_.maxima[i] || seconds <= 0) {
        fill->SetFillAmount(BarValue(i));
        return;
    }
    bar.tween = engine::UiTweens::FillAmount(*fill, BarValue(i), seconds);
    bar.tween.SetEase(engine::Ease::Linear);
}

void UpgradeEquipWindow::ShowTexts() {
    if (engine::Image* bg = bgImg.Get()) bg->SetSprite(ByQuality(cateData.quality, green, blue, yellow, red));
    if (engine::Text* name = itemName.Get()) name->SetText(Tips::Term(cateData.name));
    if (engine::Image* icon = itemIcon.Get()) icon->SetSprite("icon/" + std::to_string(cateData.id));
    // The last two digits of the row id are the level shown: 1203 reads "3".
    if (engine::Text* l = level.Get()) l->SetText(std::to_string(levelData.id % 100));
    if (engine::Text* p = price.Get()) {
        p->SetText(engine::NumberFormat::Format("{0:N0}", levelData.coin_to_next,
                                                ProjectConst::GetCurrentCulture()));
        // Coins equal to the price stay white, in line with OnClickUpgrade, which turns away only
        // a smaller balance.
        p->SetColor(UserData::GetInstance().GetCoin() < levelData.coin_to_next ? engine::Color::Red()
                                                                               : engine::Color::White());
    }
    for (size_t i = 0; i < bars_.size(); ++i) {
        engine::Text* value = bars_[i].value.Get();
        if (!value) continue;
        value->SetText(kind_.valueFormats[i] ? Format(kind_.valueFormats[i], levelData.stats[i])
                                             : Tips::Term(levelData.stats[i] != 0 ? "have" : "not_have"));
    }
}

// A cost of 0 marks the last level and is tested before it could become a divisor. With 15 cards
// of 10 needed, the bar is clamped to full, the text reads "10/10" and the item counts as ready.
void UpgradeEquipWindow::ShowExperience(float seconds) {
    engine::Image* bar = expProgress.Get();
    const bool last = levelData.exp_to_next == 0;
    // The cast keeps the division from being done in integers: 3 of 4 gives 0.75, not 0.
    const float target =
        last ? 0.f : std::clamp(static_cast<float>(item.exp) / levelData.exp_to_next, 0.f, 1.f);
    if (bar) {
        expTween.Kill();
        expTween = engine::UiTweens::FillAmount(*bar, target, seconds);
        expTween.SetEase(engine::Ease::Linear);
    }
    const bool ready = !last && item.exp >= levelData.exp_to_next;
    if (engine::Text* text = expTxt.Get()) {
        text->SetText(last ? Tips::Term("MAX")
                           : std::to_string(std::min(item.exp, levelData.exp_to_next)) + "/" +
                                 std::to_string(levelData.exp_to_next));
    }
    // The arrow is also the stored answer to "can it be upgraded": ShowButtonAfter and Refresh
    // read its active flag later to decide on the button. Hiding it for any other reason would
    // keep the button away.
    SetShown(upArrow, ready);
    SetShown(upLight, ready);
    for (size_t i = 0; i < bars_.size(); ++i) {
        engine::Text* add = bars_[i].add.Get();
        if (!add || !kind_.gainFormats[i]) continue;
        // The last level has nothing to gain, so an earlier text is cleared. Elsewhere 12.5 rising
        // to 14 reads "+1.50" with a two-decimal format.
        add->SetText(last ? std::string()
                          : "+" + Format(kind_.gainFormats[i], nextLevelData.stats[i] - levelData.stats[i]));
    }
}

void UpgradeEquipWindow::Display() {
    ShowTexts();
    for (size_t i = 0; i < bars_.size(); ++i) FillBar(i, kBarSeconds);
    ShowExperience(kBarSeconds);
    // Started after ShowExperience has set the arrow; the 0.4 seconds outlast the 0.3 of the bars,
    // so the button arrives once they are full.
    StartRoutine(ShowButtonAfter(kButtonSeconds));
}

// The arrow is read after the wait, so an upgrade begun meanwhile, which hides it, keeps the
// button hidden.
engine::Routine UpgradeEquipWindow::ShowButtonAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    SetShown(upgrade, Active(upArrow));
}

// Also serves as the retry after a failed request, so the balance is compared again each time.
// `ui` is a local taken up front, and opening the shop needs nothing from this window once its
// closing has begun.
void UpgradeEquipWindow::OnClickUpgrade() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (UserData::GetInstance().GetCoin() < levelData.coin_to_next) {
        OnClickClose();
        ui->Show(UIWindowName::GotoCoinShop);
        return;
    }
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    ui->Show(UIWindowName::Waiting, false);
    // Noted before the request goes out, because OnUpgrade hands these balances to the check when
    // the answer is an error.
    spend_ = LostSpend::Before();
    net->UpgradeEquip(cateData.id, NetCallback::Bind(this, &UpgradeEquipWindow::OnUpgrade));
}

// Closes the waiting window first on every path. An error goes to the balance check with two ways
// on: treat the item as raised, or run the click again. A refusal only shows a notice, and code
// "200" applies the balances and goes on to Raised.
void UpgradeEquipWindow::OnUpgrade(const NetResponse& response) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Waiting, true, false);
    // The callbacks hold a handle instead of `this`: if the window is gone when one runs, Get
    // gives null and nothing happens.
    engine::Handle<UpgradeEquipWindow> self(this);
    if (response.IsError) {
        spend_.Check(
            self, response.Error,
            [self] {
                if (UpgradeEquipWindow* window = self.Get()) window->Raised();
            },
            [self] {
                if (UpgradeEquipWindow* window = self.Get()) window->OnClickUpgrade();
            });
        return;
    }
    const std::optional<EquipCondom> reply = EquipCondom::Read(response.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->code != "200") {
        Tips::Notice(response.Error, Tips::Term("Continue"));
        return;
    }
    // Accepted: the server raised the item, whatever the reply's balance says.
    if (reply->data) {
        reply->data->balances.Apply("UpgradeEquipWindow", ServerBalances::Show::Now, ServerBalances::Show::Skip);
    } else {
        engine::Log::Warning("UpgradeEquipWindow: the accepted upgrade's data does not read (" + reply->error +
                             "); the coins are kept and asked for afresh");
        ServerBalances::AskFresh();
    }
    Raised();
}

// The owned item rises before the messages go out, so listeners already find the new level in the
// game data. A failed rise is logged, and the messages and animation still follow. A quality of 2
// on a bow is counted as "upgrade_bow_2".
void UpgradeEquipWindow::Raised() {
    Statistics::GA_DesignEvent(kind_.eventPrefix + std::to_string(static_cast<int>(cateData.quality)));
    if (!kind_.upgrade(cateData.id))
        engine::Log::Error("UpgradeEquipWindow: the owned item " + std::to_string(cateData.id) +
                           " did not rise");
    Bus().RunListener(kind_.kindMessage);
    Bus().RunListener(MessageDefine::Msg_UpgradeEquip, cateData.id);
    StartRoutine(Consume());
}

void UpgradeEquipWindow::PlaySound(const engine::Handle<engine::AudioSource>& source) const {
    SoundManager* sound = SoundManager::Existing();
    engine::AudioSource* s = source.Get();
    if (s && sound && sound->isEffectOpen()) s->Play();
}

// Hiding the arrow also clears the flag the button routines read, so the button cannot return
// until Refresh has judged the new level.
engine::Routine UpgradeEquipWindow::Consume() {
    SetShown(upArrow, false);
    SetShown(upLight, false);
    SetShown(upgrade, false);
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"bar_reduce", false});
    // The cost of the level being left, needed before levelData moves on: with a cost of 10 the
    // text rolls down to "0/10".
    const int need = levelData.exp_to_next;
    if (engine::Image* bar = expProgress.Get()) {
        expTween.Kill();
        expTween = engine::UiTweens::FillAmount(*bar, 0, kConsumeSeconds);
        expTween.SetEase(engine::Ease::Linear);
    }
    if (NumberChange* roll = expRoll.Get())
        roll->Change(need, 0, kConsumeSeconds, "/" + std::to_string(need), nullptr);
    // `item` is a copy, so the count left after the rise has to be fetched again; otherwise
    // Refresh would show the old cards.
    if (auto owned = GameData::GetInstance().OwnItemDic.find(cateData.id); owned != GameData::GetInstance().OwnItemDic.end())
        item = owned->second;
    // From here the window stands on the new level. If that is the last one, nextLevelData is left
    // equal to it.
    levelData = nextLevelData;
    if (levelData.exp_to_next != 0) nextLevelData = kind_.row(levelData.id + 1).value_or(levelData);
    // The extra 0.1 lets the 1.5-second emptying finish before Refresh starts a new tween on the
    // same bar.
    co_await engine::WaitSeconds(kConsumeSeconds + 0.1f);
    StartRoutine(Refresh());
    SetShown(parFrame, true);
    // Only the first bar's particles start here; FillLater plays those of the others when their
    // turn comes.
    for (const auto& bar : {bars_[0].par}) {
        if (engine::ParticleSystem* p = bar.Get()) {
            p->GetGameObject()->SetActive(true);
            p->Play();
        }
    }
    if (engine::GameObject* frame = parFrame.Get()) {
        for (size_t i = 0; i < frame->ChildCount(); ++i)
            if (auto* p = frame->Child(i)->GetComponent<engine::ParticleSystem>()) p->Play();
    }
    PlaySound(bgSound);
}

// The wait of 0.8 seconds lets the first bar finish its 0.5-second fill before this one moves.
engine::Routine UpgradeEquipWindow::FillLater(size_t i) {
    co_await engine::WaitSeconds(kRefreshWait);
    Bar& bar = bars_[i];
    PlaySound(bar.sound);
    if (engine::ParticleSystem* p = bar.par.Get()) {
        p->GetGameObject()->SetActive(true);
        p->Play();
    }
    FillBar(i, i == 1 ? kind_.bar2Seconds : kRefreshFill);
}

// Expects levelData, nextLevelData and item to be those of the new level already. For the sight,
// the second bar runs from 0.8 to 1.1 seconds and the button follows at 1.4; for the arrow the
// button comes at 0.6, before the later bars start.
engine::Routine UpgradeEquipWindow::Refresh() {
    ShowTexts();
    FillBar(0, kRefreshFill);
    StartRoutine(FillLater(1));
    // A flag has no fill to animate, so it is set at once, without particles or sound.
    if (kind_.maxima[2]) {
        StartRoutine(FillLater(2));
    } else {
        FillBar(2, 0);
    }
    ShowExperience(kRefreshFill);
    co_await engine::WaitSeconds(kind_.buttonDelay);
    SetShown(upgrade, Active(upArrow));
}

}  // namespace game
