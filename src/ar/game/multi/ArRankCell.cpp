/*
 * Fills one rank row a single time: Awake looks up the parts, then Start writes the values into
 * them, so changes to the fields after Start do not show.
 */
#include "src/ar/game/multi/ArRankCell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void ArRankCell::Awake() {
    engine::GameObject& root = *GetGameObject();
    rank_ = TemplatePart<engine::Text>(root, "rank");
    deviceName_ = TemplatePart<engine::Text>(root, "deviceName");
    killTxt_ = TemplatePart<engine::Text>(root, "killTxt");
    dieTxt_ = TemplatePart<engine::Text>(root, "dieTxt");
    selfBg_ = root.FindChild("selfBg");
}

void ArRankCell::Start() {
    // The row is this phone's own when its grade carries the local id; that decides both colour
    // and background.
    const bool own = Grade.kcpId == ARGameConfig::self.kcpId;
    useColor = own ? selfColor : engine::Color::White();
    if (engine::GameObject* bg = selfBg_.Get()) bg->SetActive(own);
    if (engine::Text* t = rank_.Get()) {
        t->SetText(std::to_string(RankNum));
        t->SetColor(useColor);
    }
    if (engine::Text* t = deviceName_.Get()) {
        t->SetText(User.deviceName);
        t->SetColor(useColor);
    }
    // Kills and deaths keep the template's colour; `useColor` goes to rank and name.
    if (engine::Text* t = killTxt_.Get()) t->SetText(std::to_string(Grade.kill));
    if (engine::Text* t = dieTxt_.Get()) t->SetText(std::to_string(Grade.die));
}

}  // namespace game
