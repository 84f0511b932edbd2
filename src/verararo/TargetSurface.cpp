/*
 * Walks a surface in a straight line to a way point and sets its kind or balloon colour. MoveTo
 * fixes the direction and clears `reached`; from then on Update advances the surface each frame
 * until it is within one step of the goal, then reports through OnReached. A new walk needs
 * another MoveTo, since `reached` blocks Update.
 */
#include "src/verararo/TargetSurface.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/MeshRenderer.h"

namespace game {

namespace {
// Order matters: entry i stands for enum value i + 1, so "Apple" at index 3 becomes 4.
constexpr std::array<std::string_view, 11> kSurfaceNames = {"Basic",     "Thick",      "Special", "Apple",
                                                            "Pineapple", "Watermelon", "Goblet",  "Bottle",
                                                            "Vase",      "Plate",      "Balloon"};
}  // namespace

std::optional<TargetSurface::TargetSurfacetype> TargetSurface::ParseSurfacetype(std::string_view name) {
    for (size_t i = 0; i < kSurfaceNames.size(); ++i) {
        if (kSurfaceNames[i] == name) return static_cast<TargetSurfacetype>(i + 1);
    }
    return std::nullopt;
}

void TargetSurface::Awake() { myTransform = &GetTransform(); }

void TargetSurface::Update() {
    if (reached || !canMove) return;
    engine::Transform* goal = targetTrans.Get();
    if (!goal) {  // the way point went away: the walk cannot end anywhere
        reached = true;
        return;
    }
    // The step doubles as the arrival tolerance: at speed 2 and 0.02 s it is 0.04.
    float step = speed * engine::Time::DeltaTime();
    engine::Transform& self = GetTransform();
    tempVec = self.Position() + moveDir * step;
    self.SetPosition(tempVec);
    // Not snapped onto the way point: the next walk starts from where the surface stands.
    if (engine::Vector3::Distance(tempVec, goal->Position()) <= step) {
        // Set before the callback, so OnReached may call MoveTo and its cleared flag survives.
        reached = true;
        if (OnReached) OnReached(*this);
    }
}

void TargetSurface::MoveTo(engine::Transform* trans) {
    if (!trans) {
        engine::Log::Error("TargetSurface::MoveTo: no way point to walk to");
        return;
    }
    reached = false;
    targetTrans = trans;
    moveDir = (trans->Position() - GetTransform().Position()).Normalized();
}

// The sign is dropped, -3 becoming 3, because the direction comes from `moveDir`.
void TargetSurface::SetSpeed(float mspeed) { speed = mspeed < 0 ? -mspeed : mspeed; }

bool TargetSurface::SetSurfacetype(std::string_view type) {
    auto parsed = ParseSurfacetype(type);
    // An unknown name leaves the current kind untouched.
    if (!parsed) {
        engine::Log::Error("TargetSurface: unknown surface type \"" + std::string(type) + "\"");
        return false;
    }
    targetSurfacetype = *parsed;
    return true;
}

void TargetSurface::SetRandomMaterialToBallon() {
    engine::GameObject* balloon = GetGameObject()->FindChild("chip/qiqiu");
    engine::MeshRenderer* renderer = balloon ? balloon->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        engine::Log::Error("TargetSurface: balloon surface \"" + GetGameObject()->Name() +
                           "\" has no renderer at \"chip/qiqiu\"");
        return;
    }
    const std::shared_ptr<engine::Material>* colours[] = {&mYellow, &mBlue, &mRed};
    // The bound 3 is the length of `colours`; change both together.
    renderer->SetSharedMaterial(*colours[engine::Random::Range(0, 3)]);
}

}  // namespace game
