/*
 * Registers disc, sphere, box and capsule colliders and navigation agents with the component
 * registry, each under a name and with a callback that fills it from JSON. The callbacks share one
 * order: copy the component's current settings into locals, let the field readers overwrite them,
 * pass the values through the setters that can refuse, then apply the setters that can't. A
 * callback returns false as soon as a read or a setter fails, and for a refused setter it writes
 * the allowed ranges into the error string.
 */
#include "engine/physics/PhysicsComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/DiscCollider.h"
#include "engine/physics/NavAgent.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using nlohmann::json;
using namespace PrefabFields;

void RegisterPhysicsComponents() {
    // Ring faces are discs: {"radius", "thickness", "axis" (0 x, 1 y, 2 z), "center", "isTrigger"}.
    ComponentRegistry::Register<DiscCollider>(
        "DiscCollider", [](DiscCollider& d, const json& f, std::string& e) {
            // The locals start from the disc's own values, so a field that its reader leaves alone
            // is set back to what it already was.
            float radius = d.Radius(), thickness = d.Thickness();
            int axis = d.Axis();
            bool trigger = d.IsTrigger();
            Vector3 centre = d.Center();
            // Every field is read before the disc is touched, so a failed read returns with the
            // disc unchanged.
            if (!ReadFloat(f, "radius", radius, e) || !ReadFloat(f, "thickness", thickness, e) ||
                !ReadInt(f, "axis", axis, e) || !ReadVector3(f, "center", centre, e) ||
                !ReadBool(f, "isTrigger", trigger, e)) {
                return false;
            }
            // The readers are given no ranges, so an axis of 3 is refused only here. The message
            // names all three rules because the chain doesn't tell which setter failed.
            if (!d.SetRadius(radius) || !d.SetThickness(thickness) || !d.SetAxis(axis)) {
                e = "disc: radius and thickness must be positive and the axis 0, 1 or 2";
                return false;
            }
            // These setters report no failure, so they wait until nothing is left that can refuse.
            d.SetCenter(centre);
            d.SetIsTrigger(trigger);
            return true;
        });
    // Balls: {"radius", "center", "isTrigger", "triggerMover" (moved by script, swept for trigger events)}.
    ComponentRegistry::Register<SphereCollider>(
        "SphereCollider", [](SphereCollider& s, const json& f, std::string& e) {
            float radius = s.Radius();
            Vector3 centre = s.Center();
            bool trigger = s.IsTrigger(), mover = s.TriggerMover();
            if (!ReadFloat(f, "radius", radius, e) || !ReadVector3(f, "center", centre, e) ||
                !ReadBool(f, "isTrigger", trigger, e) || !ReadBool(f, "triggerMover", mover, e)) {
                return false;
            }
            // A radius of 0 is allowed here, unlike a disc's, and leaves a ball that is a single
            // point.
            if (!s.SetRadius(radius)) {
                e = "sphere: the radius must be finite and 0 or more";
                return false;
            }
            s.SetCenter(centre);
            s.SetIsTrigger(trigger);
            // Without a rigid body, this flag is what makes PhysicsWorld sweep the ball along its
            // path between passes.
            s.SetTriggerMover(mover);
            return true;
        });
    // Boxes: {"size", "center", "isTrigger", "triggerMover"}.
    ComponentRegistry::Register<BoxCollider>(
        "BoxCollider", [](BoxCollider& b, const json& f, std::string& e) {
            Vector3 size = b.Size();
            Vector3 centre = b.Center();
            bool trigger = b.IsTrigger(), mover = b.TriggerMover();
            if (!ReadVector3(f, "size", size, e) || !ReadVector3(f, "center", centre, e) ||
                !ReadBool(f, "isTrigger", trigger, e) || !ReadBool(f, "triggerMover", mover, e)) {
                return false;
            }
            // The three sides go in as one value, so a single bad side, as in (1, -1, 1), refuses
            // the whole size.
            if (!b.SetSize(size)) {
                e = "box: every side must be finite and 0 or more";
                return false;
            }
            b.SetCenter(centre);
            b.SetIsTrigger(trigger);
            b.SetTriggerMover(mover);
            return true;
        });
    // Capsules: {"radius", "height" (end to end), "direction" (0 x, 1 y, 2 z), "center", "isTrigger",
    // "triggerMover"}.
    ComponentRegistry::Register<CapsuleCollider>(
        "CapsuleCollider", [](CapsuleCollider& c, const json& f, std::string& e) {
            float radius = c.Radius(), height = c.Height();
            int direction = c.Direction();
            Vector3 centre = c.Center();
            bool trigger = c.IsTrigger(), mover = c.TriggerMover();
            if (!ReadFloat(f, "radius", radius, e) || !ReadFloat(f, "height", height, e) ||
                !ReadInt(f, "direction", direction, e) || !ReadVector3(f, "center", centre, e) ||
                !ReadBool(f, "isTrigger", trigger, e) || !ReadBool(f, "triggerMover", mover, e)) {
                return false;
            }
            // The setters run from left to right and stop at the first refusal, so the direction
            // isn't tried once the radius or height has failed.
            if (!c.SetRadius(radius) || !c.SetHeight(height) || !c.SetDirection(direction)) {
                e = "capsule: radius and height must be finite and 0 or more, the direction 0, 1 or 2";
                return false;
            }
            c.SetCenter(centre);
            c.SetIsTrigger(trigger);
            c.SetTriggerMover(mover);
            return true;
        });
    // Walkers on flat ground: {"speed", "stoppingDistance", "updateRotation"}.
    ComponentRegistry::Register<NavAgent>("NavAgent", [](NavAgent& a, const json& f, std::string& e) {
        float speed = a.Speed(), stopping = a.StoppingDistance();
        bool rotate = a.UpdateRotation();
        if (!ReadFloat(f, "speed", speed, e) || !ReadFloat(f, "stoppingDistance", stopping, e) ||
            !ReadBool(f, "updateRotation", rotate, e)) {
            return false;
        }
        // Zero is valid for both: a speed of 0 describes an agent that stands still.
        if (!a.SetSpeed(speed) || !a.SetStoppingDistance(stopping)) {
            e = "navigation agent: speed and stopping distance must be finite and 0 or more";
            return false;
        }
        a.SetUpdateRotation(rotate);
        return true;
    });
}

}  // namespace engine
