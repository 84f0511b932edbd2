/*
 * Projects the hand's front sight onto the screen, moves the marker there in canvas units and
 * restarts its skeleton animation. Bind comes first: with an empty marker handle PlaceOver only
 * logs, and hiding does nothing. Hiding moves the marker away and leaves its object active.
 */
#include "src/duel/battle/hud/AimMarker.h"

#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/RectTransform.h"
#include "src/data/player/UserData.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"

namespace game {

void AimMarker::Bind(engine::GameObject& window) {
    marker_ = BaseWindow::Part<engine::RectTransform>(window, "zhunxing");
    skeleton_ = BaseWindow::Part<engine::SkeletalAnimation2D>(window, "zhunxing");
}

void AimMarker::PlaceOver(Breath* hand, std::optional<float> fixedScale,
                          std::optional<engine::Vector2> screenOrigin) {
    engine::RectTransform* marker = marker_.Get();
    engine::Camera* camera = engine::Camera::Main();
    engine::Transform* sight = hand ? hand->GetZhunxing() : nullptr;
    if (!marker || !camera || !sight) {
        engine::Log::Warning("AimMarker: no marker, camera or front sight; the aim marker is not shown");
        return;
    }
    const engine::Vector3 point = camera->WorldToScreenPoint(sight->Position());
    // The offset from the origin is what gets converted: a sight at pixel (700, 400) with the
    // origin at (640, 360) gives (60, 40) pixels.
    const engine::Vector2 front = screenOrigin ? *screenOrigin : GameShare::GetFrontSight();
    marker->SetAnchoredPosition(
        GameUtil::ScreenToCanvasUnits(*marker->GetGameObject(), {point.x - front.x, point.y - front.y}));
    // A field of view of 60 gives 0.73, and zooming in to 30 doubles it to 1.46.
    const float scale = fixedScale ? *fixedScale : kFov / camera->FieldOfView() * kScale;
    marker->GetTransform().SetLocalScale({scale, scale, scale});
    if (engine::SkeletalAnimation2D* skeleton = skeleton_.Get()) {
        // An `aim_speed` of 1 plays the closing-in at normal rate and 3 at double rate. The queued
        // "animation3" keeps its own rate.
        const double speed = UserData::GetInstance().GetEquipSightData().aim_speed;
        if (auto entry = skeleton->SetAnimation(0, "animation2", false))
            entry->timeScale = static_cast<float>((speed + 1) * 0.5);
        skeleton->AddAnimation(0, "animation3", false);
    }
}

void AimMarker::Hide() {
    HideAt({-2.0f * static_cast<float>(engine::Screen::Width()),
            -2.0f * static_cast<float>(engine::Screen::Height())});
}

void AimMarker::HideAt(engine::Vector2 anchoredPosition) {
    if (engine::RectTransform* marker = marker_.Get()) marker->SetAnchoredPosition(anchoredPosition);
}

}  // namespace game
