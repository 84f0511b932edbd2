/*
 * Turns JSON fields into configured components by registering one reader per component type with
 * ComponentRegistry. A reader answers false on a fault and leaves the reason in its error string.
 * Both mesh renderer readers share ReadMaterials and parse everything into locals before they
 * touch the component, so a fault leaves it as it was.
 */
#include "engine/scene3d/Scene3dComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"

namespace engine {

using nlohmann::json;
using namespace PrefabFields;

namespace Scene3dFields {

// The material is created only after all fields have been read, so `out` keeps its old value on a
// fault.
bool ReadMaterial(const json& m, std::shared_ptr<Material>& out, std::string& e) {
    if (!m.is_object()) {
        e = "each material must be an object";
        return false;
    }
    std::string name, shader = "Standard", texture;
    Color color = Color::White();
    if (!ReadString(m, "name", name, e) || !ReadString(m, "shader", shader, e) ||
        !ReadString(m, "texture", texture, e) || !ReadColor(m, "color", color, e)) {
        return false;
    }
    out = std::make_shared<Material>(name, shader);
    out->SetColor(color);
    // An absent or empty texture name leaves the main texture unset.
    if (!texture.empty()) out->SetMainTexture(texture);
    return true;
}

// Appends to `out` in array order, which matters because material k draws sub-mesh k. After a
// fault the entries read so far stay in `out`, so callers pass a fresh list and drop it on
// failure.
bool ReadMaterials(const json& f, std::vector<std::shared_ptr<Material>>& out, std::string& e) {
    if (!f.contains("materials")) return true;
    if (!f["materials"].is_array()) {
        e = "\"materials\" must be an array";
        return false;
    }
    for (const auto& m : f["materials"]) {
        std::shared_ptr<Material> material;
        if (!ReadMaterial(m, material, e)) return false;
        out.push_back(std::move(material));
    }
    return true;
}


}  // namespace Scene3dFields

namespace {

using Scene3dFields::ReadMaterials;

// "mesh": name; "subMeshes": one list of bone indices per sub-mesh; "bones": bone names in bone order.
bool ReadSkinned(SkinnedMeshRenderer& r, const json& f, std::string& e) {
    std::string meshName;
    if (!ReadString(f, "mesh", meshName, e)) return false;
    // Each component read gets a Mesh of its own; two renderers naming the same mesh do not share
    // the object.
    auto mesh = std::make_shared<Mesh>(meshName);
    // Without this field no sub-mesh is added here. For a mesh with none, Walker in
    // StandInParts.cpp looks up the mesh's own name and offers its parts the whole bone list.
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
                // Tests the JSON type, not the value: 2 passes, while 2.0 is stored as a
                // floating-point number and is refused. The range is not checked here; Walker
                // skips indices outside the bone list when it places parts.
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
    std::vector<std::shared_ptr<Material>> materials;
    if (!ReadMaterials(f, materials, e)) return false;
    // All parsing is done by now, so the three setters run together or not at all. The bones are
    // names only at this point: SetBoneNames gives each an empty handle, and Bones() answers null
    // for it until SetBones supplies transforms.
    r.SetSharedMesh(mesh);
    r.SetBoneNames(std::move(bones));
    r.SetMaterials(std::move(materials));
    return true;
}


}  // namespace

void RegisterScene3dComponents() {
    ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer", ReadSkinned);
    ComponentRegistry::Register<MeshRenderer>(
        "MeshRenderer", [](MeshRenderer& r, const json& f, std::string& e) {
            // Starts from the current name, so data without "mesh" keeps it. The material list
            // starts empty instead, so data without "materials" clears what the renderer had.
            std::string mesh = r.MeshName();
            std::vector<std::shared_ptr<Material>> materials;
            if (!ReadString(f, "mesh", mesh, e) || !ReadMaterials(f, materials, e)) return false;
            r.SetMeshName(mesh);
            r.SetMaterials(std::move(materials));
            return true;
        });
    ComponentRegistry::Register<ParticleSystem>(
        "ParticleSystem", [](ParticleSystem& p, const json& f, std::string& e) {
            // The locals start from the component's present values, so a field left out of the
            // data keeps its setting.
            float duration = p.Duration(), lifetime = p.StartLifetime();
            bool loop = p.Loop(), playOnAwake = p.PlayOnAwake();
            if (!ReadFloat(f, "duration", duration, e) || !ReadFloat(f, "startLifetime", lifetime, e) ||
                !ReadBool(f, "loop", loop, e) || !ReadBool(f, "playOnAwake", playOnAwake, e)) {
                return false;
            }
            // The setters hold the range rule and log a refusal themselves. Duration goes first,
            // so it is already stored if the lifetime is then refused.
            if (!p.SetDuration(duration) || !p.SetStartLifetime(lifetime)) {
                e = "particle times must be positive";
                return false;
            }
            p.SetLoop(loop);
            p.SetPlayOnAwake(playOnAwake);
            return true;
        });
    ComponentRegistry::Register<Camera>(
        "Camera", [](Camera& c, const json& f, std::string& e) {
            float fov = c.FieldOfView();
            if (!ReadFloat(f, "fieldOfView", fov, e)) return false;
            // When the setter accepts, || stops there and `e` stays untouched. When it refuses,
            // the comma expression stores the message and yields false, which becomes the reader's
            // answer.
            return c.SetFieldOfView(fov) || (e = "\"fieldOfView\" must lie between 0 and 180", false);
        });
}

}  // namespace engine
