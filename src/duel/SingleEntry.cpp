/*
 * Runs one entry cell: Init shows the fee, the lock and the video button from a shared record, and
 * taps either announce the entry's id or start a rewarded video. Two static flags are shared by
 * all cells: `clickedVideo` blocks taps everywhere, and `showReward` selects the view that each
 * filled cell fades to when the reward message arrives. Awake must run before Init, because it
 * resolves the parts that Init writes to.
 */
#include "src/duel/SingleEntry.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/platform/SDKManager.h"
#include "src/shell/GameSingletons.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/TemplatePart.h"

namespace game {

bool SingleEntry::clickedVideo = false;
bool SingleEntry::showReward = false;

namespace {

// The variable exists only for its initializer, which hooks the reset in during static
// initialization; the comma expression discards the call's result and yields true. Statics outlive
// any cell, so without this a pending video would keep blocking taps after a reset.
[[maybe_unused]] const bool registered = (GameSingletons::OnReset([] {
                                              SingleEntry::clickedVideo = false;
                                              SingleEntry::showReward = false;
                                          }),
                                          true);

void Crossfade(engine::TweenHandle& fade, const engine::Handle<engine::CanvasGroup>& group, float alpha) {
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    // A fade still running is stopped first, otherwise two tweens would drive the same group's
    // alpha.
    if (fade.IsActive()) fade.Kill(false);
    fade = engine::UiTweens::Fade(*g, alpha, SingleEntry::kFadeSeconds);
}

}  // namespace

void SingleEntry::Awake() {
    engine::GameObject& root = *GetGameObject();
    lockObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "lockObj"));
    btnVideo_ = engine::Handle<engine::GameObject>(TemplateChild(root, "btnVideo"));
    feeTxt_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "btnCell/feeTxt"));
    picture_ = engine::Handle<engine::CanvasGroup>(TemplatePart<engine::CanvasGroup>(root, "picture"));
    reward_ = engine::Handle<engine::CanvasGroup>(TemplatePart<engine::CanvasGroup>(root, "reward"));
    if (auto* cell = TemplatePart<engine::Button>(root, "btnCell"))
        cell->OnClick().AddListener([this] { OnClickCell(); });
    if (auto* video = TemplatePart<engine::Button>(root, "btnVideo"))
        video->OnClick().AddListener([this] { OnClickVideo(); });
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_RewardStateChange,
                                         funmsg::Bind(this, &SingleEntry::OnRewardStateChange));
}

// The binding registered in Awake points at this cell, so it has to be removed before the cell
// goes. It names the same object and method as the registration.
void SingleEntry::OnDestroy() {
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_RewardStateChange,
                                       funmsg::Bind(this, &SingleEntry::OnRewardStateChange));
}

void SingleEntry::Init(std::shared_ptr<EntryData> entry) {
    data_ = std::move(entry);
    // A null record leaves the visuals as they were, and the cell then ignores taps and reward
    // changes.
    if (!data_) return;
    if (engine::Text* fee = feeTxt_.Get()) fee->SetText(std::to_string(data_->fee));
    if (engine::GameObject* lock = lockObj_.Get()) lock->SetActive(!data_->is_unlock);
    // The free join by video is on offer for an open arena whose cool-down has run out.
    if (engine::GameObject* video = btnVideo_.Get())
        video->SetActive(data_->is_unlock && data_->ad_cd != EntryData::kNoVideoOffer && data_->ad_cd <= 0);
}

void SingleEntry::PlayLockSpineAni() {
    if (engine::GameObject* lock = lockObj_.Get()) lock->SetActive(false);
}

void SingleEntry::OnClickCell() {
    if (clickedVideo || !data_) return;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ClickEntryCell, data_->id);
}

void SingleEntry::OnClickVideo() {
    if (clickedVideo || !data_) return;
    // Set before the video is requested, so a second tap on any cell finds the flag up.
    clickedVideo = true;
    // For id 3 the tag is "video_arena3", or "hunting_video_3" in a hunting cell. It is stored
    // before the call so that it is in place when the video starts.
    SDKManager::videoPos = (hunting ? kHuntingVideoTag : kArenaVideoTag) + std::to_string(data_->id);
    SDKManager::ShowRewardVideo(kVideo);
}

// The message carries no state that is used here; `showReward` is read instead, so a sender has to
// set it before sending.
void SingleEntry::OnRewardStateChange(const funmsg::Payload&) {
    if (!data_) return;
    Crossfade(pictureFade_, picture_, showReward ? 0 : 1);
    Crossfade(rewardFade_, reward_, showReward ? 1 : 0);
}

}  // namespace game
