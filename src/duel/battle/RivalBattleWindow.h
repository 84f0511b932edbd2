#pragma once

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/duel/battle/DuelBattleWindow.h"
#include "src/duel/battle/hud/DuelEmojiBot.h"
#include "src/duel/battle/hud/DuelEquipBadges.h"

namespace game {

// A battle window against a live opponent (the online duel, the Wi-Fi duel): besides what DuelBattleWindow
// runs it shows both arrows' badges beside the wind and, on the opponent's turns, the button of his
// equipment panel (his items at level 1), and it has the emoji button and bubbles (DuelEmojiBot), answering
// "Msg_EmojiPanelCLosed". Layout parts under the window: "equipBtn", "equipInfo" with "close", "BtnEmoji"
// and those of DuelEquipBadges and DuelEmojiBot. Main thread only.
class RivalBattleWindow : public DuelBattleWindow {
public:
    DuelEquipBadges::Frames frameSprites = {"equip/frame_1", "equip/frame_2", "equip/frame_3",
                                            "equip/frame_4"};  // item frames by quality, Normal first

    void Awake() override;

    void OnClickOpenEquipInfo();
    void OnClickColseEquipInfo();
    void OnClickEmoji();

protected:
    // The opponent's bow, arrow and sight categories.
    struct Items {
        int bow = 0, arrow = 0, sight = 0;
    };

    void Listen(bool on) override;
    // The local player's arrow category.
    virtual int MyArrow() const = 0;
    // The opponent's items, once known.
    virtual std::optional<Items> OpponentItems() const = 0;
    std::optional<int> OpponentArrow() const override;

    // Both arrows' badges beside the wind, and the opponent's equipment panel.
    void SetBadges();
    // At a turn's banner: the equipment button only on the opponent's turn, the panel closed.
    void ShowEquipButton();

    engine::Handle<engine::GameObject> equipBtn, equipInfo;
    DuelEquipBadges badges_;
    DuelEmojiBot emoji_;

private:
    void OnEmojiPanelClosed(const funmsg::Payload&);
};

}  // namespace game
