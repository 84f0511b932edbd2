/*
 * Makes the shooting components available to object trees described as data, pairing a type name
 * with a reader that fills the component from its JSON fields. The readers share one convention:
 * they return false with a message in `e` on bad data, and stop at the first field that fails.
 * References to other objects are given as child paths and resolved against the component's own
 * object, so those children must exist when the reader runs. The small helpers at the top carry
 * this convention, and the single public function registers everything.
 */
#include "src/verararo/VerararoComponents.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/Scene3dComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/DistanceBar.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/aim/Wind.h"
#include "src/verararo/models/BowEff122.h"
#include "src/verararo/models/BowEffCommon.h"
#include "src/verararo/models/CombineHand.h"
#include "src/verararo/models/CombineHero.h"
#include "src/verararo/targets/ColorSwitch.h"
#include "src/verararo/targets/Gift.h"
#include "src/verararo/targets/Jiazi.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetLRMove.h"
#include "src/verararo/targets/TargetRotate.h"
#include "src/verararo/targets/TargetShezhun.h"
#include "src/verararo/targets/TargetSurface.h"
#include "src/verararo/targets/TargetYeg.h"

namespace game {

namespace {

using nlohmann::json;
using namespace engine::PrefabFields;

// A descendant given by a '/' path from the component's object; empty text or no field: none.
bool ReadChild(engine::Component& owner, const json& f, const char* key, engine::GameObject*& out,
               std::string& e) {
    std::string path;
    if (!ReadString(f, key, path, e)) return false;
    // Success without touching `out`, so callers set their pointer to null first and test it
    // afterwards to tell "none" from "found".
    if (path.empty()) return true;
    out = owner.GetGameObject()->FindChild(path);
    if (!out) {
        e = std::string("\"") + key + "\": no child \"" + path + "\"";
        return false;
    }
    return true;
}

// An Image on a descendant given by a '/' path; empty text or no field: none.
bool ReadImage(engine::Component& owner, const json& f, const char* key, engine::Handle<engine::Image>& out,
               std::string& e) {
    engine::GameObject* child = nullptr;
    if (!ReadChild(owner, f, key, child, e)) return false;
    // No child was asked for, which is allowed; `out` keeps what it held.
    if (!child) return true;
    out = child->GetComponent<engine::Image>();
    // The comma expression stores the message first and then yields false, so one return does
    // both. The readers below use the same form.
    if (!out) return e = std::string("\"") + key + "\" has no Image", false;
    return true;
}

// One material: {"name", "shader", "color", "texture"}; no field: none.
bool ReadMaterial(const json& f, const char* key, std::shared_ptr<engine::Material>& out, std::string& e) {
    // A missing key is not an error: the component keeps the material it already has.
    if (!f.contains(key)) return true;
    if (engine::Scene3dFields::ReadMaterial(f[key], out, e)) return true;
    // The right side is built from the old `e` before the assignment, so the inner message
    // survives behind the field's name, as in "mRed": followed by the cause.
    e = std::string("\"") + key + "\": " + e;
    return false;
}

// The side sliders share their fields.
template <class T>
bool ReadSlider(T& m, const json& f, std::string& e) {
    // Works for a type that has `speed`, `canMove`, `moveDir` and `flag` members of matching
    // types. The && chain stops at the first bad field, so `e` describes that one; fields read
    // before it stay written.
    return ReadFloat(f, "speed", m.speed, e) && ReadBool(f, "canMove", m.canMove, e) &&
           ReadVector3(f, "moveDir", m.moveDir, e) && ReadFloat(f, "flag", m.flag, e);
}

void RegisterTargetReaders() {
    engine::ComponentRegistry::Register<TargetSurface>(
        "TargetSurface", [](TargetSurface& s, const json& f, std::string& e) {
            std::string type;
            // The kind is read as text first and converted only after the other fields have
            // passed.
            if (!ReadFloat(f, "speed", s.speed, e) || !ReadString(f, "targetSurfacetype", type, e) ||
                !ReadMaterial(f, "mRed", s.mRed, e) || !ReadMaterial(f, "mYellow", s.mYellow, e) ||
                !ReadMaterial(f, "mBlue", s.mBlue, e)) {
                return false;
            }
            // No kind given: the component's default stays, and it does not count as an unknown
            // name.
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
        // An absent or empty "SelfType" keeps the frame kind the component was created with; other
        // text must parse.
        if (!frame.empty()) {
            auto parsed = Target::ParseFrameType(frame);
            if (!parsed) return e = "\"SelfType\": unknown frame kind \"" + frame + "\"", false;
            t.SelfType = *parsed;
        }
        // A missing "centers" gives an empty list, so the loop does nothing and the target has no
        // centres from here.
        for (const auto& path : f.value("centers", json::array())) {
            // An entry that is not text is turned into null, so it ends in the same error as a
            // path that finds no child.
            engine::GameObject* centre =
                path.is_string() ? t.GetGameObject()->FindChild(path.get<std::string>()) : nullptr;
            if (!centre) {
                e = "\"centers\": every entry must name a child";
                return false;
            }
            // Appended in list order. Centres are later fetched by index, the aim aid taking
            // number 0, so reordering the paths in the data changes which centre is used.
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
            // As with the surface kind, empty text keeps the default, while a wrong word is
            // refused by the message below.
            if (type.empty()) return true;
            auto parsed = TargetYeg::ParseYegType(type);
            if (!parsed)
                return e = "\"CurrentYegType\": must be \"LR\" or \"FB\", not \"" + type + "\"", false;
            y.CurrentYegType = *parsed;
            return true;
        });
    // The template instance itself serves as the reader, so both sliders accept the same four
    // fields.
    engine::ComponentRegistry::Register<TargetLRMove>("TargetLRMove", ReadSlider<TargetLRMove>);
    engine::ComponentRegistry::Register<Jiazi>("Jiazi", [](Jiazi& j, const json& f, std::string& e) {
        const json boxes = f.value("boxs", json::array());
        // Checked before the loop because iterating a plain JSON value such as a string would
        // visit it as one element and give a misleading message about entries.
        if (!boxes.is_array()) return e = "\"boxs\": must be a list of child paths", false;
        for (const auto& path : boxes) {
            engine::GameObject* box =
                path.is_string() ? j.GetGameObject()->FindChild(path.get<std::string>()) : nullptr;
            if (!box) return e = "\"boxs\": every entry must name a child", false;
            // Boxes join one by one, so when a later entry fails the earlier ones are already in
            // `boxs`; the false return is what tells the caller that the component is incomplete.
            j.boxs.emplace_back(&box->GetTransform());
        }
        return true;
    });
    engine::ComponentRegistry::Register<ColorSwitch>(
        "ColorSwitch", [](ColorSwitch& c, const json& f, std::string& e) {
            // Each colour is optional, but a path that is given must lead to an object carrying an
            // Image.
            return ReadImage(c, f, "Red", c.Red, e) && ReadImage(c, f, "Yellow", c.Yellow, e) &&
                   ReadImage(c, f, "Blue", c.Blue, e);
        });
    // Registered by name alone: no fields are read from the data for it.
    engine::ComponentRegistry::Register<Gift>("Gift");
    engine::ComponentRegistry::Register<TargetShezhun>("TargetShezhun", ReadSlider<TargetShezhun>);
}

}  // namespace

void RegisterVerararoComponents() {
    // Gives layer 8 its name, the one the target faces are put on and the shot ray casts against.
    engine::Layers::SetLayerName(kTargetLayer, "Target");
    engine::ComponentRegistry::Register<SingleHeroContrl>("SingleHeroContrl");
    engine::ComponentRegistry::Register<FollowTarget>("FollowTarget");
    engine::ComponentRegistry::Register<ArrowCotrl>(
        "ArrowCotrl", [](ArrowCotrl& a, const json& f, std::string& e) {
            return ReadFloat(f, "speed", a.speed, e) && ReadFloat(f, "arrowLengh", a.arrowLengh, e) &&
                   ReadInt(f, "PlayerIndex", a.PlayerIndex, e);
        });
    engine::ComponentRegistry::Register<Breath>("Breath", [](Breath& b, const json& f, std::string& e) {
        // Starts as null so that a description without "bowEffRoot" can be told from one that
        // names a child; only then is the handle left as it was.
        engine::GameObject* root = nullptr;
        if (!ReadChild(b, f, "bowEffRoot", root, e) || !ReadInt(f, "PlayerIndex", b.PlayerIndex, e))
            return false;
        if (root) b.bowEffRoot = &root->GetTransform();
        return true;
    });
    engine::ComponentRegistry::Register<CombineHand>(
        "CombineHand", [](CombineHand& c, const json& f, std::string& e) {
            // These are plain texts, stored without checking that such a parent or skin exists.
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
            // Assigned last, after the other fields have been read without error.
            if (root) c.effRoot = &root->GetTransform();
            return true;
        });
    engine::ComponentRegistry::Register<BowEff122>(
        "BowEff122", [](BowEff122& b, const json& f, std::string& e) {
            engine::GameObject* smoke = nullptr;
            if (!ReadChild(b, f, "smoke", smoke, e)) return false;
            if (smoke) b.smoke = smoke->GetComponent<engine::ParticleSystem>();
            // Two cases end with an empty handle: no "smoke" field, which is fine, and a child
            // without a ParticleSystem, which is an error. Testing `smoke` as well keeps them
            // apart.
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
        // Both children are resolved before either handle is set, so a bad path leaves the
        // component's two references unchanged.
        if (!ReadChild(w, f, "wind", arrow, e) || !ReadChild(w, f, "num", label, e)) return false;
        if (arrow) w.wind = &arrow->GetTransform();
        if (label) w.num = label->GetComponent<engine::Text>();
        return true;
    });
    engine::ComponentRegistry::Register<DistanceBar>(
        "DistanceBar", [](DistanceBar& d, const json& f, std::string& e) {
            engine::GameObject* label = nullptr;
            // Seeded with the current value, so a description without "meter" passes the same
            // number back to SetMeterValue.
            int meter = d.Meter();
            if (!ReadChild(d, f, "dis", label, e) || !ReadInt(f, "meter", meter, e)) return false;
            if (label) d.dis = label->GetComponent<engine::Text>();
            // Goes through the setter after `dis` is assigned, so the label is already in place
            // when the value is set.
            d.SetMeterValue(meter);
            return true;
        });
    RegisterTargetReaders();
}

}  // namespace game
