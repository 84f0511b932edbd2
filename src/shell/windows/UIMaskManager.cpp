/*
 * Shows, hides and reorders the game object this component sits on, and lets other code reach it
 * through one handle that Awake fills and OnDestroy empties.
 */
#include "src/shell/windows/UIMaskManager.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
engine::Handle<UIMaskManager> maskInstance;
}

UIMaskManager* UIMaskManager::Instance() { return maskInstance.Get(); }

void UIMaskManager::Awake() { maskInstance = this; }

void UIMaskManager::OnDestroy() {
    // Another instance may have taken the handle in its own Awake, so only the current holder
    // clears it.
    if (maskInstance.Get() == this) maskInstance.Reset();
}

void UIMaskManager::SetMaskActive(bool active) { GetGameObject()->SetActive(active); }

void UIMaskManager::SetMaskSiblingIndex(int index) { GetGameObject()->SetSiblingIndex(index); }

int UIMaskManager::MaskSiblingIndex() const { return GetGameObject()->SiblingIndex(); }

bool UIMaskManager::MaskActive() const { return GetGameObject()->ActiveSelf(); }

}  // namespace game
