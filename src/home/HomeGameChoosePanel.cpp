/*
 * Finds the chooser's parts once in Awake and keeps handles to them; SetModel then shows the list
 * of the given mode and hides the other.
 */
#include "src/home/HomeGameChoosePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/shell/TemplatePart.h"

namespace game {

void HomeGameChoosePanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    pvpPanel = engine::Handle<engine::GameObject>(TemplateChild(root, "pvpPanel"));
    huntingPanel = engine::Handle<engine::GameObject>(TemplateChild(root, "huntingPanel"));
    if (auto* back = TemplatePart<engine::Button>(root, "btnBack"))
        back->OnClick().AddListener([this] { OnClickBack(); });
}

void HomeGameChoosePanel::SetModel(ChooseModel md) {
    model = md;
    // Each panel compares the mode with its own, so PVP turns hunting off and arenas on; a panel
    // the handle cannot give is skipped.
    if (engine::GameObject* hunting = huntingPanel.Get()) hunting->SetActive(md == ChooseModel::HUNTING);
    if (engine::GameObject* pvp = pvpPanel.Get()) pvp->SetActive(md == ChooseModel::PVP);
    isInited = true;
}

void HomeGameChoosePanel::OnClickBack() { GetGameObject()->SetActive(false); }

}  // namespace game
