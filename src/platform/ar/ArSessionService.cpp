/*
 * Holds the process's one AR session and, until another is installed, fills the place with a
 * simulated one driven by settings and arrow keys. Track starts a plane search, and Tick then does
 * the rest each frame: it turns the device pose, writes it to the camera, hands out queued
 * reference points and reports the plane once its delay has passed. Raycast meets that same plane,
 * but only after it was found. Subscribers live inside the session object, so replacing the
 * session drops them.
 */
#include "src/platform/ar/ArSessionService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

// A function-local static is built on first use, so code that runs during static initialisation
// can already reach it.
std::unique_ptr<ArSessionService>& Installed() {
    static std::unique_ptr<ArSessionService> session;
    return session;
}

// A reset destroys the session with its subscribers, and the next Instance call builds a fresh
// simulated one whose ids start at 1 again. An id kept from before the reset could then name
// somebody else's subscription.
const bool kArSessionServiceRegistered = [] {
    GameSingletons::OnReset([] { Installed().reset(); });
    return true;
}();

}  // namespace

ArSessionService& ArSessionService::Instance() {
    (void)kArSessionServiceRegistered;
    std::unique_ptr<ArSessionService>& session = Installed();
    if (!session) session = std::make_unique<SimulatedArSession>();
    return *session;
}

void ArSessionService::SetInstance(std::unique_ptr<ArSessionService> session) {
    Installed() = std::move(session);
}

int ArSessionService::SubscribePlaneAdded(PoseListener listener) {
    // Both maps draw from one counter, so an id is in at most one of them and Unsubscribe can
    // simply erase it from both. Ids grow, which makes map order the subscription order.
    const int id = nextId_++;
    planeListeners_.emplace(id, std::move(listener));
    return id;
}

int ArSessionService::SubscribeReferencePointAdded(PoseListener listener) {
    const int id = nextId_++;
    pointListeners_.emplace(id, std::move(listener));
    return id;
}

void ArSessionService::Unsubscribe(int id) {
    planeListeners_.erase(id);
    pointListeners_.erase(id);
}

// A copy: a listener may subscribe or unsubscribe while the report runs.
void ArSessionService::Report(const std::map<int, PoseListener>& listeners, const ArPose& pose) {
    const std::map<int, PoseListener> now = listeners;
    for (const auto& [id, listener] : now)
        if (listener) listener(pose);
}

void ArSessionService::ReportPlane(const ArPose& pose) { Report(planeListeners_, pose); }
void ArSessionService::ReportReferencePoint(const ArPose& pose) { Report(pointListeners_, pose); }

// ---- The simulated session.

float SimulatedArSession::PlaneHeight() const {
    return engine::Settings::Instance().GetFloat(kPlaneHeightKey, kDefaultPlaneHeight);
}

std::optional<ArPose> SimulatedArSession::ParsePose(std::string_view text) {
    float values[5] = {};
    size_t count = 0;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (count < std::size(values)) {
        while (at < end && *at == ' ') ++at;
        // from_chars ignores the locale, so the decimal point is a dot on every machine.
        const auto [next, error] = std::from_chars(at, end, values[count]);
        if (error != std::errc() || !std::isfinite(values[count])) return std::nullopt;
        ++count;
        at = next;
        while (at < end && *at == ' ') ++at;
        // The loop stops at the fifth number without eating what follows, so "1,2,3,4,5," fails
        // the check for the end of the text. "1,2,3,4," fails earlier, as no fifth number can be
        // read.
        if (at == end || count == std::size(values)) break;
        if (*at++ != ',') return std::nullopt;
    }
    if (count != std::size(values) || at != end) return std::nullopt;
    return ArPose{{values[0], values[1], values[2]}, engine::Quaternion::Euler(values[3], values[4], 0)};
}

void SimulatedArSession::Track(engine::Transform& camera) {
    const engine::Settings& settings = engine::Settings::Instance();
    if (settings.HasKey(kDevicePoseKey)) {
        const std::string text = settings.GetString(kDevicePoseKey);
        if (const std::optional<ArPose> pose = ParsePose(text))
            SetDevicePose(*pose);
        else
            engine::Log::Warning(std::string("AR session: ") + kDevicePoseKey + " \"" + text +
                                 "\" is not \"x,y,z,pitch,yaw\"; tracking starts from the last pose");
    }
    camera_ = &camera;
    // Points queued under the previous camera are not reported under the new one.
    pendingPoints_.clear();
    Reset();
    // The camera takes the device pose at once instead of waiting for the first Tick.
    camera.SetLocalPosition(device_.position);
    camera.SetLocalRotation(device_.rotation);
}

// Keeps the device pose and the queued points; subscribers hear of the plane again after a full
// delay.
void SimulatedArSession::Reset() {
    searching_ = 0;
    planeFound_ = false;
}

void SimulatedArSession::Destroy() {
    camera_.Reset();
    pendingPoints_.clear();
    planeFound_ = false;
}

void SimulatedArSession::SetDevicePose(const ArPose& pose) {
    device_ = pose;
    const engine::Vector3 euler = pose.rotation.EulerAngles();
    yaw_ = euler.y;
    // Brings an upward pitch into the signed range: 350 becomes -10. Left at 350, the clamp in
    // TurnByKeys would throw the view down to 80.
    pitch_ = euler.x > 180 ? euler.x - 360 : euler.x;
}

void SimulatedArSession::TurnByKeys(float seconds) {
    using engine::Input;
    using engine::KeyCode;
    const float step = kTurnDegreesPerSecond * seconds;
    float yaw = 0, pitch = 0;
    if (Input::GetKey(KeyCode::LeftArrow)) yaw -= step;
    if (Input::GetKey(KeyCode::RightArrow)) yaw += step;
    if (Input::GetKey(KeyCode::UpArrow)) pitch -= step;
    if (Input::GetKey(KeyCode::DownArrow)) pitch += step;
    // With no turn the rotation stays exactly as set; the first key press rebuilds it from pitch
    // and yaw, which drops any roll.
    if (yaw == 0 && pitch == 0) return;
    yaw_ += yaw;
    pitch_ = std::clamp(pitch_ + pitch, -kMaxPitch, kMaxPitch);
    device_.rotation = engine::Quaternion::Euler(pitch_, yaw_, 0);
}

void SimulatedArSession::Tick(float seconds) {
    engine::Transform* camera = camera_.Get();
    if (!camera) return;
    TurnByKeys(seconds);
    camera->SetLocalPosition(device_.position);
    camera->SetLocalRotation(device_.rotation);
    std::vector<ArPose> points;
    // The queue is emptied before reporting, so a point added by a listener waits for the next
    // frame and does not grow the vector being walked.
    points.swap(pendingPoints_);
    for (const ArPose& point : points) ReportReferencePoint(point);
    if (planeFound_) return;
    searching_ += seconds;
    const float delay = engine::Settings::Instance().GetFloat(kPlaneDelayKey, kDefaultPlaneDelay);
    // With the default delay of 1 and frames of 0.25 seconds, the fourth Tick finds the plane.
    if (searching_ < delay) return;
    // Set before the report, so a listener can already Raycast against the plane, and a Reset made
    // by a listener is not overwritten afterwards.
    planeFound_ = true;
    ReportPlane(ArPose{{0, PlaneHeight(), 0}, engine::Quaternion::identity()});
}

bool SimulatedArSession::Raycast(engine::Vector2 screen, const engine::Camera& camera, ArPose& hit) const {
    if (!planeFound_) return false;
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    const float height = PlaneHeight();
    // A ray almost level with the plane would divide by nearly zero.
    if (std::fabs(ray.direction.y) < 1e-6f) return false;
    // From height 0 with a direction y of -0.6 and the plane at -1.2, t is 2. Zero or less means
    // the plane is at or behind the ray's origin.
    const float t = (height - ray.origin.y) / ray.direction.y;
    if (t <= 0) return false;
    hit.position = ray.origin + ray.direction * t;
    hit.rotation = engine::Quaternion::identity();
    return true;
}

void SimulatedArSession::AddReferencePoint(const ArPose& pose) {
    if (!camera_.Get()) return;
    pendingPoints_.push_back(pose);
}

}  // namespace game
