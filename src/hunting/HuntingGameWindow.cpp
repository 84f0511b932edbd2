/*
 * Runs the HUD of a hunting match: it shows both hunters, counts the match clock down, changes the
 * wind by round and books the scores that arrive over the bus. Entering fills the panels and plays
 * the first wind animation; its end sets `startGame`, and from then on `Update` steps the clock
 * until time is up and the upload starts. Scores, round and wind live in `HuntingGameConfig`, the
 * time left in the match reply held there, so the window itself keeps little more than widgets,
 * flags and running tweens.
 */
#include "src/hunting/HuntingGameWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/data/player/HeadPicture.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/duel/battle/LeaveDialog.h"
#include "src/duel/battle/ProfileEquipPanel.h"
#include "src/duel/battle/WarningWindow.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

using H = HuntingGameConfig;

constexpr const char* kTick = "clock_tik";

// The match clock: the reply's `time`, seconds left; none before a match reply.
float* MatchClock() { return H::resData ? &H::resData->data.time : nullptr; }

}  // namespace

// ---- Creation and the first frame.

void HuntingGameWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    selfBg = Part<engine::RectTransform>(root, "selfBg");
    oppBg = Part<engine::RectTransform>(root, "oppBg");
    oppHead = Part<engine::Image>(root, "oppBg/oppHead");
    oppName = Part<engine::Text>(root, "oppBg/oppName");
    selfScoreText = Part<engine::Text>(root, "selfBg/selfScoreText");
    oppScoreText = Part<engine::Text>(root, "oppBg/oppScoreText");
    TimeText = Part<engine::Text>(root, "TimeText");
    endTimeText = Part<engine::Text>(root, "endTimeText");
    // Each label is looked up twice under one path, such as "selfScoreTrans1": the rectangle is
    // what flies, the text carries the points.
    for (size_t i = 0; i < selfScoreTransList.size(); ++i) {
        const std::string path = "selfScoreTrans" + std::to_string(i);
        selfScoreTransList[i] = Part<engine::RectTransform>(root, path.c_str());
        selfScoreLabels[i] = Part<engine::Text>(root, path.c_str());
    }
    sightDis = TemplateChild(root, "sightDis");
    sightDisText = Part<engine::Text>(root, "sightDis/sightDisText");
    equipInfo = TemplateChild(root, "equipInfo");
    equipArrow = Part<ProfileArrow>(root, "equipInfo/equipArrow");
    equipBrow = Part<ProfileBow>(root, "equipInfo/equipBrow");
    equipSight = Part<ProfileSight>(root, "equipInfo/equipSight");
    marker_.Bind(root);
    wind_.Bind(root);
    badges_.Bind(root);
    emoji_.Bind(root);
    emoji_.uniformReply = true;
    BindButton("equipBtn", [this] { OnClickOpenEquipInfo(); });
    BindButton("equipInfo/close", [this] { OnClickColseEquipInfo(); });
    BindButton("pause", [this] { OnClickPause(); });
    BindButton("BtnEmoji", [this] { OnClickEmoji(); });

    // The callback holds a handle, not `this`, because the overlay may come up after this window
    // is gone; its image is hidden in either case.
    engine::Handle<HuntingGameWindow> self(this);
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::Warning, false, [self](BaseWindow* w) {
            auto* overlay = dynamic_cast<WarningWindow*>(w);
            if (!overlay) return;
            overlay->HideImg();
            if (HuntingGameWindow* me = self.Get()) me->warningWindow = overlay;
        });
    }
}

void HuntingGameWindow::Start() {
    BaseWindow::Start();
    // Laid out now: a hidden label's transform is not kept in step with its rectangle.
    if (engine::RectTransform* first = selfScoreTransList[0].Get()) {
        first->GetPlacement();
        // Label 0's world position is kept as the common start of every flight, because the labels
        // themselves are moved by `AddMyScore`.
        selfScorePos = first->GetTransform().Position();
    }
}

WarningWindow* HuntingGameWindow::Warning() const {
    // Null while no overlay is stored or it is of another type, so callers have to check.
    return dynamic_cast<WarningWindow*>(warningWindow.Get());
}

void HuntingGameWindow::Listen(bool on) {
    // A repeated call with the same value does nothing, so no handler is registered twice.
    if (on == listening_) return;
    listening_ = on;
    using W = HuntingGameWindow;
    // One table serves both directions, so whatever is switched on is also what gets switched off.
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ShowWindAnim, &W::ShowWindAnim},
        {MessageDefine::Msg_ShowScoreAnim, &W::ShowScoreAnim},
        {MessageDefine::Msg_AimPos, &W::OnAimPos},
        {MessageDefine::Msg_DisableAim, &W::OnDisableAim},
        {MessageDefine::Msg_SendEmoji, &W::OnSendEmoji},
        {MessageDefine::Msg_EmojiPanelCLosed, &W::OnEmojiPanelClosed},
        {MessageDefine::Msg_HuntingAnimalATK, &W::AnimalATK},
        {MessageDefine::Msg_HuntingAddMyScore, &W::AddMyScore},
        {MessageDefine::Msg_HuntingAddAIScore, &W::AddAIScore},
    };
    Bus().Listen(on, this, table);
}

// ---- Entering and leaving.

void HuntingGameWindow::OnEnter() {
    // `Init` comes before `CalWind`: it begins the round timer and fills the panels, while
    // `CalWind` starts the animation whose end lets the clock run.
    GatedWindow::OnEnter();
    H::gameWindow = this;
    Init();
    CalWind();
}

// The score panels slide in from the sides once the window has faded in; the slide is not waited for.
engine::Routine HuntingGameWindow::EnterAnimatoion() {
    // Half the screen width in canvas units: on a screen 1080 pixels wide, 540 pixels are
    // converted.
    const float half =
        GameUtil::ScreenToCanvasUnits(*GetGameObject(), {static_cast<float>(engine::Screen::Width()) / 2, 0})
            .x;
    engine::RectTransform* self = selfBg.Get();
    engine::RectTransform* opp = oppBg.Get();
    // Both panels are moved outwards before the fade, so they are not seen jumping away from their
    // places.
    if (self) self->SetAnchoredPosition(self->AnchoredPosition() - engine::Vector2{half, 0});
    if (opp) opp->SetAnchoredPosition(opp->AnchoredPosition() + engine::Vector2{half, 0});
    co_await FadeWindow(1, kFadeSeconds, 0.0f);
    // The slide ends at fixed x values, not at an offset from the present place, so repeated
    // entering cannot make the panels drift. Their y is kept.
    for (auto [bar, x] : {std::pair{selfBg, kSelfBgX}, std::pair{oppBg, kOppBgX}}) {
        if (engine::RectTransform* r = bar.Get())
            engine::UiTweens::AnchorPos(*r, {x, r->AnchoredPosition().y}, kSlideSeconds)
                .SetEase(engine::Ease::Linear)
                .SetTarget(this);
    }
}

void HuntingGameWindow::OnDidEnter() {
    GatedWindow::OnDidEnter();
    Bus().RunListener(MessageDefine::Msg_GameUIEnter);
}

void HuntingGameWindow::Init() {
    const float* clock = MatchClock();
    // Entering goes on without a reply: the time is shown as zero and `Update` returns early on
    // each frame.
    if (!clock) {
        engine::Log::Error("HuntingGameWindow: no hunting match reply; the clock does not run");
    }
    clock_.Begin(H::resData ? H::resData->data.wind_change_rate : 0);
    ShowOpponent();
    SetPartText(TimeText, GameUtil::ConvertToTimeStrMS(clock ? static_cast<int64_t>(*clock) : 0));
    // Both scores are shown as they stand in the config; nothing here sets them to zero.
    SetPartText(selfScoreText, std::to_string(H::player1Score));
    SetPartText(oppScoreText, std::to_string(H::player2Score));
    if (engine::Text* text = endTimeText.Get()) text->GetGameObject()->SetActive(false);
    for (const engine::Handle<engine::RectTransform>& label : selfScoreTransList)
        if (engine::RectTransform* l = label.Get()) l->GetGameObject()->SetActive(false);
    SetShown(sightDis, false);
    marker_.HideAt(kAimOff);
    badges_.ShowMine(frameSprites, UserData::GetInstance().GetEquipArrow());
    const OppInfoData& opp = H::Opp();
    // The badges take the id divided by 100, the panel below the full id: an integer id of 305
    // gives badge value 3.
    badges_.ShowOpponent(frameSprites, opp.equip_bow / 100, opp.equip_arrow / 100, opp.equip_sight / 100);
    // Filled while the panel is still shown from the layout, so their texts are bound; then it closes.
    if (ProfileArrow* arrow = equipArrow.Get()) arrow->SetData(opp.equip_arrow);
    if (ProfileBow* bow = equipBrow.Get()) bow->SetData(opp.equip_bow);
    if (ProfileSight* sight = equipSight.Get()) sight->SetData(opp.equip_sight);
    SetShown(equipInfo, false);
}

// A downloaded picture is drawn from the head cache; without one, the built-in head of the reply.
void HuntingGameWindow::ShowOpponent() {
    const OppInfoData& opp = H::Opp();
    SetPartText(oppName, opp.name);
    // With neither a downloaded picture nor a head id, the image is left as it is.
    if (!HeadPicture::ShowDownloaded(oppHead.Get(), H::kOppHeadKey, H::player2Tex) && opp.head_id != 0)
        HeadPicture::Show(oppHead.Get(), HeadPicture::BuiltIn(opp.head_id));
}

void HuntingGameWindow::OnClickOpenEquipInfo() { SetShown(equipInfo, true); }
void HuntingGameWindow::OnClickColseEquipInfo() { SetShown(equipInfo, false); }

// ---- The clock.

void HuntingGameWindow::Update() {
    float* clock = MatchClock();
    // `gameOver` is checked besides `startGame` because a wind animation that ends after the match
    // sets `startGame` again; without this check the clock would run on and the end could be
    // handled twice.
    if (!startGame || gameOver || !clock) return;
    // Unscaled time keeps the countdown independent of the game's time scale.
    const HuntingMatchClock::Frame frame = clock_.Step(*clock, engine::Time::UnscaledDeltaTime());
    if (frame.over) {
        // The flags change before `OnGameOver` sends its message, so listeners already find the
        // match closed. The rest of the frame still runs and shows the final time.
        startGame = false;
        gameOver = true;
        OnGameOver();
    }
    // The cast drops the fraction: 59.9 seconds left are shown as 59.
    SetPartText(TimeText, GameUtil::ConvertToTimeStrMS(static_cast<int64_t>(*clock)));
    if (frame.newRound) {
        // The round goes up before `CalWind`, which uses it as the index of the new wind.
        ++H::round;
        wind_.Hide();
        CalWind();
    }
    if (clock_.IsPlayEndTime()) {
        if (engine::Text* text = endTimeText.Get()) {
            text->GetGameObject()->SetActive(true);
            text->SetText(std::to_string(static_cast<int64_t>(*clock)));
        }
    }
    // One frame can owe several ticks or none, hence a loop and not a flag.
    for (int i = 0; i < frame.ticks; ++i) Tick();
}

void HuntingGameWindow::Tick() {
    if (SoundManager::EffectsOn()) Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{kTick, false});
}

void HuntingGameWindow::OnApplicationPause(bool paused) {
    if (paused) {
        // Wall-clock time is used because no frame measures the time spent in the background.
        clock_.Pause(TimeManager::GetCurrentTimeUnix());
    } else {
        clock_.Resume(TimeManager::GetCurrentTimeUnix());
    }
}

void HuntingGameWindow::OnApplicationFocus(bool focused) {
    // Coming back can raise both this and the unpause event, so `Resume` may be called twice for
    // one `Pause`, or without any.
    if (focused) clock_.Resume(TimeManager::GetCurrentTimeUnix());
}

// ---- The wind.

// Past the end of the round list its last wind stands: the clock and the round timer may part by a frame.
void HuntingGameWindow::CalWind() {
    float w = 0;
    if (H::resData && !H::resData->data.wind_speed.empty()) {
        const std::vector<float>& winds = H::resData->data.wind_speed;
        // With three winds, rounds 0 to 2 read their own entry and round 3 reads index 2 again.
        // The check for an empty list is needed: the upper bound would otherwise be -1, below the
        // lower one.
        w = winds[static_cast<size_t>(std::clamp(H::round, 0, static_cast<int>(winds.size()) - 1))];
    }
    H::Wind = std::abs(w);
    // The signed wind is split into strength and direction: -2.5 gives 2.5 and 0, 2.5 gives 2.5
    // and 1. Still air counts as direction 0.
    H::WindDir = w > 0 ? 1 : 0;
    WindAnim();
}

void HuntingGameWindow::ShowWindAnim(const funmsg::Payload&) { WindAnim(); }

void HuntingGameWindow::WindAnim() {
    const double defend = UserData::GetInstance().GetEquipArrowData().defend;
    engine::Handle<HuntingGameWindow> self(this);
    // The player's own arrow supplies `defend`, so the display depends on the equipment as well as
    // on the wind.
    wind_.ShowInCorner(*this, kWindCorner, H::Wind, H::WindDir, defend, [self] {
        if (HuntingGameWindow* w = self.Get()) w->OnWindAnimOver();
    });
}

void HuntingGameWindow::OnWindAnimOver() {
    // Sent after every completed wind animation, not just the first, so listeners must accept it
    // repeatedly. On the first one they run before the clock is released.
    Bus().RunListener(MessageDefine::Msg_WindAnimOver);
    startGame = true;
}

// ---- Aiming, attacks and scores.

void HuntingGameWindow::OnAimPos(const funmsg::Payload&) { marker_.PlaceOver(H::HandBreath1.Get()); }
void HuntingGameWindow::OnDisableAim(const funmsg::Payload&) { marker_.HideAt(kAimOff); }

void HuntingGameWindow::AnimalATK(const funmsg::Payload& data) {
    const int* hunter = PayloadAs<int>(data);
    // Hunter 1 is the player; attacks on the other hunter, or a payload of another type, show no
    // warning.
    if (!hunter || *hunter != 1) return;
    if (WarningWindow* overlay = Warning()) overlay->PlayHuntingWarning(H::player1AtkCD);
}

void HuntingGameWindow::ShowScoreAnim(const funmsg::Payload&) {
    // Only the camera is sent back here; the points arrive by their own messages.
    Bus().RunListener(MessageDefine::Msg_CameraGoBack);
}

// The labels take turns, the first kill using label 1; a label still flying when its turn comes again
// starts over.
void HuntingGameWindow::AddMyScore(const funmsg::Payload& data) {
    const int* points = PayloadAs<int>(data);
    if (!points) return;
    scoreIndex = (scoreIndex + 1) % static_cast<int>(selfScoreTransList.size());
    // The total grows at once, its text only when a label lands. After kills of 10 and 20 in quick
    // succession, starting from 0, the first landing already shows 30.
    H::player1Score += *points;
    const size_t at = static_cast<size_t>(scoreIndex);
    engine::SequenceHandle& flight = labelFlights_[at];
    // The old flight must end before the label is reused; otherwise two sequences would move it,
    // and the older callback would hide it in mid-flight.
    flight.Kill();
    engine::RectTransform* label = selfScoreTransList[at].Get();
    engine::Text* score = selfScoreText.Get();
    // With no label to fly or no text to fly to, nothing would land later, so the total is written
    // now.
    if (!label || !score) {
        SetPartText(selfScoreText, std::to_string(H::player1Score));
        return;
    }
    SetPartText(selfScoreLabels[at], "+" + std::to_string(*points));
    engine::Transform& t = label->GetTransform();
    // Shown before its placement is read, since a hidden label's transform is not kept in step.
    label->GetGameObject()->SetActive(true);
    label->GetPlacement();  // in step with its rectangle first, so that the move below is taken into it
    t.SetPosition(selfScorePos);
    // A flight killed while growing or shrinking leaves its scale behind, so it is set back.
    t.SetLocalScale({1, 1, 1});
    const engine::Vector3 end = score->GetTransform().Position() - engine::Vector3{0, kLabelBelowScore, 0};
    engine::Handle<engine::RectTransform> shown(label);
    engine::Handle<HuntingGameWindow> self(this);
    flight = engine::Tweens::Sequence();
    // The move is joined to the shrink, so both begin when the growing ends. If growing took 0.2
    // seconds and the move 0.5, the callback would come at 0.7, just as the label arrives.
    flight.Append(engine::Tweens::LocalScale(t, kLabelScale, kLabelGrowSeconds))
        .Append(engine::Tweens::LocalScale(t, 1.0f, kLabelShrinkSeconds))
        .Join(engine::Tweens::Move(t, end, kLabelMoveSeconds).SetEase(engine::Ease::OutExpo))
        .InsertCallback(kLabelGrowSeconds + kLabelMoveSeconds, [shown, self] {
            if (engine::RectTransform* l = shown.Get()) l->GetGameObject()->SetActive(false);
            if (HuntingGameWindow* w = self.Get())
                SetPartText(w->selfScoreText, std::to_string(H::player1Score));
        });
    flight.SetTarget(this);
}

void HuntingGameWindow::AddAIScore(const funmsg::Payload& data) {
    const int* points = PayloadAs<int>(data);
    if (!points) return;
    // The rival's points have no flying label, so total and text change together.
    H::player2Score += *points;
    SetPartText(oppScoreText, std::to_string(H::player2Score));
}

// ---- Emojis.

void HuntingGameWindow::OnClickEmoji() { emoji_.OnClickEmoji(); }
void HuntingGameWindow::OnEmojiPanelClosed(const funmsg::Payload&) { emoji_.OnEmojiPanelClosed(); }

void HuntingGameWindow::OnSendEmoji(const funmsg::Payload& data) {
    // A payload that is not an `EmojiEnum` is dropped.
    if (const EmojiEnum* emoji = PayloadAs<EmojiEnum>(data)) emoji_.OnSendEmoji(*this, *emoji);
}

// ---- The end and leaving.

void HuntingGameWindow::OnGameOver() {
    engine::Log::Info("HuntingGameWindow: time is up (" + std::to_string(H::player1Score) + ":" +
                      std::to_string(H::player2Score) + "); the result goes up");
    // Listeners hear of the end before the upload starts.
    Bus().RunListener(MessageDefine::Msg_HuntingGameOver);
    upload_.Start();
}

// The match runs on under the dialog.
void HuntingGameWindow::OnClickPause() {
    const float* clock = MatchClock();
    // Leaving needs more than `kLeaveAbove` seconds on the clock; at exactly that value, or
    // without a reply, the button does nothing.
    if (!clock || *clock <= kLeaveAbove) return;
    engine::Handle<HuntingGameWindow> self(this);
    ShowLeaveDialog("Your rival will win if you leave", true, [self] {
        if (HuntingGameWindow* w = self.Get()) w->ForceQuit();
    });
}

void HuntingGameWindow::ForceQuit() {
    const float* clock = MatchClock();
    // Checked again because the clock runs on under the dialog: a confirmation that comes too late
    // is ignored and the match ends by time.
    if (clock && *clock > kLeaveAbove) Quit();
}

void HuntingGameWindow::Quit() {
    // The scene is told to close before the lobby is brought back.
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    Lobby::ReturnTo(UIWindowName::Home);
}

}  // namespace game
