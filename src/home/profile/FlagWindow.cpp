/*
 * Lets the player pick a flag and carries the change through to the server's answer. Start
 * collects the cells, and each showing preselects one in Init. `nation` holds the code a
 * confirmation would send: Init and ClickFlag set it, SendChange passes it on. A free change goes
 * out directly, a paid one after the confirm dialog and a cash check. OnChangeNation applies the
 * reply and closes the window, and OnDidExit then decides whether the tutorial follows.
 */
#include "src/home/profile/FlagWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/data/player/UserData.h"
#include "src/home/profile/ChangeNationSureWindow.h"
#include "src/home/profile/NationCondom.h"
#include "src/home/profile/SingleFlag.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

namespace {

constexpr const char* kLoseConnection = "Lose connection,please login!";

}  // namespace

void FlagWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& self = *GetGameObject();
    root = engine::Handle<engine::RectTransform>(Part<engine::RectTransform>(self, "Bg/root"));
    flag = engine::Handle<engine::Image>(Part<engine::Image>(self, "Bg/flag"));
    btnChoose = engine::Handle<engine::Button>(Part<engine::Button>(self, "Bg/btnChoose"));
    btnClose = engine::Handle<engine::GameObject>(TemplateChild(self, "btnClose"));
    BindButton("btnClose", [this] { OnClickClose(); });
    BindButton("Bg/btnChoose", [this] { OnClickChoose(); });
}

void FlagWindow::Start() {
    BaseWindow::Start();
    engine::RectTransform* cells = root.Get();
    if (!cells) return;
    engine::GameObject& parent = *cells->GetGameObject();
    // Each cell gets a handle back to this window for reporting its taps. Children without a
    // SingleFlag are passed over.
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        if (auto* cell = parent.Child(i)->GetComponent<SingleFlag>()) {
            cell->flagWindow = engine::Handle<FlagWindow>(this);
            flags.emplace_back(cell);
        }
    }
}

// ---- Showing.

void FlagWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    // Only `changed` is reset here. `HideClose` belongs to the opener for this showing and is
    // cleared in OnDidExit.
    changed = false;
}

engine::Routine FlagWindow::EnterAnimatoion() {
    // Transparent through the 0.1 s wait, so the selection left by an earlier showing is not seen
    // before Init replaces it. The fade to full alpha then takes 0.3 s.
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(0);
    // By then every cell has read its code on its first frame.
    co_await engine::WaitSeconds(kCellSetUpSeconds);
    Init();
    co_await FadeWindow(1, kFadeSeconds);
}

void FlagWindow::Init() {
    if (engine::GameObject* close = btnClose.Get()) close->SetActive(!HideClose);
    std::string code = UserData::GetInstance().GetNation();
    // Worked out before `code` is replaced, because it also decides the button. A player with
    // nation "DE" starts with the button off until another flag is tapped; a player without a
    // nation gets the platform's country and an active button.
    const bool none = GameUtil::IsNullOrEmpty(code);
    // The platform's country as it comes: a first choice, confirmable at once.
    if (none) code = SDKManager::GetCountry();
    SetChooseEnabled(none);
    for (engine::Handle<SingleFlag>& handle : flags) {
        SingleFlag* cell = handle.Get();
        if (!cell) continue;
        if (cell->nation == code) {
            cell->Select();
        } else {
            cell->UnSelect();
        }
    }
    // With neither a player nation nor a platform country, the unknown-nation code stands in, so
    // the large picture still has something to show.
    nation = GameUtil::IsNullOrEmpty(code) ? std::string(SDKManager::kUnknownFlagNation) : code;
    ShowFlag(nation);
}

void FlagWindow::ShowFlag(const std::string& code) {
    engine::Image* image = flag.Get();
    if (!image) return;
    // A code without a picture shows the unknown-nation flag here, where FlagUpdater would leave
    // its image empty.
    image->SetSprite(SDKManager::GetTWFlagSprite(code).value_or(
        std::string("game_flag/") + SDKManager::kUnknownFlagNation));
    image->GetGameObject()->SetActive(true);
}

void FlagWindow::SetChooseEnabled(bool on) {
    engine::Button* button = btnChoose.Get();
    if (!button) return;
    // Interactability blocks the press; the grey image only shows it, and is skipped when the
    // button's object has no image.
    button->SetInteractable(on);
    if (auto* image = button->GetGameObject()->GetComponent<engine::Image>()) image->SetGrey(!on);
}

// ---- Choosing.

void FlagWindow::ClickFlag(SingleFlag& cell) {
    // The other cells are cleared first, so one selection remains. The tapped cell is left out of
    // the loop and selected afterwards.
    for (engine::Handle<SingleFlag>& handle : flags) {
        SingleFlag* other = handle.Get();
        if (other && other != &cell) other->UnSelect();
    }
    cell.Select();
    // The "TW" cell stands for the code "TPE". The mapping must come before the comparison below:
    // for a player whose nation is "TPE", a tap on "TW" gives "TPE", which equals the current
    // nation, so the button stays off.
    nation = cell.nation == "TW" ? std::string("TPE") : cell.nation;
    SetChooseEnabled(nation != UserData::GetInstance().GetNation());
    ShowFlag(nation);
}

void FlagWindow::OnClickChoose() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // With a count of 1 the request goes out at once; with 0 the price dialog comes first. A retry
    // after a failed change also enters here, so it takes the free or paid path by the count at
    // that moment.
    if (UserData::GetInstance().FreeNationCount <= 0) {
        // The dialog keeps a handle, not a pointer, because this window may be gone when
        // "Continue" runs.
        engine::Handle<FlagWindow> self(this);
        ui->Show(UIWindowName::ChangeNationSure, false, [self](BaseWindow* window) {
            auto* dialog = dynamic_cast<ChangeNationSureWindow*>(window);
            if (!dialog) return;
            dialog->OnClickContinueButton = [self] {
                if (FlagWindow* flags = self.Get()) flags->OnClickSureWindowContinue();
            };
        });
        return;
    }
    ui->Show(UIWindowName::Waiting, false);
    SendChange();
}

void FlagWindow::OnClickSureWindowContinue() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const UserData& user = UserData::GetInstance();
    // Cash equal to the price is enough: at a price of 50, a player with 50 goes on and one with
    // 49 is led to the shop. Nothing is deducted here; the balances come with the server's reply.
    if (user.GetCash() >= user.ChangeNationCost) {
        ui->Show(UIWindowName::Waiting, false);
        SendChange();
        return;
    }
    ui->Close(WindowName(), true, false);
    // Set before the message, so the cash page is already chosen when the listeners switch to the
    // shop.
    CoinShopWindow::gotoPage = ShopPageEnum::Cash;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
}

void FlagWindow::OnClickLogin() { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReLogin); }

// Callers have already put up `Waiting`, so the path without a client has to close it itself;
// otherwise OnChangeNation does so when the reply arrives.
void FlagWindow::SendChange() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) {
        engine::Log::Error("Flag: no server client; the nation change is not sent");
        if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Waiting);
        return;
    }
    // Taken before the request leaves, so the balances kept for a later check cannot already
    // include this change's charge.
    spend_ = LostSpend::Before();
    net->CountryReplace(nation, NetCallback::Bind(this, &FlagWindow::OnChangeNation));
}

void FlagWindow::OnChangeNation(const NetResponse& data) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (data.IsError) {
        // Without a connection the balance check is skipped and the only way on is to log in
        // again.
        if (!HttpNetWork::isConnect) {
            ui->Close(UIWindowName::Waiting);
            engine::Handle<FlagWindow> self(this);
            Tips::SingleWritten(kLoseConnection, "Continue", [self] {
                if (FlagWindow* window = self.Get()) window->OnClickLogin();
            });
            return;
        }
        // Never sent again blind: a paid change that landed has been charged.
        ui->Close(UIWindowName::Waiting);
        engine::Handle<FlagWindow> self(this);
        // The first callback takes the change as made and finishes through Changed; the second
        // starts over from OnClickChoose, including the price dialog when no free change is left.
        spend_.Check(
            self, data.Error,
            [self] {
                if (FlagWindow* window = self.Get()) window->Changed();
            },
            [self] {
                if (FlagWindow* window = self.Get()) window->OnClickChoose();
            });
        return;
    }
    ui->Close(UIWindowName::Waiting);
    const std::optional<NationCondom> reply = NationCondom::Read(data.Data, JsonMapper::Mode::Plain);
    // Success needs both code "200" and a readable record. Only a "200" without a record is logged
    // as an error; other codes are plain refusals. In both cases the player's nation and the
    // window stay as they were.
    if (!reply || reply->code != "200" || !reply->data) {
        if (reply && reply->code == "200")
            engine::Log::Error("Flag: the nation reply does not read (" + reply->error + "); nothing changed");
        Tips::Single(data.Error, "Continue", nullptr);
        return;
    }
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{"reset_success", false});
    const NationData& result = *reply->data;
    result.balances.Apply("Flag", ServerBalances::Show::Now, ServerBalances::Show::Now,
                          ServerBalances::Order::CashFirst);
    UserData& user = UserData::GetInstance();
    user.FreeNationCount = result.country.count;
    user.ChangeNationCost = result.country.cost;
    // The name comes from the reply, not from `nation`, so the server's version is the one kept.
    user.SetNation(result.country.name);
    // Must be set before the window closes, because OnDidExit reads it.
    changed = true;
    ui->Close(WindowName(), true, false);
}

// The free changes left and the next price come with the next login.
void FlagWindow::Changed() {
    // No reply record exists on this path, so the code that was sent is used as the new nation.
    UserData::GetInstance().SetNation(nation);
    changed = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

// ---- Closing.

void FlagWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void FlagWindow::OnBack() {
    if (!HideClose) OnClickClose();
}

// The first run leads into the tutorial only after a change; a showing closed by a re-login or a lost
// connection (every window closed) starts nothing.
void FlagWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    // Worked out before both flags are cleared. A first run that ended without a change gives
    // false, and so does an ordinary showing with one.
    const bool firstRun = HideClose && changed;
    HideClose = false;
    changed = false;
    if (firstRun) ManagerScene::SwapController(MessageDefine::CLOSE_MENU, ManagerScene::GuideGame);
}

}  // namespace game
