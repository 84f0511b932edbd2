#include "engine/physics/PhysicsComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "engine/physics/DiscCollider.h"

namespace engine {

using nlohmann::json;
using namespace PrefabFields;

void RegisterPhysicsComponents() {
    // Ring faces are discs: {"radius", "thickness", "axis" (0 x, 1 y, 2 z), "center", "isTrigger"}.
    ComponentRegistry::Register<DiscCollider>(
        "DiscCollider", [](DiscCollider& d, const json& f, std::string& e) {
            float radius = d.Radius(), thickness = d.Thickness();
            int axis = d.Axis();
            bool trigger = d.IsTrigger();
            Vector3 centre = d.Center();
            if (!ReadFloat(f, "radius", radius, e) || !ReadFloat(f, "thickness", thickness, e) ||
                !ReadInt(f, "axis", axis, e) || !ReadVector3(f, "center", centre, e) ||
                !ReadBool(f, "isTrigger", trigger, e)) {
                return false;
            }
            if (!d.SetRadius(radius) || !d.SetThickness(thickness) || !d.SetAxis(axis)) {
                e = "disc: radius and thickness must be positive and the axis 0, 1 or 2";
                return false;
            }
            d.SetCenter(centre);
            d.SetIsTrigger(trigger);
            return true;
        });
}

}  // namespace engine
