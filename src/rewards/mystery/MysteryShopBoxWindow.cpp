/*
 * Keeps the boxes page in step with the shared offers. Init filters the offers into pairs of
 * position and type, then either rebinds the present cells or has Make build them anew. The lists
 * items and shown_ run in parallel, so entry k of one belongs to entry k of the other.
 */
#include "src/rewards/mystery/MysteryShopBoxWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/rewards/mystery/MysteryShopBoxItem.h"
#include "src/rewards/mystery/MysteryShopTips.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void MysteryShopBoxWindow::Awake() {
    content_ = engine::Handle<engine::GameObject>(TemplateChild(*GetGameObject(), "content"));
}

void MysteryShopBoxWindow::Init(const std::vector<MysteryBoxItem>& offers) {
    Shown shown;
    // The original position is kept: types 0, 2, 1 give (0, 0) and (2, 1), so the second cell
    // binds to offer 2.
    for (size_t i = 0; i < offers.size(); ++i)
        if (offers[i].boxType == 0 || offers[i].boxType == 1) shown.emplace_back(i, offers[i].boxType);
    if (!inited || shown != shown_) {
        Make(shown);
        return;
    }
    for (size_t k = 0; k < items.size(); ++k)
        if (MysteryShopBoxItem* cell = items[k].Get()) cell->Bind(shown_[k].first);
}

void MysteryShopBoxWindow::Make(const Shown& shown) {
    engine::GameObject* parent = content_.Get();
    if (!parent) {
        engine::Log::Error("MysteryShopBoxWindow: the boxes page has no \"content\"; no box is shown");
        return;
    }
    MysteryClearCells(items);
    shown_.clear();
    inited = true;
    for (const auto& [index, type] : shown) {
        engine::GameObject* made =
            ResourcesManager::InstantiateSync(kTemplates[type], parent, "MysteryShopBoxWindow");
        auto* cell = made ? made->GetComponent<MysteryShopBoxItem>() : nullptr;
        if (!cell) continue;
        made->SetActive(true);
        cell->Bind(index);
        items.emplace_back(cell);
        // Only cells really made are recorded, so after a failed template the next Init sees a
        // difference and builds again.
        shown_.emplace_back(index, type);
    }
}

std::vector<MysteryShopBoxItem*> MysteryShopBoxWindow::Items() const {
    std::vector<MysteryShopBoxItem*> out;
    for (const auto& cell : items) out.push_back(cell.Get());
    return out;
}

}  // namespace game
