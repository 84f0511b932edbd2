#include "src/startup/StartScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "src/platform/ads/MopubCenter.h"
#include "src/platform/bridge/LogManager.h"
#include "src/platform/notify/Notification.h"
#include "src/shell/windows/UIRoot.h"
#include "src/startup/starter.h"

namespace game {

void StartScene::Register() {
    engine::World::Instance().RegisterScene(kName, [] {
        // Every window, cell and model is parsed while the player logs in, so that no later frame parses
        // one the first time it is shown.
        engine::Resources::PrefetchTrees();
        UIRoot::Create();
        // The scene's 3D view: every mode's controller takes it as its shot camera.
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        engine::GameObject* services = engine::GameObject::Create("PlatformServices");
        services->SetPersistent(true);
        services->AddComponent<LogManager>();
        services->AddComponent<MopubCenter>();
        services->AddComponent<Notification>();
        engine::GameObject::Create("starter")->AddComponent<starter>();
    });
}

}  // namespace game
