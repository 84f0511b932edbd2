/*
 * Carries a target's surface along its way points and breaks it when it is a prop that an arrow
 * enters. MoveTo fixes a direction, Update steps along it, and on arrival `OnReached` hands
 * control back to whoever chooses the next point. On the break side, OnTriggerEnter filters the
 * collider, records the hit, then either bursts a balloon or pushes the pieces under "chip" apart
 * and starts a delayed effect. Both paths end in a sound message on the bus. The child paths used
 * here must match the surface asset.
 */
#include "src/verararo/targets/TargetSurface.h"

#include <array>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/MatchRules.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/targets/Target.h"

namespace game {

namespace {
constexpr std::array<std::string_view, 11> kSurfaceNames = {"Basic",     "Thick",      "Special", "Apple",
                                                            "Pineapple", "Watermelon", "Goblet",  "Bottle",
                                                            "Vase",      "Plate",      "Balloon"};
constexpr std::string_view kArrowPrefix = "arrow_";
constexpr float kBlastRadius = 1;
constexpr float kBlastForce = 100;
constexpr float kEffectDelay = 0.1f;  // game seconds between the break and its effect

std::string_view KindName(TargetSurface::TargetSurfacetype type) {
    // The enum starts at 1 and the table at 0, so Apple (4) reads entry 3. A value of 0 wraps to a
    // huge index and falls to "?" like any other value outside the table.
    const auto i = static_cast<size_t>(type) - 1;
    return i < kSurfaceNames.size() ? kSurfaceNames[i] : std::string_view("?");
}

engine::GameObject* Child(engine::GameObject& owner, std::string_view path) {
    engine::GameObject* child = owner.FindChild(path);
    if (!child) {
        engine::Log::Error("TargetSurface: surface \"" + owner.Name() + "\" has no child \"" +
                           std::string(path) + "\"; fix the surface asset");
    }
    return child;
}
}  // namespace

std::optional<TargetSurface::TargetSurfacetype> TargetSurface::ParseSurfacetype(std::string_view name) {
    for (size_t i = 0; i < kSurfaceNames.size(); ++i) {
        // The inverse of KindName: "Apple" is found at entry 3 and becomes 4. The table must
        // therefore stay in enum order without gaps, and the match is case-sensitive.
        if (kSurfaceNames[i] == name) return static_cast<TargetSurfacetype>(i + 1);
    }
    return std::nullopt;
}

void TargetSurface::Awake() { myTransform = &GetTransform(); }

void TargetSurface::Update() {
    // A pause leaves goal and direction untouched, so the walk goes on from the same place when
    // `canMove` returns.
    if (reached || !canMove) return;
    engine::Transform* goal = targetTrans.Get();
    if (!goal) {  // the way point went away: the walk cannot end anywhere
        reached = true;
        return;
    }
    float step = speed * engine::Time::DeltaTime();
    engine::Transform& self = GetTransform();
    tempVec = self.Position() + moveDir * step;
    self.SetPosition(tempVec);
    // Not snapped onto the way point: the next walk starts from where the surface stands.
    if (engine::Vector3::Distance(tempVec, goal->Position()) <= step) {
        // Set before the callback, because the callback may call MoveTo, which clears it again for
        // the next walk. Setting it afterwards would stop that new walk at once.
        reached = true;
        if (OnReached) OnReached(*this);
    }
}

void TargetSurface::MoveTo(engine::Transform* trans) {
    // A null way point changes nothing: a walk already under way keeps its goal.
    if (!trans) {
        engine::Log::Error("TargetSurface::MoveTo: no way point to walk to");
        return;
    }
    reached = false;
    targetTrans = trans;
    // The direction is taken once, from the current position, and Update does not correct it on
    // the way; a unit vector makes `speed` the true rate.
    moveDir = (trans->Position() - GetTransform().Position()).Normalized();
}

// The direction lies in `moveDir` alone, so -2 is stored as 2; a negative speed would walk away
// from the goal and make the arrival distance negative.
void TargetSurface::SetSpeed(float mspeed) { speed = mspeed < 0 ? -mspeed : mspeed; }

bool TargetSurface::SetSurfacetype(std::string_view type) {
    auto parsed = ParseSurfacetype(type);
    if (!parsed) {
        engine::Log::Error("TargetSurface: unknown surface type \"" + std::string(type) + "\"");
        return false;
    }
    targetSurfacetype = *parsed;
    return true;
}

void TargetSurface::SetRandomMaterialToBallon() {
    engine::GameObject* balloon = GetGameObject()->FindChild("chip/qiqiu");
    // A missing child and a child without a renderer end in the same error, and the material stays
    // as it was.
    engine::MeshRenderer* renderer = balloon ? balloon->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        engine::Log::Error("TargetSurface: balloon surface \"" + GetGameObject()->Name() +
                           "\" has no renderer at \"chip/qiqiu\"");
        return;
    }
    const std::shared_ptr<engine::Material>* colours[] = {&mYellow, &mBlue, &mRed};
    // The upper bound 3 is exclusive, so the index is 0, 1 or 2.
    renderer->SetSharedMaterial(*colours[engine::Random::Range(0, 3)]);
}

std::string_view TargetSurface::EffectName(TargetSurfacetype type) {
    switch (type) {
        case TargetSurfacetype::Apple:
            return "fx_broken_apple";
        case TargetSurfacetype::Pineapple:
            return "fx_broken_pineapple";
        case TargetSurfacetype::Watermelon:
            return "fx_broken_xigua";
        case TargetSurfacetype::Goblet:
            return "fx_broken_glass";
        case TargetSurfacetype::Bottle:
            return "fx_broken_jiuping";
        case TargetSurfacetype::Vase:
            return "fx_broken_huaping";
        case TargetSurfacetype::Plate:
            return "fx_broken_panzi";
        // The ring faces and the balloon have no entry; AddEffect stops on the empty name.
        default:
            return {};
    }
}

std::string_view TargetSurface::SoundName(TargetSurfacetype type) {
    switch (type) {
        case TargetSurfacetype::Pineapple:
        case TargetSurfacetype::Watermelon:
            return "waterlemon_boom";
        case TargetSurfacetype::Goblet:
        case TargetSurfacetype::Plate:
            return "bottle_boom";
        case TargetSurfacetype::Bottle:
        case TargetSurfacetype::Vase:
            return "grass_boom";
        case TargetSurfacetype::Balloon:
            return "AR_BALL_BOOM";
        // Covers Apple, and also the ring faces, which do not get as far as a break sound.
        default:
            return "apple_boom";
    }
}

void TargetSurface::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& self = *GetGameObject();
    const std::string& otherName = other.GetGameObject()->Name();
    const Target* owner = parent.Get();
    engine::Log::Warning(std::string(KindName(targetSurfacetype)) + " " +
                         std::string(owner ? Target::FrameTypeName(owner->SelfType) : "-") + " " + otherName);
    // `rfind` with start 0 matches only at the front of the name: "arrow_1" passes, "my_arrow_1"
    // does not. Ring faces stop here too, as they do not break.
    if (otherName.rfind(kArrowPrefix, 0) != 0 || !IsProp(targetSurfacetype)) return;
    // Only a shot arrow breaks props: the arrow mounted on the hand carries no ArrowCotrl, a stuck one stays.
    const ArrowCotrl* arrow = other.GetGameObject()->GetComponentInParent<ArrowCotrl>();
    if (!arrow || arrow->GetIsStay()) return;
    // Recorded before the break is shown, so the hit counts even if a child needed below is
    // missing from the asset.
    MatchRules::Get().HitTargets().emplace_back(this);
    if (targetSurfacetype == TargetSurfacetype::Balloon) {
        engine::Log::Warning("qiqiu!!!!");
        engine::GameObject* balloon = Child(self, "chip/qiqiu");
        if (!balloon) return;
        balloon->SetActive(false);
        engine::GameObject* burst = Child(self, "chip/qiqi_e/Particle System");
        engine::ParticleSystem* particles = burst ? burst->GetComponent<engine::ParticleSystem>() : nullptr;
        if (!particles) return;
        particles->Play();
        PlayMusic();
        return;
    }
    // These two kinds swap the model "all" for the pieces under "chip". Both children are checked
    // before either is switched, and the pieces must be active before ExplosionEfect searches for
    // their colliders.
    if (targetSurfacetype == TargetSurfacetype::Watermelon ||
        targetSurfacetype == TargetSurfacetype::Goblet) {
        engine::GameObject* chip = Child(self, "chip");
        engine::GameObject* whole = Child(self, "all");
        if (!chip || !whole) return;
        chip->SetActive(true);
        whole->SetActive(false);
    }
    engine::Log::Warning("爆炸!!!!");
    if (!Child(self, "chip")) return;
    ExplosionEfect();
    StartRoutine(AddEffect());
    PlayMusic();
}

void TargetSurface::ExplosionEfect() {
    engine::GameObject* chip = Child(*GetGameObject(), "chip");
    if (!chip) return;
    const engine::Vector3 p = chip->GetTransform().Position();
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(p, kBlastRadius, engine::LayerMask::kEverything, chip)) {
        engine::Rigidbody* body = collider->AttachedRigidbody();
        // The sphere can also touch neighbouring objects; only bodies belonging to this surface's
        // pieces are released.
        if (!body || !body->GetGameObject()->IsChildOf(*chip)) continue;
        // Must come before the push, since a kinematic body does not respond to forces.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->AddExplosionForce(kBlastForce, p, kBlastRadius);
    }
}

engine::Routine TargetSurface::AddEffect() {
    // OnTriggerEnter carries on to the sound while this waits, so "chip" is looked up again
    // afterwards.
    co_await engine::WaitSeconds{kEffectDelay};
    const std::string_view name = EffectName(targetSurfacetype);
    if (name.empty()) co_return;
    engine::GameObject* chip = Child(*GetGameObject(), "chip");
    if (!chip) co_return;
    const std::string path = effectPathPrefix + std::string(name);
    auto templ = engine::Resources::Load<engine::Template>(path);
    if (!templ) {
        engine::Log::Error("TargetSurface: break effect \"" + path + "\" is missing");
        co_return;
    }
    engine::GameObject* effect = templ->Instantiate(chip);
    if (!effect) co_return;
    // Places the effect exactly on "chip", whatever offset or scale its asset was saved with.
    effect->GetTransform().SetLocalPosition({0, 0, 0});
    effect->GetTransform().SetLocalScale({1, 1, 1});
    // Starts particle systems on the direct children only; the effect's root and deeper levels are
    // not searched.
    for (size_t i = 0; i < effect->ChildCount(); ++i) {
        if (auto* particles = effect->Child(i)->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
}

void TargetSurface::PlayMusic() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT,
                                            MicData{std::string(SoundName(targetSurfacetype)), false});
}

}  // namespace game
