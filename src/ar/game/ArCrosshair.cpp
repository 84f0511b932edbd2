/*
 * Puts the crosshair over the sight of the drawn bow. Aim finds the sight through the shared hand
 * in ARGameConfig and the camera through the current scene controller, projects one with the other
 * and passes the result to Place.
 */
#include "src/ar/game/ArCrosshair.h"

#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/RectTransform.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/verararo/aim/Breath.h"

namespace game::ArCrosshair {

void Place(engine::RectTransform* crosshair, engine::Vector2 position) {
    if (crosshair) crosshair->SetAnchoredPosition(position);
}

void Aim(engine::RectTransform* crosshair, engine::SkeletalAnimation2D* animation, const char* cameraPath) {
    if (!engine::Input::GetMouseButton(0)) return;
    Breath* hand = ARGameConfig::HandBreath1.Get();
    engine::Transform* sight = hand ? hand->GetZhunxing() : nullptr;
    engine::GameObject* controller = ManagerScene::CurSceneController.Get();
    engine::GameObject* cam = controller ? controller->FindChild(cameraPath) : nullptr;
    engine::Camera* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
    // All lookups come before the first change, so a missing hand, sight or camera leaves the
    // crosshair as it was.
    if (!sight || !camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(sight->Position());
    // Moves the origin from the screen's corner to its centre: on a 1000 by 2000 screen the point
    // (600, 900) becomes (100, -100).
    Place(crosshair, {screen.x - engine::Screen::Width() / 2.0f, screen.y - engine::Screen::Height() / 2.0f});
    if (crosshair) crosshair->GetTransform().SetLocalScale({kScale, kScale, 1});
    if (animation) {
        const double aim = UserData::GetInstance().GetEquipSightData().aim_speed;
        // An aim_speed of 1 plays at normal speed, 0 at half and 3 at double.
        animation->SetTimeScale(static_cast<float>((aim + 1) / 2));
        animation->SetAnimation(0, "animation2", false);
        animation->AddAnimation(0, "animation3", false);
    }
}

}  // namespace game::ArCrosshair
