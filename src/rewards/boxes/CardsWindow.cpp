/*
 * Draws the box page from the records in DataCache and opens the free and master boxes through the
 * server. AskBoxList sends a message and the answer comes back to OnBoxInfo, which calls Init to
 * redraw everything or asks again later. Init sets inited, and from then on Update runs both
 * refill timers through Tick. A tap checks the cached record, raises the waiting overlay and sends
 * the request; the reply handler lowers the overlay, changes the record, applies the reward,
 * redraws and then reveals the reward. Retries go back through the tap methods, so their checks
 * run again.
 */
#include "src/rewards/boxes/CardsWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/notify/PushCondition.h"
#include "src/rewards/boxes/BoxCountdown.h"
#include "src/rewards/boxes/BoxReply.h"
#include "src/rewards/boxes/SingleSlot.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr const char* kTapToOpen = "TAP TO OPEN";

void Effect(const char* clip) { Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{clip, false}); }

void SetWhite(const engine::Handle<engine::Image>& image, bool white) {
    if (engine::Image* i = image.Get()) i->SetGrey(!white);
}

// Running, or held at its first frame.
void Spring(const engine::Handle<engine::Animator>& animator, bool playing) {
    engine::Animator* anim = animator.Get();
    if (!anim || !anim->HasState(CardsWindow::kSpring)) return;
    anim->Play(CardsWindow::kSpring, 0, 0);
    // Speed 0 right after Play holds the clip at its first frame. The speed is set in both cases
    // because an earlier call may have left it at 0.
    anim->SetSpeed(playing ? 1.0f : 0.0f);
}

// Both conditions are needed: a refilled box with 9 wins stays closed, and so does one with 10
// wins while count is 0.
bool MasterReady(const FreeBoxData& master) { return master.count > 0 && master.progress >= CardsWindow::kMasterWins; }

}  // namespace

void CardsWindow::Awake() {
    engine::GameObject& root = *GetGameObject();
    canvas_ = root.GetComponent<engine::CanvasGroup>();
    if (!canvas_) engine::Log::Error("UI: " + root.Name() + " lacks its CanvasGroup; check its template");
    // Not drawn yet: touches pass through.
    if (engine::CanvasGroup* group = canvas_.Get()) group->SetBlocksRaycasts(false);
    freeBg_ = TemplatePart<engine::Image>(root, "freeBg");
    masterBg_ = TemplatePart<engine::Image>(root, "masterBg");
    freePack1_ = TemplatePart<engine::Image>(root, "freeBg/freePack1");
    freePack2_ = TemplatePart<engine::Image>(root, "freeBg/freePack2");
    masterPack1_ = TemplatePart<engine::Image>(root, "masterBg/masterPack1");
    masterPack2_ = TemplatePart<engine::Image>(root, "masterBg/masterPack2");
    freeTimeTxt_ = TemplatePart<engine::Text>(root, "freeBg/freeTimeTxt");
    masterTimeTxt_ = TemplatePart<engine::Text>(root, "masterBg/masterTimeTxt");
    masterProgressObj_ = TemplateChild(root, "masterBg/masterProgressObj");
    masterProgress_ = TemplatePart<engine::Image>(root, "masterBg/masterProgressObj/masterProgress");
    masterProgressTxt_ = TemplatePart<engine::Text>(root, "masterBg/masterProgressObj/masterProgressTxt");
    freeAnim_ = TemplatePart<engine::Animator>(root, "freeBg");
    masterAnim_ = TemplatePart<engine::Animator>(root, "masterBg");
    BindPartButton(root, "freeBg", [this] { OnTapFreeBox(); });
    BindPartButton(root, "masterBg", [this] { OnTapMasterBox(); });
    for (int i = 0; i < kSlots; ++i) {
        const std::string path = "slots/slot" + std::to_string(i + 1);
        SingleSlot* slot = TemplatePart<SingleSlot>(root, path);
        // Positions count from 1, as in the box records, while slots_ counts from 0; Slot makes
        // the same shift.
        if (slot) slot->position = i + 1;
        slots_[i] = slot;
    }
    // The id is kept because OnDestroy needs it to take the listener off; the callback captures
    // this and must not outlive the page.
    languageListener_ =
        engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { OnLanguageChange(); });
    Bus().Register(MessageDefine::Msg_RequestBoxInfoComplete, funmsg::Bind(this, &CardsWindow::OnBoxInfo));
}

void CardsWindow::OnDestroy() {
    engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    Bus().Remove(MessageDefine::Msg_RequestBoxInfoComplete, funmsg::Bind(this, &CardsWindow::OnBoxInfo));
}

void CardsWindow::Start() {
    // Lets OnEnable tell the first showing from later ones, so the list is not asked for twice at
    // the beginning.
    started_ = true;
    const bool loggedIn = HttpNetWork::isLogin;
    if (loggedIn) AskBoxList();
    SetWhite(freeBg_, loggedIn);
    SetWhite(masterBg_, loggedIn);
    if (!loggedIn) {
        // Without a login no list is requested, so the packs are hidden instead of showing boxes
        // that have no record behind them.
        for (const auto* pack : {&freePack1_, &freePack2_, &masterPack1_, &masterPack2_}) SetShown(pack->Get(), false);
    }
}

// Start covers the first showing; every later one redraws, or asks again for a list that never came (the
// 2 s retry stops while the page is hidden).
void CardsWindow::OnEnable() {
    if (!started_) return;
    if (inited) {
        Init();
    } else if (HttpNetWork::isLogin) {
        AskBoxList();
    }
}

void CardsWindow::AskBoxList() { Bus().RunListener(MessageDefine::Msg_RequestBoxInfo); }

void CardsWindow::OnBoxInfo(const funmsg::Payload& payload) {
    const bool* stored = PayloadAs<bool>(payload);
    if (stored && *stored) {
        Init();
        return;
    }
    // Reached when the payload is false or holds no bool. The login is tested here and again when
    // the timer fires, as it may end during the wait.
    if (!HttpNetWork::isLogin) return;
    Invoke("AskBoxList", kListRetrySeconds, [this] {
        if (HttpNetWork::isLogin) AskBoxList();
    });
}

// The pointer leads into the cache's own vector, so changes through it are seen by other readers.
// Don't keep it across a new box list, which may replace the elements. If two records share a
// position, the first is returned.
PvpBoxData* CardsWindow::GetDataPosition(int position) {
    std::optional<std::vector<PvpBoxData>>& boxes = DataCache::Instance().PVPBoxs;
    if (!boxes) return nullptr;
    auto it = std::find_if(boxes->begin(), boxes->end(), [position](const PvpBoxData& b) { return b.position == position; });
    return it == boxes->end() ? nullptr : &*it;
}

bool CardsWindow::IsAnyCardCounting(int position) {
    const std::optional<std::vector<PvpBoxData>>& boxes = DataCache::Instance().PVPBoxs;
    if (!boxes) return false;
    return std::any_of(boxes->begin(), boxes->end(), [position](const PvpBoxData& b) {
        // The asking position is skipped so that a slot's own countdown does not count as another
        // one.
        return b.position != position && b.Unlocking() && b.coolDown > 0;
    });
}

SingleSlot* CardsWindow::Slot(int position) const {
    return position >= 1 && position <= kSlots ? slots_[position - 1].Get() : nullptr;
}

void CardsWindow::Init() {
    if (engine::CanvasGroup* group = canvas_.Get()) group->SetBlocksRaycasts(true);
    DataCache& cache = DataCache::Instance();
    if (const std::optional<FreeBoxData>& free = cache.freeBoxData) {
        const bool ready = free->count > 0;
        Spring(freeAnim_, ready);
        SetWhite(freePack1_, ready);
        SetWhite(freePack2_, free->count >= 2);
        // Only the ready text is written here. While count is 0, Tick writes the remaining time
        // into the same text on each frame.
        if (ready) SetPartText(freeTimeTxt_, Term(kTapToOpen));
    }
    if (const std::optional<FreeBoxData>& master = cache.masterBoxData) {
        const bool any = master->count > 0;
        SetWhite(masterPack1_, any);
        SetWhite(masterPack2_, master->count > 1);
        const bool ready = MasterReady(*master);
        // The master box has three looks: count 0 shows the refill timer, a box with too few wins
        // shows the progress bar, and a ready box shows the tap text. The bar and the time text
        // are never shown together.
        const bool collecting = any && !ready;
        Spring(masterAnim_, ready);
        if (engine::GameObject* progress = masterProgressObj_.Get()) progress->SetActive(collecting);
        SetShown(masterTimeTxt_.Get(), !collecting);
        if (ready) SetPartText(masterTimeTxt_, Term(kTapToOpen));
        if (collecting) {
            // With 4 wins the bar fills to 0.4 and the text reads 4/10. The division is done in
            // float; whole numbers would give 0 until the tenth win.
            if (engine::Image* bar = masterProgress_.Get())
                bar->SetFillAmount(static_cast<float>(master->progress) / kMasterWins);
            SetPartText(masterProgressTxt_,
                        std::to_string(master->progress) + "/" + std::to_string(kMasterWins));
        }
    }
    for (int position = 1; position <= kSlots; ++position) {
        SingleSlot* slot = Slot(position);
        if (!slot) continue;
        PvpBoxData* entry = GetDataPosition(position);
        // Marked on the cached record before the copy for the slot is made, so that both carry the
        // flag. A position without a record passes nullopt.
        if (entry) entry->isNew = cache.IsInNewBox(position);
        slot->Fresh(entry ? std::optional<PvpBoxData>(*entry) : std::nullopt);
    }
    inited = true;
}

void CardsWindow::Tick(FreeBoxData& box, const engine::Handle<engine::Text>& text) {
    if (box.count != 0) return;
    // Rounding up keeps the last part of a second on display: 0.2 seconds left shows as 1, and the
    // box refills only once nothing is left.
    const double t = std::ceil(static_cast<double>(BoxCountdown::Left(box)));
    if (t <= 0) {
        // Must precede Init, which draws from count. It also ends the countdown, since later
        // frames return at the first test. A refilled master box still needs its wins before it
        // can be opened.
        box.count = 1;  // the record is the cache's own
        Init();
        return;
    }
    SetPartText(text, Term("NEXT") + ": " + GameUtil::ConvertToTimeStr(static_cast<int64_t>(t)));
}

void CardsWindow::Update() {
    if (!inited) return;
    DataCache& cache = DataCache::Instance();
    if (cache.freeBoxData) Tick(*cache.freeBoxData, freeTimeTxt_);
    if (cache.masterBoxData) Tick(*cache.masterBoxData, masterTimeTxt_);
}

void CardsWindow::OnLanguageChange() {
    DataCache& cache = DataCache::Instance();
    // Running timers need no work here, because Tick looks up its term again on each frame; the
    // tap texts are written only on a redraw.
    if (!cache.freeBoxData || !cache.masterBoxData) return;
    if (cache.freeBoxData->count > 0) SetPartText(freeTimeTxt_, Term(kTapToOpen));
    if (MasterReady(*cache.masterBoxData)) SetPartText(masterTimeTxt_, Term(kTapToOpen));
}

// ---- The free box.

void CardsWindow::OnTapFreeBox() {
    if (!HttpNetWork::isLogin) return;
    const std::optional<FreeBoxData>& free = DataCache::Instance().freeBoxData;
    // Nothing is sent while no box is there; the tap only plays a different sound.
    if (!free || free->count <= 0) {
        Effect("free_card_cd");
        return;
    }
    Effect("free_card_get");
    ShowWaiting();
    // The first argument picks the box: 0 is the free one, 1 the master one.
    HttpNetWork::GetInstance()->OpenFreeMasterBox(0, NetCallback::Bind(this, &CardsWindow::OnFreeOpened));
}

void CardsWindow::OnFreeOpened(const NetResponse& response) {
    // Lowered before the reply is judged, so the overlay is gone on each path, including the one
    // that opens the retry dialog.
    CloseWaiting();
    const std::optional<OpenBoxData> opened = BoxReply::Opened(response);
    std::optional<FreeBoxData>& free = DataCache::Instance().freeBoxData;
    if (!opened || !free) {
        // The handle goes empty if the page is destroyed while the dialog is open, and Retry then
        // does nothing.
        BoxReply::OfferRetry(response, [self = engine::Handle<CardsWindow>(this)] {
            if (self) self->OnTapFreeBox();
        });
        return;
    }
    free->count -= 1;
    free->reset_time = opened->reset_time;
    // Belongs with the new reset_time: the countdown is measured from this stamp, and an old one
    // would make the next box come too early.
    BoxCountdown::Stamp(*free);
    BoxReply::CountBoxCash(opened->reward.cash);
    OpenBoxGrant::Apply(opened->reward);
    Init();
    BoxReply::ForgetNotification(PushCondition::kFreeBoxKey);
    OpenBoxGrant::Reveal(BoxLevel::White, opened->reward);
}

// ---- The master box.

void CardsWindow::OnTapMasterBox() {
    if (!HttpNetWork::isLogin) return;
    const std::optional<FreeBoxData>& master = DataCache::Instance().masterBoxData;
    if (!master || !MasterReady(*master)) {
        Effect("free_card_cd");
        return;
    }
    Effect("free_card_get");
    ShowWaiting();
    SendMaster();
}

void CardsWindow::SendMaster() {
    // Taken before the request goes out, so that the check after a failed reply can tell whether
    // the balances moved in between.
    masterSpend_ = LostSpend::Before();
    HttpNetWork::GetInstance()->OpenFreeMasterBox(1, NetCallback::Bind(this, &CardsWindow::OnMasterOpened));
}

void CardsWindow::OnMasterOpened(const NetResponse& response) {
    const std::optional<OpenBoxData> opened = BoxReply::Opened(response);
    CloseWaiting();
    engine::Handle<CardsWindow> self(this);
    if (response.IsError) {
        // Never opened again blind: a lost opening may have granted the box. One that did moved the
        // balances; the box list is then fetched again.
        masterSpend_.Check(
            self, response.Error, [] { Bus().RunListener(MessageDefine::Msg_RequestBoxInfo); },
            [self] {
                if (self) self->OnTapMasterBox();
            });
        return;
    }
    // This path handles replies without IsError, such as a refusal. Retry passes through
    // OnTapMasterBox, which tests readiness and takes the balances again.
    std::optional<FreeBoxData>& master = DataCache::Instance().masterBoxData;
    if (!opened || !master) {
        BoxReply::OfferRetry(response, [self = engine::Handle<CardsWindow>(this)] {
            if (self) self->OnTapMasterBox();
        });
        return;
    }
    master->count -= 1;
    // Wins are collected anew for each box: going from 2 boxes to 1 redraws the page at 0/10,
    // while going from 1 to 0 shows the timer.
    master->progress = 0;
    master->reset_time = opened->reset_time;
    BoxCountdown::Stamp(*master);
    BoxReply::CountBoxCash(opened->reward.cash);
    OpenBoxGrant::Apply(opened->reward);
    Init();
    OpenBoxGrant::Reveal(BoxLevel::Master, opened->reward);
}

}  // namespace game
