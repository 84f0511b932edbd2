#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/TriggerListener.h"

namespace game {

class Target;

// What sits on one mount of a target: a ring face or a breakable prop. Walks towards one way point at a time
// when its target moves that way (the target picks the next one in `OnReached`). A prop entered by a flying
// arrow ("arrow_" colliders) joins the career's hit list and breaks. Main thread only.
class TargetSurface : public engine::Component, public engine::TriggerListener {
public:
    enum class TargetSurfacetype {
        Basic = 1,
        Thick = 2,
        Special = 3,
        Apple = 4,
        Pineapple = 5,
        Watermelon = 6,
        Goblet = 7,
        Bottle = 8,
        Vase = 9,
        Plate = 10,
        Balloon = 11,
    };
    using ReachDelegate = std::function<void(TargetSurface& surface)>;

    // The member of that name; nothing for any other text.
    static std::optional<TargetSurfacetype> ParseSurfacetype(std::string_view name);
    static bool IsProp(TargetSurfacetype type) { return type >= TargetSurfacetype::Apple; }

    engine::Handle<engine::Transform> targetTrans;  // the way point being walked to
    engine::Handle<engine::Transform> myTransform;
    float speed = 1;        // scene units per second
    int closeWayIndex = 0;  // way point last reached; the starting place counts as 0
    int nextWayIndex = 1;
    bool reached = true;
    bool canMove = true;  // the owning target's pause switch
    engine::Vector3 moveDir;
    engine::Vector3 tempVec;
    ReachDelegate OnReached;
    engine::Handle<Target> parent;
    TargetSurfacetype targetSurfacetype = TargetSurfacetype::Basic;
    std::shared_ptr<engine::Material> mRed, mYellow, mBlue;  // balloon colours, from the surface asset

    void Awake() override;
    void Update() override;

    void MoveTo(engine::Transform* trans);
    void SetSpeed(float mspeed);
    // False (logged, type unchanged) for a text that is not a member name.
    bool SetSurfacetype(std::string_view type);
    int GetCloseWayPoint() const { return closeWayIndex; }
    // The renderer of "chip/qiqiu" takes one of the three colours, each a third of the time.
    void SetRandomMaterialToBallon();
    // Pushes the rigid bodies at or below "chip" within 1 unit of it apart.
    void ExplosionEfect();
    // "PLAY_EFFECT" with the kind's break sound.
    void PlayMusic();
    void OnTriggerEnter(engine::Collider& other) override;

    static constexpr const char* effectPathPrefix = "prefab/Target/res/Effects/Prefabs/";
    // The break effect asset name of a kind; empty for kinds without one.
    static std::string_view EffectName(TargetSurfacetype type);
    static std::string_view SoundName(TargetSurfacetype type);

private:
    engine::Routine AddEffect();
};

}  // namespace game
