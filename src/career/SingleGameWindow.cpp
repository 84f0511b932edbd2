/*
 * Runs the in-battle display of a career level as a listener. Awake looks up the layout parts,
 * Init resets them on entry, and from then on bus messages drive the changes. Most handlers ignore
 * the payload and reread the shared SingleGameConfig state, so that state must be updated before
 * its message is sent; task completion and pause enabling instead carry their value in the
 * payload. The wind and score displays get a closing callback that sends the next message, which
 * is how an animation's end moves the shot along.
 */
#include "src/career/SingleGameWindow.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/battle/LeaveDialog.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// The level record the tasks come from: the career table's, else (a level made outside it) the one played.
const LevelInfo& PlayedLevel() {
    const auto& table = GameData::GetInstance().LevelDic;
    auto it = table.find(SingleGameConfig::config.levelId);
    return it != table.end() ? it->second : SingleGameConfig::config;
}

}  // namespace

void SingleGameWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    arrowNum = Part<engine::Text>(root, "top/arrowNum");
    bullNum = Part<engine::Text>(root, "top/bullNum");
    aim = Part<engine::Button>(root, "aim");
    aimCanbuy = TemplateChild(root, "aim/aimCanbuy");
    aimInuse = TemplateChild(root, "aim/aimInuse");
    pause = TemplateChild(root, "pause");
    // The array counts from 0 and the layout from 1: i = 0 binds "top/stars/star1", i = 2 binds
    // "top/stars/star3".
    for (size_t i = 0; i < stars.size(); ++i)
        stars[i] = TemplateChild(root, "top/stars/star" + std::to_string(i + 1));
    marker_.Bind(root);
    detailBg = TemplateChild(root, "detailBg");
    tasks_.Bind(root, "detailBg");
    myEquipFrame = Part<engine::Image>(root, "top/myEquipFrame");
    myEquipArrow = Part<engine::Image>(root, "top/myEquipFrame/myEquipArrow");
    myEquipArrow1 = Part<engine::Image>(root, "top/myEquipArrow1");
    wind_.Bind(root);
    score_.Bind(root);

    BindButton("aim", [this] { OnClickAim(); });
    BindButton("pause", [this] { OnClickPause(); });
    // Press and release are wired separately instead of a click, so the details panel stays up
    // just as long as the finger is down.
    if (auto* area = Part<engine::EventTrigger>(root, "top")) {
        area->OnPress().AddListener([this](const engine::PointerEventData&) { OnPressDownTop(); });
        area->OnRelease().AddListener([this](const engine::PointerEventData&) { OnPressUpTop(); });
    }
}

void SingleGameWindow::Listen(bool on) {
    // A repeated call with the same state does nothing, so the handlers are not registered twice
    // and a message does not run them twice.
    if (on == listening_) return;
    listening_ = on;
    using Handler = void (SingleGameWindow::*)(const funmsg::Payload&);
    const std::pair<const char*, Handler> table[] = {
        {MessageDefine::Msg_ShowWindAnim, &SingleGameWindow::ShowWindAnim},
        {MessageDefine::Msg_ShowScoreAnim, &SingleGameWindow::ShowScoreAnim},
        {MessageDefine::Msg_HitNum, &SingleGameWindow::OnArrowChange},
        {MessageDefine::Msg_BullNum, &SingleGameWindow::OnBullChange},
        {MessageDefine::Msg_TaskComplte, &SingleGameWindow::OnTaskComplete},
        {MessageDefine::Msg_EnablePasue, &SingleGameWindow::OnEnablePause},
        {MessageDefine::Msg_ChangeAim, &SingleGameWindow::OnChangeAim},
        {MessageDefine::Msg_AimPos, &SingleGameWindow::OnAimPos},
        {MessageDefine::Msg_DisableAim, &SingleGameWindow::OnDisableAim},
        {MessageDefine::Msg_EnableAimItem, &SingleGameWindow::OnEnableAimItem},
    };
    // The same table serves adding and removing, so a handler added to it is also taken off again.
    Bus().Listen(on, this, table);
}

// ---- Life cycle.

void SingleGameWindow::OnEnter() {
    // The base enters first; the reward request goes out before Init fills the display.
    FadeInOutWindow::OnEnter();
    Bus().RunListener(MessageDefine::Msg_RequestSingleReward);
    Init();
}

void SingleGameWindow::OnDidEnter() {
    FadeInOutWindow::OnDidEnter();
    Bus().RunListener(MessageDefine::Msg_GameUIEnter);
}

void SingleGameWindow::OnBack() {
    engine::GameObject* button = pause.Get();
    // Back counts as a tap on pause, and only while that button could be tapped: after
    // OnEnablePause has hidden it, back does nothing.
    if (Interactable() && button && button->ActiveInHierarchy()) OnClickPause();
}

// ---- Filling and counters.

void SingleGameWindow::Init() {
    // The aid starts as purchasable on each entry; OnChangeAim switches it once HaveAim changes.
    SetShown(aimCanbuy, true);
    SetShown(aimInuse, false);
    SetAimInteractable(true);
    // The aid is sold online, so without a login its button is hidden altogether.
    if (engine::Button* button = aim.Get()) button->GetGameObject()->SetActive(HttpNetWork::isLogin);
    // An empty payload is enough, since OnArrowChange reads HitNum from the config.
    OnArrowChange({});
    ShowBullNum();
    for (const auto& star : stars) SetShown(star, false);
    SetShown(detailBg, false);
    tasks_.Fill(PlayedLevel());
    ShowEquippedArrow();
}

void SingleGameWindow::ShowEquippedArrow() {
    const int arrow = UserData::GetInstance().GetEquipArrow();
    const auto& items = GameData::GetInstance().ItemData;
    if (auto it = items.find(arrow); it != items.end()) {
        // Quality counts from 1 and the frames from 0, so quality 3 takes frameSprites[2]. The
        // clamp keeps odd data inside the four frames: 0 gives index 0 and 7 gives index 3.
        const int index = std::clamp(static_cast<int>(it->second.quality) - 1, 0, 3);
        if (engine::Image* frame = myEquipFrame.Get()) frame->SetSprite(frameSprites[static_cast<size_t>(index)]);
    } else {
        engine::Log::Warning("SingleGameWindow: arrow " + std::to_string(arrow) +
                             " has no catalogue record; its frame is left as it is");
    }
    // The icon depends on the arrow's number alone, so it is set even when the catalogue has no
    // record: arrow 12 shows "icon/12" in both places.
    const std::string icon = "icon/" + std::to_string(arrow);
    for (const auto& handle : {myEquipArrow, myEquipArrow1}) {
        if (engine::Image* image = handle.Get()) image->SetSprite(icon);
    }
}

void SingleGameWindow::ShowBullNum() {
    if (engine::Text* text = bullNum.Get()) {
        // Points so far against the first task's target: 45 points with a target of 60 read
        // "45/60".
        text->SetText(std::to_string(SingleGameConfig::GetInstance().TotalBull) + "/" +
                      std::to_string(SingleGameConfig::config.taskOneScore));
    }
}

void SingleGameWindow::OnArrowChange(const funmsg::Payload&) {
    if (engine::Text* text = arrowNum.Get()) text->SetText(std::to_string(SingleGameConfig::GetInstance().HitNum));
}

void SingleGameWindow::OnBullChange(const funmsg::Payload&) { ShowBullNum(); }

void SingleGameWindow::OnTaskComplete(const funmsg::Payload& data) {
    const int* task = PayloadAs<int>(data);
    // The range is checked before the number is used as an index, as 0 or 4 would reach outside
    // the three stars.
    if (!task || *task < 1 || *task > static_cast<int>(stars.size())) {
        engine::Log::Warning("SingleGameWindow: \"Msg_TaskComplte\" needs the task number 1 to 3; ignored");
        return;
    }
    // Task 2 lights stars[1], which is "star2".
    SetShown(stars[static_cast<size_t>(*task - 1)], true);
}

void SingleGameWindow::OnEnablePause(const funmsg::Payload& data) {
    const bool* enable = PayloadAs<bool>(data);
    if (!enable) return;
    // Enabling must not bring the aid back for a player who is not logged in, so both conditions
    // are needed here, while pause follows the payload alone.
    if (engine::Button* button = aim.Get()) button->GetGameObject()->SetActive(HttpNetWork::isLogin && *enable);
    SetShown(pause, *enable);
}

// ---- The shot: wind, marker, score.

void SingleGameWindow::ShowWindAnim(const funmsg::Payload&) {
    const SingleGameConfig& single = SingleGameConfig::GetInstance();
    // The callback captures nothing, so it does not depend on this window still existing when the
    // wind animation ends.
    wind_.Show(*this, single.Wind, single.WindDir, UserData::GetInstance().GetEquipArrowData().defend,
               [] { Bus().RunListener(MessageDefine::Msg_WindAnimOver); });
}

void SingleGameWindow::ShowScoreAnim(const funmsg::Payload&) {
    const SingleGameConfig& single = SingleGameConfig::GetInstance();
    score_.Show(*this, single.OneShootBull, single.CurBull,
                [] { Bus().RunListener(MessageDefine::Msg_CameraGoBack); });
}

// The marker is placed once per message, so it follows the draw only as often as Msg_AimPos is
// sent.
void SingleGameWindow::OnAimPos(const funmsg::Payload&) { marker_.PlaceOver(SingleGameConfig::HandBreath.Get()); }

void SingleGameWindow::OnDisableAim(const funmsg::Payload&) { marker_.Hide(); }

// ---- Aim aid.

void SingleGameWindow::SetAimInteractable(bool on) {
    if (engine::Button* button = aim.Get()) button->SetInteractable(on);
}

void SingleGameWindow::OnClickAim() {
    // Disabled before anything opens, so a second tap cannot open a second window. It is enabled
    // again by Msg_EnableAimItem, by Msg_ChangeAim while no aid is held, or by "Continue" in the
    // offline notice.
    SetAimInteractable(false);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (HttpNetWork::isLogin) {
        ui->Show(UIWindowName::BuyAim);
        return;
    }
    // The notice may outlast this window, so its callback holds a handle and checks it instead of
    // keeping `this`.
    engine::Handle<SingleGameWindow> self(this);
    Tips::Single(Term("You can not buy this item offline!"), "Continue", [self] {
        if (SingleGameWindow* hud = self.Get()) hud->SetAimInteractable(true);
    });
}

void SingleGameWindow::OnEnableAimItem(const funmsg::Payload&) { SetAimInteractable(true); }

void SingleGameWindow::OnChangeAim(const funmsg::Payload&) {
    // While an aid is held the in-use badge replaces the buy badge and the button is off, so a
    // second one cannot be bought on top of it.
    const bool armed = SingleGameConfig::GetInstance().HaveAim;
    SetShown(aimInuse, armed);
    SetShown(aimCanbuy, !armed);
    SetAimInteractable(!armed);
}

// ---- Task details, pause and leaving.

void SingleGameWindow::OnPressDownTop() { SetShown(detailBg, true); }
void SingleGameWindow::OnPressUpTop() { SetShown(detailBg, false); }

void SingleGameWindow::OnClickPause() {
    // The dialog only calls back on leaving; the handle covers the case that the window is gone by
    // then.
    engine::Handle<SingleGameWindow> self(this);
    ShowLeaveDialog([self] {
        if (SingleGameWindow* hud = self.Get()) hud->Quit();
    });
}

void SingleGameWindow::Quit() {
    // The pending ad reward request is stopped first, then the level is closed, and only then does
    // the lobby return to the map.
    Bus().RunListener(MessageDefine::Msg_StopRequestAdReward);
    Bus().RunListener(MessageDefine::CLOSE_SINGLE);
    Lobby::ReturnTo(UIWindowName::Map);
}

}  // namespace game
