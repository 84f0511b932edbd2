#include "src/verararo/VerararoComponents.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/DiscCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "src/verararo/BowEff122.h"
#include "src/verararo/BowEffCommon.h"
#include "src/verararo/Breath.h"
#include "src/verararo/CombineHand.h"
#include "src/verararo/CombineHero.h"
#include "src/verararo/DistanceBar.h"
#include "src/verararo/SingleHeroContrl.h"
#include "src/verararo/Target.h"
#include "src/verararo/TargetLRMove.h"
#include "src/verararo/TargetRotate.h"
#include "src/verararo/TargetShezhun.h"
#include "src/verararo/TargetSurface.h"
#include "src/verararo/TargetYeg.h"
#include "src/verararo/Wind.h"

namespace game {

namespace {

using nlohmann::json;
using namespace engine::PrefabFields;

// A descendant given by a '/' path from the component's object; empty text or no field: none.
bool ReadChild(engine::Component& owner, const json& f, const char* key, engine::GameObject*& out,
               std::string& e) {
    std::string path;
    if (!ReadString(f, key, path, e)) return false;
    if (path.empty()) return true;
    out = owner.GetGameObject()->FindChild(path);
    if (!out) {
        e = std::string("\"") + key + "\": no child \"" + path + "\"";
        return false;
    }
    return true;
}

bool ReadMaterials(const json& f, std::vector<std::shared_ptr<engine::Material>>& out, std::string& e) {
    if (!f.contains("materials")) return true;
    if (!f["materials"].is_array()) {
        e = "\"materials\" must be an array";
        return false;
    }
    for (const auto& m : f["materials"]) {
        if (!m.is_object()) {
            e = "each material must be an object";
            return false;
        }
        std::string name, shader = "Standard", texture;
        engine::Color color = engine::Color::White();
        if (!ReadString(m, "name", name, e) || !ReadString(m, "shader", shader, e) ||
            !ReadString(m, "texture", texture, e) || !ReadColor(m, "color", color, e)) {
            return false;
        }
        auto material = std::make_shared<engine::Material>(name, shader);
        material->SetColor(color);
        if (!texture.empty()) material->SetMainTexture(texture);
        out.push_back(std::move(material));
    }
    return true;
}

// "mesh": name; "subMeshes": one list of bone indices per sub-mesh; "bones": bone names in bone order.
bool ReadSkinned(engine::SkinnedMeshRenderer& r, const json& f, std::string& e) {
    std::string meshName;
    if (!ReadString(f, "mesh", meshName, e)) return false;
    auto mesh = std::make_shared<engine::Mesh>(meshName);
    if (f.contains("subMeshes")) {
        if (!f["subMeshes"].is_array()) {
            e = "\"subMeshes\" must be an array of bone index lists";
            return false;
        }
        for (const auto& sub : f["subMeshes"]) {
            std::vector<int> indices;
            if (!sub.is_array()) {
                e = "\"subMeshes\" must be an array of bone index lists";
                return false;
            }
            for (const auto& i : sub) {
                if (!i.is_number_integer()) {
                    e = "bone indices must be whole numbers";
                    return false;
                }
                indices.push_back(i.get<int>());
            }
            mesh->AddSubMesh(std::move(indices));
        }
    }
    std::vector<std::string> bones;
    if (f.contains("bones")) {
        if (!f["bones"].is_array()) {
            e = "\"bones\" must be an array of names";
            return false;
        }
        for (const auto& b : f["bones"]) {
            if (!b.is_string()) {
                e = "\"bones\" must be an array of names";
                return false;
            }
            bones.push_back(b.get<std::string>());
        }
    }
    std::vector<std::shared_ptr<engine::Material>> materials;
    if (!ReadMaterials(f, materials, e)) return false;
    r.SetSharedMesh(mesh);
    r.SetBoneNames(std::move(bones));
    r.SetMaterials(std::move(materials));
    return true;
}

// "controller": {"clips": [{name, length, loop, events: [{time, operation, argument}]}],
//                "states": [{name, clip, speed}], "bools": [{name, value}] or names,
//                "transitions": [{from, to, parameter, value}]}
bool ReadController(const json& c, engine::AnimatorController& controller, std::string& e) {
    if (!c.is_object()) {
        e = "\"controller\" must be an object";
        return false;
    }
    for (const auto& clipNode : c.value("clips", json::array())) {
        engine::AnimationClip clip;
        if (!ReadString(clipNode, "name", clip.name, e) || !ReadFloat(clipNode, "length", clip.length, e) ||
            !ReadBool(clipNode, "loop", clip.loop, e)) {
            return false;
        }
        for (const auto& ev : clipNode.value("events", json::array())) {
            engine::AnimationEvent event;
            if (!ReadFloat(ev, "time", event.time, e) ||
                !ReadString(ev, "operation", event.operationName, e) ||
                !ReadString(ev, "argument", event.argument, e)) {
                return false;
            }
            clip.events.push_back(std::move(event));
        }
        controller.AddClip(std::move(clip));
    }
    for (const auto& b : c.value("bools", json::array())) {
        if (b.is_string()) {
            controller.AddBool(b.get<std::string>());
            continue;
        }
        std::string name;
        bool value = false;
        if (!ReadString(b, "name", name, e) || !ReadBool(b, "value", value, e)) return false;
        controller.AddBool(name, value);
    }
    for (const auto& s : c.value("states", json::array())) {
        std::string name, clip;
        float speed = 1;
        if (!ReadString(s, "name", name, e) || !ReadString(s, "clip", clip, e) ||
            !ReadFloat(s, "speed", speed, e)) {
            return false;
        }
        if (!controller.AddState(name, clip, speed)) {
            e = "state \"" + name + "\" refused";
            return false;
        }
    }
    for (const auto& t : c.value("transitions", json::array())) {
        std::string from, to, parameter;
        bool value = true;
        if (!ReadString(t, "from", from, e) || !ReadString(t, "to", to, e) ||
            !ReadString(t, "parameter", parameter, e) || !ReadBool(t, "value", value, e)) {
            return false;
        }
        if (!controller.AddTransition(from, to, parameter, value)) {
            e = "transition to \"" + to + "\" refused";
            return false;
        }
    }
    return true;
}

void RegisterSceneReaders() {
    engine::ComponentRegistry::Register<engine::SkinnedMeshRenderer>("SkinnedMeshRenderer", ReadSkinned);
    engine::ComponentRegistry::Register<engine::MeshRenderer>(
        "MeshRenderer", [](engine::MeshRenderer& r, const json& f, std::string& e) {
            std::string mesh = r.MeshName();
            std::vector<std::shared_ptr<engine::Material>> materials;
            if (!ReadString(f, "mesh", mesh, e) || !ReadMaterials(f, materials, e)) return false;
            r.SetMeshName(mesh);
            r.SetMaterials(std::move(materials));
            return true;
        });
    engine::ComponentRegistry::Register<engine::ParticleSystem>(
        "ParticleSystem", [](engine::ParticleSystem& p, const json& f, std::string& e) {
            float duration = p.Duration(), lifetime = p.StartLifetime();
            bool loop = p.Loop(), playOnAwake = p.PlayOnAwake();
            if (!ReadFloat(f, "duration", duration, e) || !ReadFloat(f, "startLifetime", lifetime, e) ||
                !ReadBool(f, "loop", loop, e) || !ReadBool(f, "playOnAwake", playOnAwake, e)) {
                return false;
            }
            if (!p.SetDuration(duration) || !p.SetStartLifetime(lifetime)) {
                e = "particle times must be positive";
                return false;
            }
            p.SetLoop(loop);
            p.SetPlayOnAwake(playOnAwake);
            return true;
        });
    engine::ComponentRegistry::Register<engine::Camera>(
        "Camera", [](engine::Camera& c, const json& f, std::string& e) {
            float fov = c.FieldOfView();
            if (!ReadFloat(f, "fieldOfView", fov, e)) return false;
            return c.SetFieldOfView(fov) || (e = "\"fieldOfView\" must lie between 0 and 180", false);
        });
    engine::ComponentRegistry::Register<engine::Animator>(
        "Animator", [](engine::Animator& a, const json& f, std::string& e) {
            float speed = a.Speed();
            if (!ReadFloat(f, "speed", speed, e)) return false;
            if (f.contains("controller")) {
                auto controller = std::make_shared<engine::AnimatorController>();
                if (!ReadController(f["controller"], *controller, e)) return false;
                a.SetController(std::move(controller));
            }
            a.SetSpeed(speed);
            return true;
        });
}

// One material: {"name", "shader", "color", "texture"}; no field: none.
bool ReadMaterial(const json& f, const char* key, std::shared_ptr<engine::Material>& out, std::string& e) {
    if (!f.contains(key)) return true;
    std::vector<std::shared_ptr<engine::Material>> one;
    if (!ReadMaterials(json{{"materials", json::array({f[key]})}}, one, e)) {
        e = std::string("\"") + key + "\": " + e;
        return false;
    }
    out = one.front();
    return true;
}

// The side sliders share their fields.
template <class T>
bool ReadSlider(T& m, const json& f, std::string& e) {
    return ReadFloat(f, "speed", m.speed, e) && ReadBool(f, "canMove", m.canMove, e) &&
           ReadVector3(f, "moveDir", m.moveDir, e) && ReadFloat(f, "flag", m.flag, e);
}

void RegisterTargetReaders() {
    // Ring faces are discs: {"radius", "thickness", "axis" (0 x, 1 y, 2 z), "center", "isTrigger"}.
    engine::ComponentRegistry::Register<engine::DiscCollider>(
        "DiscCollider", [](engine::DiscCollider& d, const json& f, std::string& e) {
            float radius = d.Radius(), thickness = d.Thickness();
            int axis = d.Axis();
            bool trigger = d.IsTrigger();
            engine::Vector3 centre = d.Center();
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
    engine::ComponentRegistry::Register<TargetSurface>(
        "TargetSurface", [](TargetSurface& s, const json& f, std::string& e) {
            std::string type;
            if (!ReadFloat(f, "speed", s.speed, e) || !ReadString(f, "targetSurfacetype", type, e) ||
                !ReadMaterial(f, "mRed", s.mRed, e) || !ReadMaterial(f, "mYellow", s.mYellow, e) ||
                !ReadMaterial(f, "mBlue", s.mBlue, e)) {
                return false;
            }
            if (type.empty()) return true;
            auto parsed = TargetSurface::ParseSurfacetype(type);
            if (!parsed) return e = "\"targetSurfacetype\": unknown kind \"" + type + "\"", false;
            s.targetSurfacetype = *parsed;
            return true;
        });
    engine::ComponentRegistry::Register<Target>("Target", [](Target& t, const json& f, std::string& e) {
        std::string frame;
        if (!ReadInt(f, "PlayerIndex", t.PlayerIndex, e) || !ReadString(f, "SelfType", frame, e))
            return false;
        if (!frame.empty()) {
            auto parsed = Target::ParseFrameType(frame);
            if (!parsed) return e = "\"SelfType\": unknown frame kind \"" + frame + "\"", false;
            t.SelfType = *parsed;
        }
        for (const auto& path : f.value("centers", json::array())) {
            engine::GameObject* centre =
                path.is_string() ? t.GetGameObject()->FindChild(path.get<std::string>()) : nullptr;
            if (!centre) {
                e = "\"centers\": every entry must name a child";
                return false;
            }
            t.TargetCenterTrans.emplace_back(&centre->GetTransform());
        }
        return true;
    });
    engine::ComponentRegistry::Register<TargetRotate>(
        "TargetRotate", [](TargetRotate& r, const json& f, std::string& e) {
            return ReadFloat(f, "speed", r.speed, e) && ReadBool(f, "canMove", r.canMove, e);
        });
    engine::ComponentRegistry::Register<TargetYeg>(
        "TargetYeg", [](TargetYeg& y, const json& f, std::string& e) {
            std::string type;
            if (!ReadFloat(f, "speed", y.speed, e) || !ReadBool(f, "canMove", y.canMove, e) ||
                !ReadFloat(f, "limite", y.limite, e) || !ReadFloat(f, "flag", y.flag, e) ||
                !ReadString(f, "CurrentYegType", type, e)) {
                return false;
            }
            if (type.empty()) return true;
            auto parsed = TargetYeg::ParseYegType(type);
            if (!parsed)
                return e = "\"CurrentYegType\": must be \"LR\" or \"FB\", not \"" + type + "\"", false;
            y.CurrentYegType = *parsed;
            return true;
        });
    engine::ComponentRegistry::Register<TargetLRMove>("TargetLRMove", ReadSlider<TargetLRMove>);
    engine::ComponentRegistry::Register<TargetShezhun>("TargetShezhun", ReadSlider<TargetShezhun>);
}

}  // namespace

void RegisterVerararoComponents() {
    RegisterSceneReaders();
    engine::ComponentRegistry::Register<SingleHeroContrl>("SingleHeroContrl");
    engine::ComponentRegistry::Register<Breath>("Breath", [](Breath& b, const json& f, std::string& e) {
        engine::GameObject* root = nullptr;
        if (!ReadChild(b, f, "bowEffRoot", root, e) || !ReadInt(f, "PlayerIndex", b.PlayerIndex, e))
            return false;
        if (root) b.bowEffRoot = &root->GetTransform();
        return true;
    });
    engine::ComponentRegistry::Register<CombineHand>(
        "CombineHand", [](CombineHand& c, const json& f, std::string& e) {
            return ReadString(f, "arrowParentName", c.arrowParentName, e) &&
                   ReadString(f, "miaozhunParentName", c.miaozhunParentName, e) &&
                   ReadString(f, "BowSkin", c.BowSkin, e) && ReadString(f, "ArrowSkin", c.ArrowSkin, e) &&
                   ReadString(f, "SightSkin", c.SightSkin, e);
        });
    engine::ComponentRegistry::Register<CombineHero>(
        "CombineHero", [](CombineHero& c, const json& f, std::string& e) {
            engine::GameObject* root = nullptr;
            if (!ReadChild(c, f, "effRoot", root, e) || !ReadBool(f, "EquipArrow", c.EquipArrow, e) ||
                !ReadString(f, "arrowParentName", c.arrowParentName, e) ||
                !ReadString(f, "miaozhunParentName", c.miaozhunParentName, e) ||
                !ReadInt(f, "BowId", c.BowId, e)) {
                return false;
            }
            if (root) c.effRoot = &root->GetTransform();
            return true;
        });
    engine::ComponentRegistry::Register<BowEff122>(
        "BowEff122", [](BowEff122& b, const json& f, std::string& e) {
            engine::GameObject* smoke = nullptr;
            if (!ReadChild(b, f, "smoke", smoke, e)) return false;
            if (smoke) b.smoke = smoke->GetComponent<engine::ParticleSystem>();
            if (smoke && !b.smoke) {
                e = "\"smoke\" has no ParticleSystem";
                return false;
            }
            return true;
        });
    engine::ComponentRegistry::Register<BowEffCommon>("BowEffCommon");
    engine::ComponentRegistry::Register<Wind>("Wind", [](Wind& w, const json& f, std::string& e) {
        engine::GameObject* arrow = nullptr;
        engine::GameObject* label = nullptr;
        if (!ReadChild(w, f, "wind", arrow, e) || !ReadChild(w, f, "num", label, e)) return false;
        if (arrow) w.wind = &arrow->GetTransform();
        if (label) w.num = label->GetComponent<engine::Text>();
        return true;
    });
    engine::ComponentRegistry::Register<DistanceBar>(
        "DistanceBar", [](DistanceBar& d, const json& f, std::string& e) {
            engine::GameObject* label = nullptr;
            int meter = d.Meter();
            if (!ReadChild(d, f, "dis", label, e) || !ReadInt(f, "meter", meter, e)) return false;
            if (label) d.dis = label->GetComponent<engine::Text>();
            d.SetMeterValue(meter);
            return true;
        });
    RegisterTargetReaders();
}

}  // namespace game
