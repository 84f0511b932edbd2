#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// A tracked pose in the session's world frame (the frame the session started in): metres and a rotation.
struct ArPose {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
};

// The AR session of the phone: it moves the AR camera with the device, finds horizontal planes and reports
// each added one, casts rays from screen points against them, and adds and reports reference points. A
// report reaches every subscriber in subscription order, on the main thread, during the camera's frame
// (ArSessionCamera); a subscriber removed in a report still hears that report's end. Main thread only.
class ArSessionService {
public:
    using PoseListener = std::function<void(const ArPose&)>;

    virtual ~ArSessionService() = default;

    // The installed session; the simulated one until another is set. Null brings back a fresh simulated one.
    static ArSessionService& Instance();
    static void SetInstance(std::unique_ptr<ArSessionService> session);

    // Subscriptions answer an id for Unsubscribe; 0 never names one.
    int SubscribePlaneAdded(PoseListener listener);
    int SubscribeReferencePointAdded(PoseListener listener);
    void Unsubscribe(int id);
    size_t SubscriberCount() const { return planeListeners_.size() + pointListeners_.size(); }

    // The camera the session moves; a new one restarts tracking and the plane search.
    virtual void Track(engine::Transform& camera) = 0;
    // Once per frame with the frame time: device pose onto the camera, plane search, pending reports.
    virtual void Tick(float seconds) = 0;
    // The nearest tracked surface under the screen point, seen through `camera`; false when none.
    virtual bool Raycast(engine::Vector2 screen, const engine::Camera& camera, ArPose& hit) const = 0;
    // Reported to the reference-point subscribers on the next frame.
    virtual void AddReferencePoint(const ArPose& pose) = 0;
    // Forgets the planes found and searches again.
    virtual void Reset() = 0;
    // Stops tracking: no camera moves, nothing more is reported until Track is called again.
    virtual void Destroy() = 0;

protected:
    void ReportPlane(const ArPose& pose);
    void ReportReferencePoint(const ArPose& pose);

private:
    static void Report(const std::map<int, PoseListener>& listeners, const ArPose& pose);
    int nextId_ = 1;
    std::map<int, PoseListener> planeListeners_;
    std::map<int, PoseListener> pointListeners_;
};

// The session of a desktop or a test: one infinite horizontal plane at the height of the setting
// kPlaneHeightKey, found kPlaneDelayKey seconds after tracking starts (or after a reset). Every process sees
// the same plane in the same frame, so two processes on one machine stand in one room. The device pose is
// where tracking starts from the setting kDevicePoseKey when it is given, then set by script (SetDevicePose)
// or, on the desktop, turned with the arrow keys at kTurnDegreesPerSecond.
class SimulatedArSession final : public ArSessionService {
public:
    static constexpr const char* kPlaneHeightKey = "ar.planeHeight";  // metres, below the start point
    static constexpr const char* kPlaneDelayKey = "ar.planeDelay";    // seconds
    // "x,y,z,pitch,yaw": metres in the room and degrees (pitch up is negative, as the arrow keys turn it)
    static constexpr const char* kDevicePoseKey = "ar.devicePose";
    static constexpr float kDefaultPlaneHeight = -1.2f;
    static constexpr float kDefaultPlaneDelay = 1;
    static constexpr float kTurnDegreesPerSecond = 60;
    static constexpr float kMaxPitch = 80;

    void Track(engine::Transform& camera) override;
    void Tick(float seconds) override;
    bool Raycast(engine::Vector2 screen, const engine::Camera& camera, ArPose& hit) const override;
    void AddReferencePoint(const ArPose& pose) override;
    void Reset() override;
    void Destroy() override;

    void SetDevicePose(const ArPose& pose);
    const ArPose& DevicePose() const { return device_; }
    bool Tracking() const { return camera_.Get() != nullptr; }
    engine::Transform* Camera() const { return camera_.Get(); }  // null while not tracking
    bool PlaneFound() const { return planeFound_; }
    float PlaneHeight() const;
    // The pose written as kDevicePoseKey's text; nullopt for anything but five finite numbers.
    static std::optional<ArPose> ParsePose(std::string_view text);

private:
    void TurnByKeys(float seconds);

    engine::Handle<engine::Transform> camera_;
    ArPose device_;
    float yaw_ = 0;
    float pitch_ = 0;
    float searching_ = 0;  // seconds since the search began
    bool planeFound_ = false;
    std::vector<ArPose> pendingPoints_;
};

}  // namespace game
