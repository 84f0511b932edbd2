#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/challenge/asymmetry/AsymmetricBoxView.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadingWindow.h"

namespace game {

struct AsymmetricMatchInfo;
enum class ShopPageEnum;

// The asymmetric arenas chooser (window Asymmetry), opened by the home panel after closing the top bar and
// the home screen, and by the matching window when a search is cancelled. It pages through the cached arenas
// one at a time: the arena's box with its card counts raised by the ladder bonus, and its fee, red while the
// coins fall short. Play sends a player short of coins to the coin-shop prompt, else opens AsymmetryMatch;
// back and the shop buttons lead to the home screen's Match or Shop page, once per showing. The first visit
// of an installation shows the explanation tip, which goes when tapped or when the window closes. Layout parts: "Bg" (grows in) with "Bg/box" and
// "Bg/box/boxImage", "Bg/card1" to "Bg/card3" (each a kind's group with its "count" text), "Bg/fee/coin",
// "Bg/addText" (optional), "Bg/leftBtn", "Bg/rightBtn", "Bg/infoBtn", "Bg/goBtn", and "btnBack",
// "cashBtn", "coinBtn" (buttons). Main thread.
class AsymmetryWindow : public FadingWindow {
public:
    static constexpr float kEnterSeconds = 0.3f;
    static constexpr float kExitSeconds = 0.5f;
    static constexpr const char* kFirstKey = "AsymmetryFirst";
    static constexpr const char* kInfoTerm = "indifference_arena_desc";
    static constexpr const char* kBonusTerm = "Number of cards obtained from all chests:";

    // The arena shown, kept for the whole run; clamped to the list on each entry.
    static int index;

    std::vector<std::string> sprites = AsymmetricBoxView::DefaultSprites();
    engine::Color feeShort = engine::Color::Red();
    engine::Color feeCovered = engine::Color::White();

    AsymmetryWindow() : FadingWindow(kEnterSeconds, kExitSeconds) {}

    void Awake() override;
    void OnDestroy() override;

    void OnClickLeft();
    void OnClickRight();
    void OnClickInfo();
    void OnClickGoto();
    void OnClick();
    void OnClickCashShop();
    void OnClicCoinShop();

    int Count() const { return count_; }

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnExit() override;
    void OnBack() override;

private:
    void Listen(bool on) override;
    void Init();
    void RefreshUI();
    void ShowBonusLine();
    void ColourFee();
    engine::Routine PopIn();
    const AsymmetricMatchInfo* Shown() const;
    void LeaveFor(ShopPageEnum section);
    void OnShowShop(const funmsg::Payload& payload);
    void RefreshCoin(const funmsg::Payload&);

    engine::Handle<engine::GameObject> bg_;
    engine::Handle<engine::GameObject> leftBtn_, rightBtn_, infoBtn_, box_;
    engine::Handle<engine::GameObject> tip_;  // the explanation tip, gone with the window
    std::array<engine::Handle<engine::GameObject>, AsymmetricBoxView::kKinds> cardRects_;
    engine::RoutineHandle popIn_;
    engine::Handle<engine::Text> coin_, addText_;
    AsymmetricBoxView boxView_;
    int count_ = 0;
    bool clicked_ = false;
    bool listening_ = false;
    int languageListener_ = -1;
};

}  // namespace game
