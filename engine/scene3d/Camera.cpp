/*
 * Keeps the list of living cameras and converts points between world, viewport and screen space.
 * Constructors and the destructor maintain the registry, which Main and AllCameras filter on each
 * call. The screen conversions scale the viewport ones by the pixel size, and the viewport ones
 * work from the field of view, aspect and an unscaled camera transform rather than from
 * ProjectionMatrix. Nothing is cached, so a change to the transform, lens or target shows in the
 * next call.
 */
#include "engine/scene3d/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {

// Never destroyed: cameras may go while other statics are torn down.
std::vector<Camera*>& Registry() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

}  // namespace

Camera::Camera() { Registry().push_back(this); }

// Registry holds bare pointers, so a camera has to leave it before its memory goes.
Camera::~Camera() { std::erase(Registry(), this); }

Camera* Camera::Main() {
    for (Camera* c : Registry()) {
        if (c->IsActiveAndEnabled() && c->GetGameObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : Registry()) {
        if (c->IsActiveAndEnabled()) cameras.push_back(c);
    }
    // A stable sort keeps registry order, which is creation order, among cameras of equal depth.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
    return cameras;
}

bool Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Error("Camera::SetFieldOfView: " + std::to_string(degrees) + " degrees refused; use (0, 180)");
        return false;
    }
    fieldOfView_ = degrees;
    return true;
}

bool Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // The negated comparisons also catch NaN; the last test refuses an infinite far plane, which
    // would pass the other two.
    if (!(nearPlane > 0.0f) || !(farPlane > nearPlane) || !std::isfinite(farPlane)) {
        Log::Error("Camera::SetClipPlanes: near " + std::to_string(nearPlane) + ", far " +
                   std::to_string(farPlane) + " refused; need 0 < near < far");
        return false;
    }
    near_ = nearPlane;
    far_ = farPlane;
    return true;
}

void Camera::SetTargetTexture(std::string name) {
    if (!name.empty() && !RenderTextureRegistry::Get(name)) {
        Log::Warning("Camera::SetTargetTexture: no render target '" + name +
                     "' yet; the camera uses the screen size until it is created");
    }
    // The name is kept even when nothing is registered under it, because the pixel size looks it
    // up again on each call.
    targetTexture_ = std::move(name);
}

int Camera::PixelWidth() const {
    if (const RenderTexture* t =
            targetTexture_.empty() ? nullptr : RenderTextureRegistry::Get(targetTexture_)) {
        return t->width;
    }
    return Screen::Width();
}

int Camera::PixelHeight() const {
    if (const RenderTexture* t =
            targetTexture_.empty() ? nullptr : RenderTextureRegistry::Get(targetTexture_)) {
        return t->height;
    }
    return Screen::Height();
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps view-space distances in world units whatever the object's scale.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one());
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView_, Aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // With a 90 degree field of view and aspect 2, view point (2, 0, 4) gives ndcX = 2 / (4 * 1 *
    // 2) = 0.25, so the result is (0.625, 0.5, 4).
    Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    // Perspective divide by view z; a point in the camera's plane has no image.
    float z = std::fabs(view.z) > 1e-12f ? view.z : 1e-12f;
    float ndcX = view.x / (z * tanHalf * Aspect());
    float ndcY = view.y / (z * tanHalf);
    // z stays the view distance, not a clip depth, which is what ViewportToWorldPoint needs to
    // undo this.
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    float z = viewport.z;
    // Reverses the example above: (0.625 * 2 - 1) * 4 * 1 * 2 = 2. With z = 0 each viewport point
    // collapses onto the camera's position.
    Vector3 view{(viewport.x * 2.0f - 1.0f) * z * tanHalf * Aspect(),
                 (viewport.y * 2.0f - 1.0f) * z * tanHalf, z};
    return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(PixelWidth()),
                                 screen.y / static_cast<float>(PixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    // SetClipPlanes keeps the near distance above zero, so this difference has a usable direction.
    return Ray(onNear, onNear - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight())});
}

}  // namespace engine
