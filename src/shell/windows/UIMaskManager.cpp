#include "src/shell/windows/UIMaskManager.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
engine::Handle<UIMaskManager> instance;
}

UIMaskManager* UIMaskManager::Instance() { return instance.Get(); }

void UIMaskManager::Awake() { instance = this; }

void UIMaskManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void UIMaskManager::SetMaskActive(bool active) { GetGameObject()->SetActive(active); }

void UIMaskManager::SetMaskSiblingIndex(int index) { GetGameObject()->SetSiblingIndex(index); }

int UIMaskManager::MaskSiblingIndex() const { return GetGameObject()->SiblingIndex(); }

bool UIMaskManager::MaskActive() const { return GetGameObject()->ActiveSelf(); }

}  // namespace game
