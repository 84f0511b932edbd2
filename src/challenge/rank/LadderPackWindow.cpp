/*
 * Shows a reward box in a dialog: parts are bound once, and the contents are drawn on each entry.
 */
#include "src/challenge/rank/LadderPackWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void LadderPackWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    contents_.Bind(root);
    boxAnim = Part<engine::Animator>(root, "Bg/pack");
    if (auto* close = Part<engine::Button>(root, "Bg/closeBtn"))
        close->OnClick().AddListener([this] { OnClickClose(); });
}

void LadderPackWindow::OnEnter() {
    DialogWindow::OnEnter();
    // Filled here and not in Awake because the cached window can be opened again with another
    // slot.
    contents_.Fill(slot_);
}

void LadderPackWindow::OnDidEnter() {
    DialogWindow::OnDidEnter();
    if (auto* animator = boxAnim.Get()) {
        animator->SetEnabled(true);
        animator->Play(kBoxState);
    }
}

}  // namespace game
