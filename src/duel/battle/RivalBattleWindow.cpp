/*
 * Adds the opponent's equipment and the emoji controls to the base duel window. Clicks and the
 * emoji message are passed on to the two helper members, which Awake binds to the layout. What is
 * known of the opponent comes from OpponentItems, which may be empty, so each use checks it first.
 */
#include "src/duel/battle/RivalBattleWindow.h"

#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

void RivalBattleWindow::Awake() {
    DuelBattleWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    equipBtn = TemplateChild(root, "equipBtn");
    equipInfo = TemplateChild(root, "equipInfo");
    badges_.Bind(root);
    emoji_.Bind(root);
    BindButton("equipBtn", [this] { OnClickOpenEquipInfo(); });
    BindButton("equipInfo/close", [this] { OnClickColseEquipInfo(); });
    BindButton("BtnEmoji", [this] { OnClickEmoji(); });
}

void RivalBattleWindow::Listen(bool on) {
    DuelBattleWindow::Listen(on);
    using W = RivalBattleWindow;
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_EmojiPanelCLosed, &W::OnEmojiPanelClosed},
    };
    // The table holds member pointers without an object, so one static copy serves every window;
    // this is supplied at the call.
    Bus().Listen(on, this, table);
}

std::optional<int> RivalBattleWindow::OpponentArrow() const {
    if (const std::optional<Items> opp = OpponentItems()) return opp->arrow;
    return std::nullopt;
}

void RivalBattleWindow::SetBadges() {
    badges_.ShowMine(frameSprites, MyArrow());
    // While the items are unknown the opponent's badges are left untouched, so SetBadges has to be
    // called again once they arrive.
    if (const std::optional<Items> opp = OpponentItems())
        badges_.ShowOpponent(frameSprites, opp->bow, opp->arrow, opp->sight);
}

void RivalBattleWindow::ShowEquipButton() {
    SetShown(equipBtn, !MyShot());
    // Closes a panel left open from an earlier turn, whose button may now be hidden.
    SetShown(equipInfo, false);
}

void RivalBattleWindow::OnClickOpenEquipInfo() {
    SetShown(equipInfo, true);
    // The panel opens even before the items are known; its cards are then not asked for.
    if (OpponentItems()) badges_.ShowOpponentCards();
}

void RivalBattleWindow::OnClickColseEquipInfo() { SetShown(equipInfo, false); }

void RivalBattleWindow::OnClickEmoji() { emoji_.OnClickEmoji(); }
void RivalBattleWindow::OnEmojiPanelClosed(const funmsg::Payload&) { emoji_.OnEmojiPanelClosed(); }

}  // namespace game
