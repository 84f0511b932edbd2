#pragma once

#include "engine/core/Component.h"

namespace game {

// An abstract scene-root component: when created it makes its own transform the scene root
// (ManagerScene::CurScene) and calls OnAwake; when destroyed it calls OnSceneDestroy. No scene derives from
// it yet; the start-up object sets the scene root itself.
class SceneBase : public engine::Component {
public:
    void Awake() final;
    void OnDestroy() final;

protected:
    SceneBase() = default;
    virtual void OnAwake() {}
    virtual void OnSceneDestroy() {}
};

}  // namespace game
