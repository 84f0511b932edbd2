/*
 * Presents the outcome of a duel and uncovers it row by row. On entering, Init writes the texts
 * from OneVsOneGameConfig and RealPVPGameData and hides the marks, coins and cups; once the window
 * is in, the Reveal routine brings them back in order, with coins and winner mark last. Both sides
 * go through the same Side code, told apart by address where they differ. Leave ends it by
 * dropping the battle data and the opponent's record, then opening the next screen.
 */
#include "src/wifi/match/WifiOverWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ProjectConst.h"
#include "src/duel/battle/WifiPlayerInfoComponent.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"
#include "src/wifi/lobby/HomeSearchWindow.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

}  // namespace

// Part names are built from the prefix, so "self" finds "selfComp", "selfWin" and "selfCoin"; the
// cups and score texts are bound by SetCups from the same prefix.
void WifiOverWindow::BindSide(engine::GameObject& root, const std::string& prefix, Side& side) {
    side.comp = Part<WifiPlayerInfoComponent>(root, (prefix + "Comp").c_str());
    side.win = TemplateChild(root, prefix + "Win");
    side.coin = Part<engine::Text>(root, (prefix + "Coin").c_str());
    side.Bind(root, prefix);
}

void WifiOverWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    BindSide(root, "self", self_);
    BindSide(root, "opp", opp_);
    set3 = TemplateChild(root, "set3");
    set4 = TemplateChild(root, "set4");
    BindButton("backBtn", [this] { OnClickBack(); });
    BindButton("againBtn", [this] { OnClickAgain(); });
    BindOperation("DoTextAnimation", [this](const std::string&) { DoTextAnimation(); });
    BindOperation("DoBoxAnim", [this](const std::string&) { DoBoxAnim(); });
    BindOperation("DOwinAnim", [this](const std::string&) { DOwinAnim(); });
}

std::string WifiOverWindow::TotalText(int total) { return std::to_string(total < 0 ? 0 : total); }

std::string WifiOverWindow::ShootOffText(int side) {
    // The shoot-off is stored as shot 1 of round 4. Side 1 is the player; any other number reads
    // the opponent.
    const std::optional<OneShotData> shot = side == 1 ? C::GetSelfGrade(4, 1) : C::GetOppGrade(4, 1);
    if (!shot || !shot->valid) return "-- cm";
    // The stored distance is scaled by 100, so 0.0123 reads "1.23 cm"; the decimal mark follows
    // the current culture.
    return engine::NumberFormat::Format("{0:F2} cm", static_cast<double>(shot->distance) * 100,
                                        ProjectConst::GetCurrentCulture());
}

std::string WifiOverWindow::CoinText(bool won, long long bet) {
    // The sign comes from won and not from the number, so bet has to be the plain, non-negative
    // stake.
    return engine::NumberFormat::Format(won ? "+{0:N0}" : "-{0:N0}", bet, ProjectConst::GetCurrentCulture());
}

void WifiOverWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    Init();
    SDKManager::SetChallengeEnable(true);
}

void WifiOverWindow::Init() {
    if (WifiPlayerInfoComponent* comp = self_.comp.Get()) {
        comp->SetPlayerData(RealPVPGameData::selfData);
        comp->GetGameObject()->SetActive(true);
    }
    if (WifiPlayerInfoComponent* comp = opp_.comp.Get()) {
        // With no opponent record, a default one is shown, so the panel does not keep the data of
        // an earlier duel.
        comp->SetPlayerData(RealPVPGameData::oppData.value_or(SinglePlayerData{}));
        comp->GetGameObject()->SetActive(true);
    }
    // Two sets are filled in even if totalRounds is lower. With 4 rounds this stays 3, and the
    // fourth text is written below as a distance instead of a total.
    const int sets = C::totalRounds >= 3 ? 3 : 2;
    for (int set = 1; set <= sets; ++set) {
        SetPartText(self_.score[static_cast<size_t>(set - 1)], TotalText(C::GetRoundTotalScoreSelf(set)));
        SetPartText(opp_.score[static_cast<size_t>(set - 1)], TotalText(C::GetRoundTotalScoreOpp(set)));
    }
    SetShown(set3, C::totalRounds >= 3);
    SetShown(set4, C::totalRounds >= 4);
    if (C::totalRounds >= 4) {
        SetPartText(self_.score[3], ShootOffText(1));
        SetPartText(opp_.score[3], ShootOffText(2));
    }
    // Undoes what an earlier reveal left visible, which matters when the window is reused.
    for (Side* side : {&self_, &opp_}) {
        SetShown(side->win, false);
        if (engine::Text* coin = side->coin.Get()) coin->GetGameObject()->SetActive(false);
        side->Hide();
    }
}

// Ends at once; a window shown again from the cache comes back from its faded exit.
engine::Routine WifiOverWindow::EnterAnimatoion() {
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1);
    co_return;
}

void WifiOverWindow::OnDidEnter() {
    FadeInOutWindow::OnDidEnter();
    DoTextAnimation();
}

void WifiOverWindow::OnBack() {
    // Leave turns interaction off, so the back key cannot leave a second time.
    if (Interactable()) OnClickBack();
}

// ---- The reveal.

void WifiOverWindow::DoTextAnimation() {
    // Entering the window and a clip may both ask for the reveal; a running one goes on and is not
    // restarted. After it has ended, a new call plays it again.
    if (reveal_.IsRunning()) return;
    reveal_ = StartRoutine(Reveal());
}

void WifiOverWindow::DoBoxAnim() { DoTextAnimation(); }

// The cups compare the totals as stored: a set without a shot (-1) loses to a set of 0.
void WifiOverWindow::RevealSet(int set) {
    SetCups::Reveal(self_, opp_, set, C::GetRoundTotalScoreSelf(set), C::GetRoundTotalScoreOpp(set));
}

// Each row is followed by a pause of 0.8 s, so coins and winner mark come at 1.6 s after two sets,
// at 2.4 s after three and at 3.2 s when there was a shoot-off.
engine::Routine WifiOverWindow::Reveal() {
    RevealSet(1);
    co_await engine::WaitSeconds(kRevealStep);
    RevealSet(2);
    co_await engine::WaitSeconds(kRevealStep);
    if (C::totalRounds >= 3) {
        RevealSet(3);
        co_await engine::WaitSeconds(kRevealStep);
    }
    if (C::totalRounds >= 4) {
        const bool oppAhead = C::Player2WonSet >= C::Player1WonSet;
        for (Side* side : {&self_, &opp_}) {
            engine::Text* t = side->score[3].Get();
            if (!t) continue;
            t->GetGameObject()->SetActive(true);
            const bool ahead = side == &opp_ ? oppAhead : !oppAhead;
            t->SetColor(engine::Color::White().WithAlpha(ahead ? 1 : kDimmed));
        }
        co_await engine::WaitSeconds(kRevealStep);
    }
    ShowCoins();
    DOwinAnim();
}

// Coins need a login, a confirmed result and a winner; otherwise both texts stay hidden. Both
// sides use the player's own bet: with 1000 at stake and set points 6 to 4, the player reads
// "+1,000" and the opponent "-1,000".
void WifiOverWindow::ShowCoins() {
    const bool level = C::Player1WonSet == C::Player2WonSet;
    const bool shown = HttpNetWork::isLogin && C::hasGetWifiResult && !level;
    const bool won = C::Player1WonSet > C::Player2WonSet;
    const long long bet = RealPVPGameData::selfData.bet;
    for (Side* side : {&self_, &opp_}) {
        engine::Text* coin = side->coin.Get();
        if (!coin) continue;
        coin->GetGameObject()->SetActive(shown);
        if (shown) coin->SetText(CoinText(side == &self_ ? won : !won, bet));
    }
}

// Both comparisons are strict, so equal set points show no mark. The call only sets visibility
// from the points, so repeating it does no harm.
void WifiOverWindow::DOwinAnim() {
    SetShown(self_.win, C::Player1WonSet > C::Player2WonSet);
    SetShown(opp_.win, C::Player1WonSet < C::Player2WonSet);
}

// ---- Leaving.

void WifiOverWindow::OnClickBack() { Leave(false); }

void WifiOverWindow::OnClickAgain() { Leave(true); }

void WifiOverWindow::Leave(bool again) {
    SetInteractable(false);
    C::battleData.reset();
    RealPVPGameData::oppData.reset();
    // Set before the lobby opens below, and only for index 1, so that just one of the two phones
    // creates the new room.
    if (again && RealPVPGameData::my_index == 1) HomeSearchWindow::AutoCreateRoom = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::WifiOver, true, false);
    Lobby::Open(again ? UIWindowName::HomeSearch : UIWindowName::Home);
}

}  // namespace game
