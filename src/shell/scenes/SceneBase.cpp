/*
 * Seals both engine callbacks, so the scene root is already set when a derived OnAwake runs.
 */
#include "src/shell/scenes/SceneBase.h"

#include "engine/core/Transform.h"
#include "src/shell/scenes/ManagerScene.h"

namespace game {

void SceneBase::Awake() {
    ManagerScene::CurScene = &GetTransform();
    OnAwake();
}

void SceneBase::OnDestroy() { OnSceneDestroy(); }

}  // namespace game
