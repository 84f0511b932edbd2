/*
 * Runs one box slot as a small state machine: Init derives the state from the record and its time
 * left, then sets panels, pictures, pulse and touch to match. Fresh brings in a record, Update
 * refreshes price and time and calls Init when the countdown ends, and a tap either opens a ready
 * box or shows the slot information window. The record lives twice, in `data` and in the DataCache
 * entry of the same position, so a method that changes one must change the other and then call
 * Init. Awake must run before the rest, since it finds the parts.
 */
#include "src/rewards/boxes/SingleSlot.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/notify/PushCondition.h"
#include "src/rewards/boxes/BoxCountdown.h"
#include "src/rewards/boxes/BoxReply.h"
#include "src/rewards/boxes/SlotsInfoWindow.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void SingleSlot::Awake() {
    engine::GameObject& root = *GetGameObject();
    button_ = root.GetComponent<engine::Button>();
    group_ = root.GetComponent<engine::CanvasGroup>();
    pulse_ = root.GetComponent<engine::Animator>();
    // A missing component is logged but does not stop the slot; later code tests each handle
    // before using it.
    if (!button_ || !group_ || !pulse_)
        engine::Log::Error("UI: " + root.Name() + " lacks its Button, CanvasGroup or Animator; check its template");
    bg_ = TemplatePartHandle<engine::Image>(root, "bg");
    card_ = TemplatePartHandle<engine::Image>(root, "card");
    light_ = TemplateChild(root, "light");
    emptyPanel_ = TemplateChild(root, "emptyPanel");
    lockedPanel_ = TemplateChild(root, "lockedPanel");
    cooldownPanel_ = TemplateChild(root, "cooldownPanel");
    unlockPanel_ = TemplateChild(root, "unlockPanel");
    timeTxt_ = TemplatePartHandle<engine::Text>(root, "cooldownPanel/timeTxt");
    price_ = TemplatePartHandle<engine::Text>(root, "cooldownPanel/quickBuy/price");
    if (engine::Button* button = button_.Get()) button->OnClick().AddListener([this] { OnClickSelf(); });
    BindPartButton(root, "cooldownPanel/quickBuy", [this] { OnclickQuickBuy(); });
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_BoxArrive, funmsg::Bind(this, &SingleSlot::OnBoxArrive));
}

void SingleSlot::OnDestroy() {
    // Built from the same object and method as in Awake, so it names the registration made there.
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_BoxArrive, funmsg::Bind(this, &SingleSlot::OnBoxArrive));
}

std::string SingleSlot::CardSprite(int quality, bool asymmetric) {
    const int first = asymmetric ? kFirstAsymmetric : 1;
    const int count = asymmetric ? kSpritesAsy : kSprites;
    // Each picture list starts at its own first quality: normal quality 3 gives index 2 and
    // "chest/slot_box_3", asymmetric quality 11 gives index 0 and "chest/slot_asy_1". Asymmetric
    // quality 3 gives -8, which is out of range and falls back to the first picture.
    int index = quality - first;
    if (index < 0 || index >= count) {
        engine::Log::Warning("SingleSlot: no box picture for quality " + std::to_string(quality) +
                             "; the first one is shown");
        index = 0;
    }
    return std::string(asymmetric ? "chest/slot_asy_" : "chest/slot_box_") + std::to_string(index + 1);
}

float SingleSlot::Left() const { return data ? BoxCountdown::SlotLeft(*data) : 0; }

PvpBoxData* SingleSlot::Cached() const {
    // The result points into the cached vector, so use it at once and look it up again after any
    // change to the list. It is null while no list is loaded or no entry has this position.
    std::optional<std::vector<PvpBoxData>>& boxes = DataCache::Instance().PVPBoxs;
    if (!boxes) return nullptr;
    auto it = std::find_if(boxes->begin(), boxes->end(), [this](const PvpBoxData& b) { return b.position == position; });
    return it == boxes->end() ? nullptr : &*it;
}

void SingleSlot::Fresh(std::optional<PvpBoxData> record) {
    // Must come before the move below, which empties `record`. A slot without a box passes an
    // empty key.
    GameData::GetInstance().KeepBoxCodeFor(position, record ? record->Key() : std::string());
    data = std::move(record);
    // For a new box the old `state` stays along with the old look, so a slot that was empty still
    // ignores taps until OnBoxArrive calls Init.
    if (!data || !data->isNew) Init();
}

void SingleSlot::SetPulse(bool playing) {
    engine::Animator* anim = pulse_.Get();
    if (!anim || !anim->HasState(kPulse)) return;
    // Held at its first frame, or running.
    anim->Play(kPulse, 0, 0);
    anim->SetSpeed(playing ? 1.0f : 0.0f);
}

void SingleSlot::Init() {
    const char* background = kEmptySp;
    // The order of the tests matters: no record is Empty, an unlock not yet started is Lock, time
    // left is CountDown, and what remains is Ready.
    if (!data) {
        state = SlotsState::Empty;
    } else if (!data->Unlocking()) {
        state = SlotsState::Lock;
        background = kLockedSp;
    } else if (BoxCountdown::Left(*data) > 0) {
        state = SlotsState::CountDown;
        background = kCooldownSp;
    } else {
        state = SlotsState::Ready;
        background = kUnlockSp;
        // The finished time is written to both copies, so a later read of the cache agrees with
        // the Ready state shown here.
        data->coolDown = 0;
        if (PvpBoxData* cached = Cached()) cached->coolDown = 0;
    }
    SetShown(emptyPanel_, state == SlotsState::Empty);
    SetShown(lockedPanel_, state == SlotsState::Lock);
    SetShown(cooldownPanel_, state == SlotsState::CountDown);
    SetShown(unlockPanel_, state == SlotsState::Ready);
    SetShown(light_, state == SlotsState::CountDown);
    if (engine::Image* image = bg_.Get()) image->SetSprite(background);
    if (engine::Image* image = card_.Get()) {
        image->GetGameObject()->SetActive(data.has_value());
        if (data) image->SetSprite(CardSprite(data->quality, UserData::GetInstance().asymmetric));
    }
    SetPulse(state == SlotsState::Ready);
    if (engine::Button* button = button_.Get()) button->SetInteractable(state != SlotsState::Empty);
    if (engine::CanvasGroup* group = group_.Get()) group->SetAlpha(state == SlotsState::Empty ? kEmptyAlpha : 1.0f);
    // The price means something only during the countdown, where Update sets it again.
    if (state != SlotsState::CountDown) cash = 0;
}

void SingleSlot::Update() {
    if (state != SlotsState::CountDown || !data) return;
    const float left = BoxCountdown::Left(*data);
    // Init finds no time left and moves the slot to Ready, which ends this tick through the state
    // test above.
    if (left <= 0) {
        cash = 0;
        Init();
        return;
    }
    cash = BoxCountdown::Price(left);
    if (engine::Text* text = price_.Get()) text->SetText(std::to_string(cash));
    if (engine::Text* text = timeTxt_.Get()) text->SetText(BoxCountdown::TimeText(left));
}

void SingleSlot::OnBoxArrive(const funmsg::Payload&) {
    // The message does not say which slot is meant, so a slot reacts only if it holds a box still
    // marked as new.
    if (!data || !data->isNew) return;
    data->isNew = false;
    // Cleared in the cache too, or a record taken from there later would be held back as new
    // again.
    if (PvpBoxData* cached = Cached()) cached->isNew = false;
    // Landed: the home screen's chain must not fly this box in again.
    std::vector<RewardBox>& waiting = DataCache::Instance().newBoxes;
    std::erase_if(waiting, [this](const RewardBox& b) { return b.box_position == position; });
    Init();
}

void SingleSlot::OnClickSelf() {
    switch (state) {
        case SlotsState::Empty:
            return;
        case SlotsState::Ready:
            OpenCard();
            return;
        case SlotsState::Lock:
        case SlotsState::CountDown:
            if (UIManager* ui = UIManager::Instance()) {
                // The window needs `slot` before its OnEnter, because its Init closes it when
                // there is no slot box.
                ui->Show(UIWindowName::SlotsInfo, true, [self = engine::Handle<SingleSlot>(this)](BaseWindow* window) {
                    if (auto* info = dynamic_cast<SlotsInfoWindow*>(window)) info->slot = self;
                });
            }
            return;
    }
}

void SingleSlot::OnclickQuickBuy() {
    // Enough cash does not buy here: the tap leads to the slot information window, where the
    // purchase is made. Too little leads to the shop page.
    if (UserData::GetInstance().GetCash() >= cash) {
        OnClickSelf();
        return;
    }
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
}

void SingleSlot::OpenCard() {
    if (!data) return;
    ShowWaiting();
    HttpNetWork::GetInstance()->OpenMatchBox(position, NetCallback::Bind(this, &SingleSlot::OnOpened));
}

void SingleSlot::OnOpened(const NetResponse& response) {
    CloseWaiting();
    const std::optional<OpenBoxData> opened = BoxReply::Opened(response);
    if (!opened || !data) {
        // A retry goes back through OpenCard, which does nothing if the slot has lost its box
        // meanwhile.
        BoxReply::OfferRetry(response, [self = engine::Handle<SingleSlot>(this)] {
            if (self) self->OpenCard();
        });
        return;
    }
    // Copied now because Empty() resets `data`, while the report and the look of the reveal still
    // need the quality.
    const int quality = data->quality;
    Statistics::GA_DesignEvent("open_chest_" + std::to_string(quality));
    Empty();
    BoxReply::CountBoxCash(opened->reward.cash);
    OpenBoxGrant::Apply(opened->reward);
    BoxReply::ForgetNotification(PushCondition::kPvpBoxKey);
    OpenBoxGrant::Reveal(GetLevelByQuality(quality), opened->reward);
}

void SingleSlot::Empty() {
    // Clears the kept code, the cache entry and the record together; a cache entry left behind
    // could bring the opened box back on a later refresh.
    GameData::GetInstance().DropBoxCode(position);
    std::optional<std::vector<PvpBoxData>>& boxes = DataCache::Instance().PVPBoxs;
    if (boxes) std::erase_if(*boxes, [this](const PvpBoxData& b) { return b.position == position; });
    data.reset();
    Init();
}

void SingleSlot::Unlocked() {
    if (!data) return;
    data->start_at = "now";
    // Stamp comes after the start is set and before the copy to the cache, so both records carry
    // the same stamped start.
    BoxCountdown::Stamp(*data);
    if (PvpBoxData* cached = Cached()) *cached = *data;
    Init();
}

void SingleSlot::CutTo(int coolDown) {
    if (!data) return;
    // The value replaces the old time and is not subtracted from it: CutTo(3600) on a box of 7200
    // leaves 3600.
    data->coolDown = coolDown;
    BoxCountdown::Stamp(*data);
    if (PvpBoxData* cached = Cached()) *cached = *data;
    Init();
}

// Grants nothing itself: the window that calls it applies the reward, so doing it here too would
// pay twice.
void SingleSlot::OpenedAtOnce() { Empty(); }

}  // namespace game
