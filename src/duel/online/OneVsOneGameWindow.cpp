#include "src/duel/online/OneVsOneGameWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/WaitForTween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/career/LeaveDialog.h"
#include "src/data/GameData.h"
#include "src/data/UserData.h"
#include "src/duel/online/WarningWindow.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/home/lobby/Menu.h"
#include "src/shell/GameUtil.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/MicData.h"
#include "src/shell/SoundManager.h"
#include "src/shell/UIManager.h"
#include "src/wifi/RealPVPGameData.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

UnsafeMsgCenter& Bus() { return UnsafeMsgCenter::Instance(); }
std::string Term(const char* term) { return engine::LocalizationTable::Instance().Translate(term); }

template <class T>
void BindPart(engine::GameObject& root, const char* path, engine::Handle<T>& out) {
    out = BaseWindow::Part<T>(root, path);
}
void BindObject(engine::GameObject& root, const char* path, engine::Handle<engine::GameObject>& out) {
    out = TemplateChild(root, path);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}
void SetSprite(const engine::Handle<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.Get()) i->SetSprite(sprite);
}

const OppInfoData* Opponent() { return C::resData ? &C::resData->data.opp_info : nullptr; }

std::string Centimetres(const std::optional<OneShotData>& shot) {
    if (!shot || !shot->valid) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(shot->distance) * 100);
    return text;
}

}  // namespace

// ---- Creation and the first frame.

void OneVsOneGameWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    BindPart(root, "selfBg", selfBg);
    BindPart(root, "oppBg", oppBg);
    BindPart(root, "setBg", setBg);
    BindPart(root, "oppBg/oppName", oppName);
    BindPart(root, "setBg/setNum", setNum);
    BindPart(root, "setBg/setScoreNum", setScoreNum);
    BindPart(root, "windAnimObj/myEquipFrame", myEquipFrame);
    BindPart(root, "windAnimObj/myEquipFrame/myEquipArrow", myEquipArrow);
    BindPart(root, "windAnimObj/myEquipFrame/myEquipArrow1", myEquipArrow1);
    BindPart(root, "windAnimObj/hisEquipFrame", hisEquipFrame);
    BindPart(root, "windAnimObj/hisEquipFrame/hisEquipArrow", hisEquipArrow);
    BindPart(root, "windAnimObj/hisEquipFrame/hisEquipArrow1", hisEquipArrow1);
    for (size_t i = 0; i < hisEquipInfo.size(); ++i)
        hisEquipInfo[i] = Part<engine::Image>(root, ("equipInfo/hisEquipInfo" + std::to_string(i)).c_str());
    BindPart(root, "shootOffBg", shootOffBg);
    BindPart(root, "shootOffBg/shootOffTime", shootOffTime);
    BindPart(root, "progress", progress);
    BindObject(root, "oppBg/oppturn", oppturn);
    BindObject(root, "setBg/set_red", set_red);
    BindObject(root, "turnBanner/start_red", start_red);
    BindObject(root, "setResBanner/round_red", round_red);
    BindObject(root, "equipBtn", equipBtn);
    BindObject(root, "equipInfo", equipInfo);
    BindObject(root, "pause", pause);
    BindObject(root, "turnBanner", turnBanner_);
    BindObject(root, "setResBanner", setResBanner_);
    BindPart(root, "turnBanner/turnTxt", turnTxt);
    BindPart(root, "turnBanner/startSetNum", startSetNum);
    BindPart(root, "setResBanner/setResSetNum", setResSetNum);
    BindPart(root, "setResBanner/setResDesc", setResDesc);
    BindPart(root, "setResBanner/setResScoreNumSelf", setResScoreNumSelf);
    BindPart(root, "setResBanner/setResScoreNumOpp", setResScoreNumOpp);
    alarm_ = root.GetComponent<engine::AudioSource>();
    marker_.Bind(root);
    wind_.Bind(root);
    score_.Bind(root);
    cups_.Bind(root);
    emoji_.Bind(root);
    BindButton("equipBtn", [this] { OnClickOpenEquipInfo(); });
    BindButton("equipInfo/close", [this] { OnClickColseEquipInfo(); });
    BindButton("BtnEmoji", [this] { OnClickEmoji(); });
    BindButton("pause", [this] { OnClickPause(); });
    // The banner clips' end events.
    BindOperation("OnTurnAnimOver", [this](const std::string&) { OnTurnAnimOver(); });
    BindOperation("OnSetResAnimOver", [this](const std::string&) { OnSetResAnimOver(); });

    engine::Handle<OneVsOneGameWindow> self(this);
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::Warning, false, [self](BaseWindow* w) {
            auto* overlay = dynamic_cast<WarningWindow*>(w);
            if (!overlay) return;
            overlay->HideImg();
            if (OneVsOneGameWindow* me = self.Get()) me->warningWindow = overlay;
        });
    }
}

void OneVsOneGameWindow::Start() {
    BaseWindow::Start();
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::LocalNow().millisecond));
    anim = GetGameObject()->GetComponent<engine::Animator>();
}

WarningWindow* OneVsOneGameWindow::Warning() const {
    return dynamic_cast<WarningWindow*>(warningWindow.Get());
}

void OneVsOneGameWindow::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    using W = OneVsOneGameWindow;
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ShowTurnAnim, &W::ShowTurnAnim},
        {MessageDefine::Msg_ShowWindAnim, &W::ShowWindAnim},
        {MessageDefine::Msg_StartCount, &W::OnStartCount},
        {MessageDefine::Msg_Shoot, &W::OnStopCount},
        {MessageDefine::Msg_StopCount, &W::OnStopCount},
        {MessageDefine::Msg_ScreenBlink, &W::OnScreenBlink},
        {MessageDefine::Msg_AimPos, &W::OnAimPos},
        {MessageDefine::Msg_DisableAim, &W::OnDisableAim},
        {MessageDefine::Msg_ScoreChange, &W::OnScoreChange},
        {MessageDefine::Msg_ShowScoreAnim, &W::ShowScoreAnim},
        {MessageDefine::Msg_SetChange, &W::OnSetChange},
        {MessageDefine::Msg_ShowShootOffAnim, &W::OnShootOffAnim},
        {MessageDefine::Msg_ShowFinalRes, &W::OnFinalRes},
        {MessageDefine::Msg_InOpration, &W::OnInOpration},
        {MessageDefine::Msg_SendEmoji, &W::OnSendEmoji},
        {MessageDefine::Msg_EmojiPanelCLosed, &W::OnEmojiPanelClosed},
    };
    Bus().Listen(on, this, table);
}

void OneVsOneGameWindow::RegisterWindowEvent() { Listen(true); }
void OneVsOneGameWindow::RemoveWindowEvent() { Listen(false); }

// ---- Entering and leaving.

void OneVsOneGameWindow::OnEnter() {
    SetInteractable(false);
    Init();
    Bus().RunListener(MessageDefine::Msg_RequestPvpReward);
}

engine::Routine OneVsOneGameWindow::EnterAnimatoion() {
    engine::RectTransform* self = selfBg.Get();
    engine::RectTransform* opp = oppBg.Get();
    engine::RectTransform* set = setBg.Get();
    const float half =
        GameUtil::ScreenToCanvasUnits(*GetGameObject(), {static_cast<float>(engine::Screen::Width()) / 2, 0})
            .x;
    if (self) self->SetAnchoredPosition(self->AnchoredPosition() - engine::Vector2{half, 0});
    if (opp) opp->SetAnchoredPosition(opp->AnchoredPosition() + engine::Vector2{half, 0});
    if (set)
        set->SetAnchoredPosition(set->AnchoredPosition() + engine::Vector2{0, 1.5f * set->SizeDelta().y});
    co_await FadeWindow(1, kFadeInSeconds, 0.0f);
    if (self)
        engine::UiTweens::AnchorPos(*self, {24, self->AnchoredPosition().y}, kSlideSeconds).SetTarget(this);
    if (opp)
        engine::UiTweens::AnchorPos(*opp, {-24, opp->AnchoredPosition().y}, kSlideSeconds).SetTarget(this);
    if (!set) co_return;
    engine::TweenHandle slide =
        engine::UiTweens::AnchorPos(*set, {set->AnchoredPosition().x, -21}, kSlideSeconds).SetTarget(this);
    co_await engine::WaitForTween(slide);
}

void OneVsOneGameWindow::OnDidEnter() {
    SetInteractable(true);
    Bus().RunListener(MessageDefine::Msg_GameUIEnter);
}

void OneVsOneGameWindow::OnPause() { SetInteractable(false); }
void OneVsOneGameWindow::OnResume() { SetInteractable(true); }
void OneVsOneGameWindow::OnExit() { SetInteractable(false); }

engine::Routine OneVsOneGameWindow::ExitAnimatoion() { co_await engine::NextFrame{}; }

void OneVsOneGameWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Warning, false, false);
}

void OneVsOneGameWindow::Init() {
    if (const OppInfoData* opp = Opponent()) SetText(oppName, opp->name);
    SetActive(oppturn, C::turn == 2);
    SetActive(set_red, C::turn == 2);
    SetText(setNum, Term("SET") + ":1");
    SetText(setScoreNum, "0:0");
    SetBadges();
    ShowClock(false);
    marker_.HideAt(kAimOff);
    SetActive(equipInfo, false);
    if (engine::Image* bg = shootOffBg.Get()) bg->GetGameObject()->SetActive(false);
    SetActive(turnBanner_, false);
    SetActive(setResBanner_, false);
}

// Frames by item quality and the category icons of both arrows, and the opponent's equipment panel.
void OneVsOneGameWindow::SetBadges() {
    const GameData& data = GameData::GetInstance();
    auto frame = [&](int category) {
        auto it = data.ItemData.find(category);
        const int q = it != data.ItemData.end() ? static_cast<int>(it->second.quality) : 1;
        return frameSprites[static_cast<size_t>(std::clamp(q, 1, 4) - 1)];
    };
    auto icon = [](int category) { return "icon/" + std::to_string(category); };
    const int mine = UserData::GetInstance().GetEquipArrow();
    SetSprite(myEquipFrame, frame(mine));
    SetSprite(myEquipArrow, icon(mine));
    SetSprite(myEquipArrow1, icon(mine));
    const OppInfoData* opp = Opponent();
    if (!opp) return;
    SetSprite(hisEquipFrame, frame(opp->equip_arrow));
    SetSprite(hisEquipArrow, icon(opp->equip_arrow));
    SetSprite(hisEquipArrow1, icon(opp->equip_arrow));
    const std::string pictures[] = {frame(opp->equip_bow),  icon(opp->equip_bow),    frame(opp->equip_arrow),
                                    icon(opp->equip_arrow), frame(opp->equip_sight), icon(opp->equip_sight),
                                    icon(opp->equip_arrow)};
    for (size_t i = 0; i < hisEquipInfo.size(); ++i) SetSprite(hisEquipInfo[i], pictures[i]);
}

void OneVsOneGameWindow::OnClickOpenEquipInfo() { SetActive(equipInfo, true); }
void OneVsOneGameWindow::OnClickColseEquipInfo() { SetActive(equipInfo, false); }

// ---- The turn banner and the wind.

std::string OneVsOneGameWindow::SetLine(int shooter) {
    const int k = shooter == 2 ? C::palyer2ShotIndex : C::palyer1ShotIndex;
    const char* n = C::round == C::kShootOff ? "1" : "2";
    return Term("SET") + " " + std::to_string(C::round) + "(" + std::to_string(k + 1) + "/" + n + ")";
}

void OneVsOneGameWindow::ShowTurnAnim(const funmsg::Payload& data) {
    const int* shooter = PayloadAs<int>(data);
    const int s = shooter ? *shooter : C::turn;
    const bool first = C::round == 1 && C::turnCount == 0;
    if (s == 2) {
        SetText(turnTxt, Term(first ? "Opponent goes first" : "Opponent's turn"));
    } else {
        SetText(turnTxt, Term(first ? "You go first" : "Your turn"));
    }
    if (engine::Text* line = startSetNum.Get()) {
        line->SetColor(s == 2 ? txtred : txtblue);
        line->SetText(SetLine(s));
    }
    SetActive(start_red, s == 2);
    SetActive(oppturn, false);
    SetActive(turnBanner_, true);
    if (engine::Animator* a = anim.Get()) {
        a->SetBool("showTurn", true);
        if (a->IsInState("showTurn")) a->Play("showTurn");  // a banner held at its end plays again
    }
    SetActive(equipBtn, C::turn == 2);
    SetActive(equipInfo, false);
}

void OneVsOneGameWindow::OnTurnAnimOver() {
    if (engine::Animator* a = anim.Get()) a->SetBool("showTurn", false);
    SetActive(turnBanner_, false);
    SetActive(oppturn, C::turn == 2);
    SetActive(set_red, C::turn == 2);
    Bus().RunListener(MessageDefine::Msg_TurnAnimOver);
}

void OneVsOneGameWindow::ShowWindAnim(const funmsg::Payload&) {
    const bool mine = C::turn == 1;
    double defend = 0;
    if (mine) {
        defend = UserData::GetInstance().GetEquipArrowData().defend;
    } else if (const OppInfoData* opp = Opponent()) {
        const auto& levels = GameData::GetInstance().ArrowLevelDic;
        if (auto it = levels.find(opp->equip_arrow * 100 + 1); it != levels.end()) defend = it->second.defend;
    }
    const OneVsOneGameConfig& duel = C::GetInstance();
    engine::Handle<OneVsOneGameWindow> self(this);
    wind_.Show(*this, mine, duel.Wind, duel.WindDir, defend, [self] {
        Bus().RunListener(MessageDefine::Msg_WindAnimOver);
        if (OneVsOneGameWindow* w = self.Get()) w->ShowClock(true);
    });
}

// ---- The shot clock, its alarm and the aim mark.

void OneVsOneGameWindow::ShowClock(bool on) {
    if (engine::Image* bar = progress.Get()) {
        bar->GetGameObject()->SetActive(on);
        bar->SetFillAmount(1);
    }
}

void OneVsOneGameWindow::Update() {
    engine::Image* bar = progress.Get();
    if (!bar || !bar->GetGameObject()->ActiveSelf() || C::limite <= 0) return;
    bar->SetFillAmount(C::counter / C::limite);
}

void OneVsOneGameWindow::OnStartCount(const funmsg::Payload&) { ShowClock(true); }
// "Msg_Shoot" and "Msg_StopCount": the clock bar goes and the opponent may react to the shot.
void OneVsOneGameWindow::OnStopCount(const funmsg::Payload&) {
    ShowClock(false);
    emoji_.SendEmoji(*this);
}

void OneVsOneGameWindow::OnScreenBlink(const funmsg::Payload& data) {
    const bool* on = PayloadAs<bool>(data);
    if (!on) return;
    if (engine::AudioSource* source = alarm_.Get()) {
        const SoundManager* sound = SoundManager::Existing();
        if (!*on) {
            source->Stop();
        } else if (sound && sound->isEffectOpen()) {
            source->Play();
        }
    }
    if (C::turn == 2) return;
    if (WarningWindow* overlay = Warning()) *on ? overlay->PlayWarning() : overlay->HideImg();
}

void OneVsOneGameWindow::OnAimPos(const funmsg::Payload&) { marker_.PlaceOver(C::HandBreath1.Get()); }
void OneVsOneGameWindow::OnDisableAim(const funmsg::Payload&) { marker_.HideAt(kAimOff); }

// ---- Emojis, pause and leaving.

void OneVsOneGameWindow::OnInOpration(const funmsg::Payload& data) {
    if (const bool* on = PayloadAs<bool>(data)) emoji_.SetInOp(*on);
}

void OneVsOneGameWindow::OnClickEmoji() { emoji_.OnClickEmoji(); }
void OneVsOneGameWindow::OnEmojiPanelClosed(const funmsg::Payload&) { emoji_.OnEmojiPanelClosed(); }

void OneVsOneGameWindow::OnSendEmoji(const funmsg::Payload& data) {
    if (const EmojiEnum* emoji = PayloadAs<EmojiEnum>(data)) emoji_.OnSendEmoji(*this, *emoji);
}

void OneVsOneGameWindow::OnClickPause() {
    engine::Handle<OneVsOneGameWindow> self(this);
    ShowLeaveDialog("Your rival will win if you leave", false, [self] {
        if (OneVsOneGameWindow* w = self.Get()) w->Quit();
    });
}

void OneVsOneGameWindow::OnBack() {
    const engine::GameObject* button = pause.Get();
    if (Interactable() && button && button->ActiveInHierarchy()) OnClickPause();
}

void OneVsOneGameWindow::Quit() {
    Bus().RunListener(MessageDefine::Msg_StopRequestAdReward);
    Bus().RunListener(MessageDefine::Msg_UploadeLose);
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    Menu::ReturnToLobby(UIWindowName::Home);
}

// ---- Scores and sets.

std::string OneVsOneGameWindow::SetScore() {
    if (C::round == C::kShootOff)
        return Centimetres(C::GetSelfCurrentGrade()) + ":" + Centimetres(C::GetOppCurrentGradeLocal());
    const int mine = std::max(C::GetRoundTotalScoreSelf(C::round), 0);
    const int theirs = std::max(C::GetRoundTotalScoreOpp(C::round), 0);
    return std::to_string(mine) + ":" + std::to_string(theirs);
}

void OneVsOneGameWindow::OnScoreChange(const funmsg::Payload&) { SetText(setScoreNum, SetScore()); }

void OneVsOneGameWindow::OnSetChange(const funmsg::Payload&) {
    if (C::round == C::kShootOff) {
        SetText(setNum, "Shoot off");
        if (engine::Text* score = setScoreNum.Get()) {
            score->SetText("--:--");
            score->SetFontSize(38);
        }
        return;
    }
    SetText(setNum, Term("SET") + " " + std::to_string(C::round));
    SetText(setScoreNum, "0:0");
}

void OneVsOneGameWindow::ShowScoreAnim(const funmsg::Payload&) {
    engine::Handle<OneVsOneGameWindow> self(this);
    score_.Show(*this, C::CurGrade, [self] {
        OneVsOneGameWindow* w = self.Get();
        if (!w) return;
        // `turnCount` still counts the shots before this one.
        const bool closesSet = C::round == C::kShootOff ? C::turnCount == 1 : C::turnCount == 3;
        closesSet ? w->ShowSetResult() : w->CameraGoBack();
    });
}

void OneVsOneGameWindow::CameraGoBack() {
    Bus().RunListener(MessageDefine::Msg_CameraGoBack, C::turn == RealPVPGameData::my_index ? 2 : 1);
}

std::string OneVsOneGameWindow::SetOutcome(const std::string& score) {
    if (C::round == C::kShootOff) {
        const std::optional<OneShotData> mine = C::GetSelfCurrentGrade();
        const std::optional<OneShotData> theirs = C::GetOppCurrentGradeLocal();
        const bool myValid = mine && mine->valid;
        const bool theirValid = theirs && theirs->valid;
        if (myValid && theirValid) return mine->distance <= theirs->distance ? "YOU WIN" : "OPPONENT WIN";
        if (myValid != theirValid) return myValid ? "YOU WIN" : "OPPONENT WIN";
        return "DRAW";
    }
    const size_t colon = score.find(':');
    const int mine = std::atoi(score.substr(0, colon).c_str());
    const int theirs = colon == std::string::npos ? 0 : std::atoi(score.substr(colon + 1).c_str());
    return mine > theirs ? "YOU WIN" : mine < theirs ? "OPPONENT WIN" : "DRAW";
}

void OneVsOneGameWindow::ShowSetResult() {
    const engine::Text* label = setNum.Get();
    const engine::Text* scoreText = setScoreNum.Get();
    const std::string score = scoreText ? scoreText->GetText() : SetScore();
    const size_t colon = score.find(':');
    if (engine::Text* t = setResSetNum.Get()) {
        t->SetText(label ? label->GetText() : std::string());
    }
    SetText(setResScoreNumSelf, score.substr(0, colon));
    SetText(setResScoreNumOpp, colon == std::string::npos ? std::string() : score.substr(colon + 1));
    const std::string outcome = SetOutcome(score);
    SetText(setResDesc, Term(outcome.c_str()));
    const bool lost = outcome == "OPPONENT WIN";
    SetActive(round_red, lost);
    if (engine::Text* t = setResSetNum.Get()) t->SetColor(lost ? txtred : txtblue);
    SetActive(setResBanner_, true);
    if (engine::Animator* a = anim.Get()) {
        a->SetBool("showSetResult", true);
        if (a->IsInState("showSetResult")) a->Play("showSetResult");
    }
}

void OneVsOneGameWindow::OnSetResAnimOver() {
    if (engine::Animator* a = anim.Get()) a->SetBool("showSetResult", false);
    SetActive(setResBanner_, false);
    // Read before the camera is sent back: its return leads to the controller's next set.
    const int set = C::round;
    const int mine = C::GetRoundTotalScoreSelf(set);
    const int theirs = C::GetRoundTotalScoreOpp(set);
    CameraGoBack();
    if (set == C::kShootOff) return;
    engine::Handle<OneVsOneGameWindow> self(this);
    cups_.Fly(*this, set, mine, theirs, [self, set, sound = DuelCupPanel::Sound(mine, theirs)] {
        if (OneVsOneGameWindow* w = self.Get()) w->StartRoutine(w->OnCupsLanded(set, sound));
    });
}

// The controller closes the set and decides the match in its next-turn step, after the camera's return to
// "Msg_Ready" (or the shoot-off countdown's). That step moves `round` past `set`, so waiting for it here
// keeps the check of `pvpover` behind it whatever the lengths of the camera's return and of the cups.
engine::Routine OneVsOneGameWindow::OnCupsLanded(int set, std::string sound) {
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{sound, false});
    auto closed = [set] { return C::round != set; };
    co_await engine::WaitUntil(closed);
    if (C::pvpover) OnSHowFinalRes();
}

// ---- The shoot-off and the end.

void OneVsOneGameWindow::OnShootOffAnim(const funmsg::Payload&) { StartRoutine(ShootOffCountdown()); }

engine::Routine OneVsOneGameWindow::ShootOffCountdown() {
    engine::Image* bg = shootOffBg.Get();
    if (bg) {
        bg->GetGameObject()->SetActive(true);
        bg->SetColor(engine::Color::White().WithAlpha(0));
        engine::TweenHandle in =
            engine::UiTweens::Fade(*bg, 1, kCountdownFadeIn).SetEase(engine::Ease::Linear).SetTarget(this);
        co_await engine::WaitForTween(in);
    }
    SetText(shootOffTime, "3");
    co_await engine::WaitSeconds{1};
    SetText(shootOffTime, "2");
    co_await engine::WaitSeconds{1};
    SetText(shootOffTime, "1");
    bg = shootOffBg.Get();
    if (bg) {
        engine::TweenHandle out =
            engine::UiTweens::Fade(*bg, 0, kCountdownFadeOut).SetEase(engine::Ease::Linear).SetTarget(this);
        co_await engine::WaitForTween(out);
    }
    if ((bg = shootOffBg.Get())) {
        bg->GetGameObject()->SetActive(false);
        bg->SetColor(engine::Color::White().WithAlpha(0));
    }
    Bus().RunListener(MessageDefine::Msg_Ready);
}

void OneVsOneGameWindow::OnFinalRes(const funmsg::Payload&) { OnSHowFinalRes(); }

void OneVsOneGameWindow::OnSHowFinalRes() {
    if (finalStarts_++ > 0) {
        engine::Log::Error("OneVsOneGameWindow: the final result was asked for again; it runs once a match");
        return;
    }
    engine::Log::Info("OneVsOneGameWindow: the match is over (" + std::to_string(C::Player1WonSet) + ":" +
                      std::to_string(C::Player2WonSet) + "); the final result starts");
}

}  // namespace game
