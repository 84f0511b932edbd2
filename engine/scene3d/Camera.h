#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

// A perspective camera looking along its transform's +Z (scale ignored). Screen points are pixels with the
// origin bottom-left and z the distance in front of the camera along its forward axis, in world units;
// viewport points are the same with x and y in 0..1. The pixel size is its target texture's when it has
// one registered, else the Screen's. Main thread only.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first (in creation order) active and enabled camera whose object is tagged "MainCamera"; null when
    // there is none.
    static Camera* Main();
    // Every active and enabled camera, lowest depth first (creation order among equals).
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return fieldOfView_; }
    // Vertical, in degrees, strictly between 0 and 180; refused with a logged error otherwise.
    bool SetFieldOfView(float degrees);
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    // 0 < near < far, both finite; refused with a logged error otherwise.
    bool SetClipPlanes(float nearPlane, float farPlane);
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    // A render target name (see RenderTextureRegistry); empty draws to the screen.
    const std::string& TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::string name);

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

    // View (world to camera, unscaled, left-handed +Z forward) and projection (clip space, z -1..1).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // Points behind the camera come back mirrored with a negative z, as a projection does.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the pixel, away from the camera.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2{screen.x, screen.y}); }
    Ray ViewportPointToRay(Vector2 viewport) const;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    std::string targetTexture_;
};

}  // namespace engine
