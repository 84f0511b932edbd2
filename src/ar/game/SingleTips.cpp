/*
 * Fills one notice row from tipData and removes it when its time is up. Awake looks up the parts
 * and Start writes them once, so tipData must be set before Start; a later change does not show.
 * Parts the layout lacks are skipped.
 */
#include "src/ar/game/SingleTips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void SingleTips::Awake() {
    engine::GameObject& root = *GetGameObject();
    shooter_ = TemplatePart<engine::Text>(root, "shooter");
    dest_ = TemplatePart<engine::Text>(root, "dest");
    kill_ = root.FindChild("kill");
    // Puts the row at its anchor, whatever offset the template carries.
    if (auto* rect = root.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
}

void SingleTips::Start() {
    engine::Text* shooter = shooter_.Get();
    engine::Text* dest = dest_.Get();
    // A leave notice concerns one player only: the name goes into "dest", while the shooter text
    // is emptied and the kill icon hidden.
    if (tipData.tipType == TipType::Leave) {
        if (dest) {
            dest->SetText(tipData.dest + " " + engine::LocalizationTable::Instance().Translate("ar_left_the_game"));
            dest->SetColor(leaveColor);
        }
        if (shooter) shooter->SetText("");
        if (engine::GameObject* icon = kill_.Get()) icon->SetActive(false);
        return;
    }
    if (dest) {
        dest->SetText(tipData.dest);
        dest->SetColor(engine::Color::Red());
    }
    if (engine::GameObject* icon = kill_.Get()) icon->SetActive(true);
    if (shooter) {
        shooter->SetText(tipData.shooter);
        // By session id: two phones may carry the same name, or none at all.
        const bool mine = tipData.shooterId == ARGameConfig::self.kcpId;
        shooter->SetColor(mine ? myNameColor : engine::Color::White());
    }
}

void SingleTips::Update() {
    age_ += engine::Time::DeltaTime();
    if (age_ >= kLifeSeconds) engine::Destroy(GetGameObject());
}

}  // namespace game
