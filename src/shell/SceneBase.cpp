/*
 * Publishes the scene's transform as ManagerScene::CurScene before OnAwake runs, so a derived
 * scene's hook can already use it.
 */
#include "src/shell/SceneBase.h"

#include "engine/core/Transform.h"
#include "src/shell/ManagerScene.h"

namespace game {

void SceneBase::Awake() {
    ManagerScene::CurScene = &GetTransform();
    OnAwake();
}

void SceneBase::OnDestroy() { OnSceneDestroy(); }

}  // namespace game
