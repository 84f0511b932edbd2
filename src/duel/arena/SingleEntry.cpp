/*
 * Shows one arena record as a cell and turns its taps into bus messages, a reward video or a
 * window. Init takes a shared record and redraws the cell from it; Update then runs the video
 * cooldown down and polls for a loaded video, going back through InitVideo whenever the button's
 * state may change. The cell has two faces, picture and reward, and the static showReward picks
 * one for all cells at once, with a bus message telling them to turn. The static clickedVideo
 * likewise blocks the cell, video and wifi taps of every cell. Handlers can run before Init has
 * supplied a record, so they check data_ first.
 */
#include "src/duel/arena/SingleEntry.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/LadderRule.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/widgets/text/LocalizedText.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

bool SingleEntry::showReward = false;

namespace {

// The comma expression registers the callback during static initialisation and yields true for the
// constant. The callback puts both static flags back, since they outlive any single cell.
[[maybe_unused]] const bool kSingleEntryRegistered = (GameSingletons::OnReset([] {
                                              SingleEntry::clickedVideo = false;
                                              SingleEntry::showReward = false;
                                          }),
                                          true);

// Shows the face without input at `from` and fades it to `to`.
void StartFade(engine::TweenHandle& fade, engine::CanvasGroup* face, float from, float to) {
    if (!face) return;
    // A fade still running on this face has to stop first, or two tweens would write the same
    // alpha.
    if (fade.IsActive()) fade.Kill(false);
    face->GetGameObject()->SetActive(true);
    face->SetInteractable(false);
    face->SetAlpha(from);
    fade = engine::UiTweens::Fade(*face, to, SingleEntry::kFadeSeconds).SetEase(engine::Ease::Linear);
}

}  // namespace

void SingleEntry::Awake() {
    engine::GameObject& root = *GetGameObject();
    lockObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "lockObj"));
    btnVideo_ = engine::Handle<engine::GameObject>(TemplateChild(root, "btnVideo"));
    feeTxt_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "btnCell/feeTxt"));
    prizeTxt_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "prizeTxt"));
    nameTxt_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "nameTxt"));
    lockText_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "lockObj/lockText"));
    proText_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "lockObj/proImg/protext"));
    proImg_ = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "lockObj/proImg"));
    ladderBuff_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "reward/ladder"));
    sceneImg_ = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "picture/sceneImg"));
    lockSpine_ = engine::Handle<engine::SkeletalAnimation2D>(
        TemplatePart<engine::SkeletalAnimation2D>(root, "lockObj/lockspine"));
    // The grey look is settled here from the login state at this moment; Init does not revisit it.
    if (auto* picture = TemplatePart<engine::Image>(root, "picture/entryImg"))
        picture->SetGrey(!HttpNetWork::isLogin);
    for (size_t i = 0; i < kRewardLabels; ++i)
        rewardTxt_[i] = engine::Handle<engine::Text>(
            TemplatePart<engine::Text>(root, "reward/card" + std::to_string(i)));
    picture_ = engine::Handle<engine::CanvasGroup>(TemplatePart<engine::CanvasGroup>(root, "picture"));
    reward_ = engine::Handle<engine::CanvasGroup>(TemplatePart<engine::CanvasGroup>(root, "reward"));
    BindPartButton(root, "btnCell", [this] { OnClickCell(); });
    BindPartButton(root, "btnVideo", [this] { OnClickVideo(); });
    BindPartButton(root, "btnWifi", [this] { OnClickWIFI(); });
    BindPartButton(root, "lockObj/lockImg", [this] { OnClickLockBtn(); });
    BindPartButton(root, "picture/btnReward", [this] { OnClickBtnReward(); });
    BindPartButton(root, "reward/btnBack", [this] { OnClickBtnBack(); });
    // The returned listener is kept because OnDestroy needs it to unregister. The callback
    // captures this, so it must not stay registered after the cell is gone.
    languageListener_ = engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { OnLocalized(); });
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_RewardStateChange,
                                         funmsg::Bind(this, &SingleEntry::OnRewardStateChange));
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_VideoStateChange,
                                         funmsg::Bind(this, &SingleEntry::OnVideoStateChange));
}

// A cell that was disarmed by a tap and then hidden takes taps again when it is shown; the video
// button is left to InitVideo.
void SingleEntry::OnEnable() {
    if (auto* cell = TemplatePart<engine::Button>(*GetGameObject(), "btnCell")) cell->SetInteractable(true);
}

// Undoes the registrations made in Awake, naming the same messages and methods. A listener added
// there needs its removal here, or the bus would keep a binding to a destroyed cell.
void SingleEntry::OnDestroy() {
    engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_RewardStateChange,
                                       funmsg::Bind(this, &SingleEntry::OnRewardStateChange));
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_VideoStateChange,
                                       funmsg::Bind(this, &SingleEntry::OnVideoStateChange));
}

// May run again at any time with a fresh record, which also rearms the cell after a tap. A null
// record clears data_ and leaves the visuals as they were. The helpers called below read data_
// without checking it, so they must stay behind the null test.
void SingleEntry::Init(std::shared_ptr<EntryData> entry) {
    data_ = std::move(entry);
    if (!data_) return;
    GetGameObject()->SetActive(data_->id < kFirstNewArena || GameData::isOpenNewArena);
    if (HttpNetWork::isLogin) RefreshLadder(true);
    WriteTexts();
    // Needed besides OnEnable, which does not run when the cell was already active.
    if (auto* cell = TemplatePart<engine::Button>(*GetGameObject(), "btnCell")) cell->SetInteractable(true);
    ShowScene();
    InitVideo();
}

// Only the duel's arena 1 has a scene in two styles; the cells of other arenas (and the hunting cells, whose
// first arena has a single scene) keep their picture alone.
void SingleEntry::ShowScene() {
    engine::Image* scene = sceneImg_.Get();
    if (!scene) return;
    // The sprite is picked just for the cell that shows it; for the others the scene object is
    // switched off, which also clears it when a reused cell receives another arena.
    const bool arenaOne = !hunting && data_->id == 1;
    if (arenaOne) scene->SetSprite(UserData::GetInstance().useOldScene ? kOldTex : kNewTex);
    scene->GetGameObject()->SetActive(arenaOne);
}

void SingleEntry::FillCells(const std::vector<engine::Handle<SingleEntry>>& cells, const EntryCondom& list,
                            const std::string& who) {
    if (list.data.size() < cells.size())
        engine::Log::Error(who + ": the arena list has " + std::to_string(list.data.size()) + " entries for " +
                           std::to_string(cells.size()) + " cells; the cells without one are hidden");
    // Record i goes to cell i. With 4 records and 6 cells, cells 0 to 3 are filled and 4 and 5
    // hidden; records beyond the last cell are passed over. A dead handle is skipped without
    // shifting the records after it.
    for (size_t i = 0; i < cells.size(); ++i) {
        SingleEntry* cell = cells[i].Get();
        if (!cell) continue;
        if (i < list.data.size()) {
            cell->Init(list.data[i]);
        } else {
            cell->GetGameObject()->SetActive(false);
        }
    }
}

// Duel arena 1 never cools down, whatever its ad_cd says; a hunting cell does for any id. Requires
// a record.
bool SingleEntry::CoolingDown() const { return data_->ad_cd >= 1 && (hunting || data_->id >= 2); }

void SingleEntry::SetVideoLabel(const std::string& text) {
    if (auto* label = TemplatePart<engine::Text>(*GetGameObject(), "btnVideo/Label")) label->SetText(text);
}

void SingleEntry::SetVideoTerm(const std::string& term) {
    // The label follows the language until the countdown writes it.
    if (auto* label = TemplatePart<engine::Text>(*GetGameObject(), "btnVideo/Label"))
        LocalizedText::Show(*label, term);
}

// Decides the video button's whole state from scratch, so it can be called again after any change.
// The tests run from the strongest reason to the weakest: ads switched off, no login, no offer,
// cooldown, and last whether a video is loaded. Each early return leaves the button as its own
// branch set it.
void SingleEntry::InitVideo() {
    if (!data_) return;
    engine::GameObject& root = *GetGameObject();
    engine::GameObject* panel = btnVideo_.Get();
    engine::GameObject* lock = lockObj_.Get();
    auto* button = TemplatePart<engine::Button>(root, "btnVideo");
    engine::GameObject* able = TemplateChild(root, "btnVideo/able");
    // Keeps the button's input and its "able" child in step, so the look matches what a tap would
    // do.
    auto live = [&](bool on) {
        if (button) button->SetInteractable(on);
        if (able) able->SetActive(on);
    };
    if (!SDKManager::IsAdOpen()) {
        if (panel) panel->SetActive(false);
        return;
    }
    if (!HttpNetWork::isLogin) {
        live(false);
        SetVideoTerm("Videon in loading");
        if (lock) lock->SetActive(false);
        if (panel) panel->SetActive(false);
        return;
    }
    if (lock) lock->SetActive(!data_->is_unlock);
    if (hunting) {
        // A hunting cell needs both an ad_cd other than the no-offer marker and a count above
        // zero; a duel cell instead needs to be unlocked with isVideoOpen set.
        const bool offered = data_->ad_cd != EntryData::kNoVideoOffer && data_->count > 0;
        if (panel) panel->SetActive(offered);
        if (!offered) return;
    } else if (panel) {
        panel->SetActive(data_->is_unlock && data_->isVideoOpen);
    }
    // Tested before availability, so a video that is already loaded does not open the button
    // during the cooldown.
    if (CoolingDown()) {
        live(false);  // the per-frame countdown writes the label
        return;
    }
    const bool ready = SDKManager::IsRewardADAvailable(kVideo);
    live(ready);
    SetVideoTerm(ready ? "FREE JOIN" : "Videon in loading");
    // The animation restarts at its first frame and, with no video ready, speed 0 holds it there.
    if (auto* anim = TemplatePart<engine::Animator>(root, "btnVideo"); anim && anim->HasState(kVideoAnim)) {
        anim->Play(kVideoAnim, 0, 0);
        anim->SetSpeed(ready ? 1.0f : 0.0f);
    }
}

void SingleEntry::Update() {
    if (!data_ || !SDKManager::IsAdOpen()) return;
    // Passing false means a rule that arrives later shows up on the next frame, while a missing
    // one leaves the label alone.
    RefreshLadder(false);
    const float dt = engine::Time::DeltaTime();
    if (hunting && data_->ad_cd >= 1) {
        // In hunting, ad_cd stays fixed and the elapsed time is subtracted from it: 90 with 30
        // elapsed shows 60. Once nothing remains, ad_cd becomes 0, which ends this branch, and
        // InitVideo redraws the button.
        const int64_t remaining =
            data_->ad_cd - static_cast<int64_t>(TimeManager::GetHuntingThroughTime());
        if (remaining >= 1) {
            SetVideoLabel(GameUtil::ConvertToTimeStr(remaining));
        } else {
            data_->ad_cd = 0;
            InitVideo();
        }
    } else if (!hunting && data_->id >= 2 && data_->ad_cd >= 1) {
        SetVideoLabel(GameUtil::ConvertToTimeStr(data_->ad_cd));
        timeCD_ += dt;
        if (timeCD_ >= 1) {
            timeCD_ = 0;
            if (--data_->ad_cd == 0) InitVideo();
        }
    }
    auto* button = TemplatePart<engine::Button>(*GetGameObject(), "btnVideo");
    // Polls just while the button is off for want of a video, not for a cooldown. When InitVideo
    // finds one ready it turns the button on, and that ends the polling.
    const bool polling = button && !button->Interactable() && (data_->id == 1 || data_->ad_cd <= 0);
    if (!polling) return;
    counter_ += dt;
    // Spaces out the availability queries, which would otherwise run every frame.
    if (counter_ < kVideoPollSeconds) return;
    counter_ = 0;
    if (SDKManager::IsRewardADAvailable(kVideo)) InitVideo();
}

// The flag decides what a missing rule does: true hides the label, false keeps its present state.
// An income_add of 20 ends the text with "+20%".
void SingleEntry::RefreshLadder(bool hideWithoutRule) {
    engine::Text* label = ladderBuff_.Get();
    if (!label) return;
    const std::optional<LadderRule>& rule = DataCache::Instance().currentRule;
    if (!rule) {
        if (hideWithoutRule) label->GetGameObject()->SetActive(false);
        return;
    }
    label->GetGameObject()->SetActive(true);
    label->SetText(engine::LocalizationTable::Instance().Translate("Number of cards obtained from all chests:") + "+" +
                   std::to_string(rule->income_add) + "%");
}

// Writes what does not depend on the term table, then hands over to WriteTranslatedTexts, which a
// language change can repeat by itself.
void SingleEntry::WriteTexts() {
    const engine::Culture& culture = ProjectConst::GetCurrentCulture();
    SetPartText(prizeTxt_, engine::NumberFormat::Format("{0:N0}", data_->price, culture));
    // Bounded by both sizes, so surplus cards have no label and surplus labels keep their text.
    for (size_t i = 0; i < rewardTxt_.size() && i < data_->cards.size(); ++i)
        SetPartText(rewardTxt_[i], "x" + std::to_string(data_->cards[i]));
    WriteTranslatedTexts();
    if (data_->is_unlock || data_->unlock_rule.empty()) return;
    const std::vector<int>& progress = data_->unlock_process;
    // Progress is a pair, done and goal: 3 and 10 fill the bar to 0.3 and read "3/10". The cast to
    // float matters, as integer division would give 0 until the goal is reached. A goal of 0 skips
    // the bar but still writes the text.
    if (progress.size() < 2) return;
    if (engine::Image* bar = proImg_.Get(); bar && progress[1] != 0)
        bar->SetFillAmount(static_cast<float>(progress[0]) / static_cast<float>(progress[1]));
    SetPartText(proText_, std::to_string(progress[0]) + "/" + std::to_string(progress[1]));
}

void SingleEntry::WriteTranslatedTexts() {
    const engine::Culture& culture = ProjectConst::GetCurrentCulture();
    const auto& terms = engine::LocalizationTable::Instance();
    // A language change can arrive before Init; the fee caption then stands without an amount.
    if (!data_) {
        SetPartText(feeTxt_, terms.Translate("ENTRY FEE:"));
        return;
    }
    SetPartText(feeTxt_,
                terms.Translate("ENTRY FEE:") + engine::NumberFormat::Format("{0:N0}", data_->fee, culture));
    SetPartText(nameTxt_, terms.Translate(data_->name));
    if (data_->is_unlock || data_->unlock_rule.empty()) return;
    std::vector<engine::FormatArg> args;
    // Element 0 of unlock_rule is the term and the rest are its arguments, so a term translated as
    // "Win {0} games" with "5" reads "Win 5 games". If formatting fails, the translated pattern is
    // shown as it is.
    for (size_t i = 1; i < data_->unlock_rule.size(); ++i) args.emplace_back(data_->unlock_rule[i]);
    const std::string rule = terms.Translate(data_->unlock_rule[0]);
    SetPartText(lockText_, engine::NumberFormat::TryFormat(rule, args, culture).value_or(rule));
}

// The ladder label holds translated text too, so it is rebuilt as well, under the same login
// condition as in Init.
void SingleEntry::OnLocalized() {
    WriteTranslatedTexts();
    if (data_ && HttpNetWork::isLogin) RefreshLadder(true);
}

// The chooser runs this right after Init has shown the arena unlocked (overlay hidden): the overlay comes
// back for the animation's length.
void SingleEntry::PlayLockSpineAni() {
    engine::GameObject& root = *GetGameObject();
    if (engine::GameObject* lock = lockObj_.Get()) lock->SetActive(true);
    if (engine::GameObject* still = TemplateChild(root, "lockObj/lockImg")) still->SetActive(false);
    engine::SkeletalAnimation2D* spine = lockSpine_.Get();
    if (spine) {
        spine->GetGameObject()->SetActive(true);
        spine->SetTimeScale(1);
    }
    // The spine is the cell's own child, so its completion never outlives the cell.
    auto entry = spine ? spine->SetAnimation(0, kLockAnim, false) : nullptr;
    // Without a spine or a track no completion would ever arrive, so the overlay is taken down at
    // once instead of staying over the cell.
    if (entry) {
        entry->onComplete = [this](engine::SkeletalAnimation2D::TrackEntry&) { EndUnlock(); };
    } else {
        EndUnlock();
    }
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{kUnlockSound, false});
    if (hunting) return;
    engine::Settings& settings = engine::Settings::Instance();
    // The stored key makes the funnel event fire for the first duel unlock alone, across restarts
    // too; hunting cells have returned before this.
    if (settings.HasKey(kUnlockPlayedKey)) return;
    settings.SetInt(kUnlockPlayedKey, 1);
    Statistics::NewFastGuideEvent(kUnlockFunnelStep);
}

void SingleEntry::EndUnlock() {
    if (engine::GameObject* lock = lockObj_.Get()) lock->SetActive(false);
    // Hunting cells are left out because their panel depends on the offer that InitVideo has
    // already judged.
    if (engine::GameObject* panel = btnVideo_.Get(); panel && !hunting) panel->SetActive(true);
}

void SingleEntry::OnClickLockBtn() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{kLockSound, false});
}

// One tap opens at most one window: the cell and its video button stay off until the next Init.
void SingleEntry::Disarm() {
    engine::GameObject& root = *GetGameObject();
    for (const char* path : {"btnCell", "btnVideo"})
        if (auto* button = TemplatePart<engine::Button>(root, path)) button->SetInteractable(false);
}

void SingleEntry::OnClickCell() {
    if (clickedVideo) return;
    // A cell without a record asks for a login when there is none; with a login the tap does
    // nothing.
    if (!data_) {
        if (!HttpNetWork::isLogin) Tips::NeedLogin();
        return;
    }
    // Input goes off before the message is sent, so whatever the listeners do, a second tap cannot
    // slip in. SelectEntryWindow reads the payload as an int and ignores anything else, so the
    // id's type has to match.
    Disarm();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ClickEntryCell, data_->id);
}

void SingleEntry::OnClickVideo() {
    if (clickedVideo) return;
    if (!data_) {
        if (!HttpNetWork::isLogin) Tips::NeedLogin();
        return;
    }
    // Set before the video is requested; being static, it stops taps on the other cells as well as
    // this one.
    clickedVideo = true;
    const std::string tag = (hunting ? kHuntingVideoTag : kArenaVideoTag) + std::to_string(data_->id);
    // The tag, a prefix plus the arena id, is stored ahead of ShowRewardVideo so that it is in
    // place by the time the video runs. Both reports below send the same tag.
    SDKManager::videoPos = tag;
    SDKManager::ShowRewardVideo(kVideo);
    if (!hunting) Statistics::GA_DesignEvent(tag);
    if (HttpNetWork* net = HttpNetWork::GetInstance()) net->SendAdsUpload("VideoButtonClick", tag);
}

void SingleEntry::OnClickWIFI() {
    if (clickedVideo || !data_) return;
    Disarm();
    // The choice is passed on through these two statics, so they must be written before the search
    // window is shown.
    Lobby::lastIndex = data_->id;
    OneVsOneGameConfig::curEntry = data_;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::Top);
    ui->Show(UIWindowName::HomeSearch);
}

void SingleEntry::OnClickBtnReward() {
    if (!HttpNetWork::isLogin) return;
    // The flag changes before the broadcast because the listeners read it rather than a payload.
    // This cell turns through the same message as the others.
    showReward = true;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RewardStateChange);
}

void SingleEntry::OnClickBtnBack() {
    showReward = false;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RewardStateChange);
}

// Both faces show without input while they cross-fade; the target face takes input once the fade is over. A
// hidden cell (its list not shown) runs no fade or timer, so it takes the end state at once.
void SingleEntry::OnRewardStateChange(const funmsg::Payload&) {
    if (!data_) return;
    engine::CanvasGroup* target = (showReward ? reward_ : picture_).Get();
    engine::CanvasGroup* other = (showReward ? picture_ : reward_).Get();
    if (!GetGameObject()->ActiveInHierarchy()) {
        if (target) target->SetAlpha(1);
        if (other) other->SetAlpha(0);
        EndTurn();
        return;
    }
    // Each tween handle belongs to a face, not to a direction. Turning back midway therefore finds
    // and stops the fade still running on that same face.
    StartFade(showReward ? rewardFade_ : pictureFade_, target, 0, 1);
    StartFade(showReward ? pictureFade_ : rewardFade_, other, 1, 0);
    // Drops the timer of an earlier turn, which would otherwise end this one too soon.
    // kTurnSeconds must not be shorter than kFadeSeconds, or EndTurn would switch the outgoing
    // face off in mid-fade.
    CancelInvoke(kTurnInvoke);
    Invoke(kTurnInvoke, kTurnSeconds, [this] { EndTurn(); });
}

// Reads showReward afresh and settles on the face it names now. Alpha is left alone, so the caller
// must have set it or let the fades finish. The other face is deactivated, since at zero alpha its
// object would still be active.
void SingleEntry::EndTurn() {
    engine::CanvasGroup* target = (showReward ? reward_ : picture_).Get();
    engine::CanvasGroup* other = (showReward ? picture_ : reward_).Get();
    if (target) {
        target->GetGameObject()->SetActive(true);
        target->SetInteractable(true);
    }
    if (other) other->GetGameObject()->SetActive(false);
}

}  // namespace game
