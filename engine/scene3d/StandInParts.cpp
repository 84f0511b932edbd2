#include "engine/scene3d/StandInParts.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"

namespace engine {

namespace {

// When there are fewer materials than sub-meshes the last one repeats: with 2 materials, k = 3
// picks entry 1. The empty test must come first, because size() - 1 would wrap around on an empty
// list.
const Material* MaterialFor(const std::vector<std::shared_ptr<Material>>& materials, size_t k) {
    if (materials.empty()) return nullptr;
    return materials[std::min(k, materials.size() - 1)].get();
}

// Holds references to the caller's callbacks, so it must not outlive them.
class Walker {
public:
    Walker(const std::function<void(const PlacedPart&)>& visit,
           const std::function<void(const std::string&)>& missing)
        : visit_(visit), missing_(missing) {}

    // The active flag is tested on children only, so the starting object is walked even when
    // inactive. An inactive child cuts off its whole subtree.
    void Walk(const GameObject& object) {
        for (auto* mesh : object.GetComponents<MeshRenderer>()) {
            if (mesh->Enabled()) AddMesh(*mesh);
        }
        for (auto* skinned : object.GetComponents<SkinnedMeshRenderer>()) {
            if (skinned->Enabled()) AddSkinned(*skinned);
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            const GameObject& child = *object.Child(i);
            if (child.ActiveSelf()) Walk(child);
        }
    }

private:
    const MeshStandIn* Find(const std::string& mesh) const {
        const MeshStandIn* standIn = MeshStandIns::Find(mesh);
        // The `missing` callback is optional, and an empty one is skipped. A name is reported each
        // time it fails, so a caller that wants it once must filter repeats.
        if (!standIn && missing_) missing_(mesh);
        return standIn;
    }

    void AddMesh(const MeshRenderer& renderer) {
        const MeshStandIn* standIn = Find(renderer.MeshName());
        if (!standIn) return;
        const Matrix4x4 world = renderer.GetTransform().LocalToWorldMatrix();
        // The visitor gets a temporary PlacedPart, so it must copy what it wants to keep after the
        // call. In the product, part.pose takes the shape into mesh space and `world` takes it on
        // from there.
        for (size_t k = 0; k < standIn->subMeshes.size(); ++k) {
            const Material* material = MaterialFor(renderer.Materials(), k);
            for (const StandInPart& part : standIn->subMeshes[k].parts)
                visit_({part, world * part.pose, material, renderer.MeshName(), renderer.GetGameObject()});
        }
    }

    void AddSkinned(const SkinnedMeshRenderer& renderer) {
        const std::vector<Transform*> bones = renderer.Bones();
        const auto& mesh = renderer.SharedMesh();
        if (!mesh) return;
        // A mesh without sub-meshes of its own is looked up by its name, and `all` lists every
        // bone in order: 3 bones give 0, 1, 2.
        if (mesh->SubMeshCount() == 0) {
            std::vector<int> all(bones.size());
            for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
            const MeshStandIn* standIn = Find(mesh->Name());
            if (!standIn) return;
            for (size_t k = 0; k < standIn->subMeshes.size(); ++k)
                AddSkinnedSub(renderer, standIn->subMeshes[k], all, bones,
                              MaterialFor(renderer.Materials(), k), mesh->Name());
            return;
        }
        for (size_t k = 0; k < mesh->SubMeshes().size(); ++k) {
            const auto& sub = mesh->SubMeshes()[k];
            const MeshStandIn* standIn = Find(sub.sourceMesh);
            // One unknown source mesh skips only its own sub-mesh; the others are still drawn.
            if (!standIn) continue;
            if (sub.sourceSubMesh < 0 || static_cast<size_t>(sub.sourceSubMesh) >= standIn->subMeshes.size())
                continue;
            AddSkinnedSub(renderer, standIn->subMeshes[static_cast<size_t>(sub.sourceSubMesh)],
                          sub.boneIndices, bones, MaterialFor(renderer.Materials(), k), sub.sourceMesh);
        }
    }

    void AddSkinnedSub(const SkinnedMeshRenderer& renderer, const StandInSubMesh& sub,
                       const std::vector<int>& boneIndices, const std::vector<Transform*>& bones,
                       const Material* material, std::string_view meshName) {
        // The sub-mesh's own bones, those known by transform; a part on a missing one rides on the renderer.
        std::vector<const Transform*> own;
        for (int index : boneIndices) {
            // Indices may come straight from data, so both bounds are tested before `bones` is
            // read.
            if (index >= 0 && static_cast<size_t>(index) < bones.size() && bones[static_cast<size_t>(index)])
                own.push_back(bones[static_cast<size_t>(index)]);
        }
        for (const StandInPart& part : sub.parts) {
            // With 2 entries in `own`, bone 1 rides on the second and bone 2 falls back to the
            // renderer's transform.
            const Transform& carrier = static_cast<size_t>(part.bone) < own.size()
                                           ? *own[static_cast<size_t>(part.bone)]
                                           : renderer.GetTransform();
            visit_({part, carrier.LocalToWorldMatrix() * part.pose, material, meshName,
                    renderer.GetGameObject()});
        }
    }

    const std::function<void(const PlacedPart&)>& visit_;
    const std::function<void(const std::string&)>& missing_;
};

}  // namespace

// Half the size of each unit shape along its axes: a cylinder 1 across and 2 tall gives 0.5, 1,
// 0.5. The last return is reached only by a value outside the enum.
Vector3 PrimitiveHalfExtents(Primitive shape) {
    switch (shape) {
        case Primitive::Cube:
        case Primitive::Sphere:
            return {0.5f, 0.5f, 0.5f};
        case Primitive::Cylinder:
        case Primitive::Capsule:
            return {0.5f, 1, 0.5f};
        case Primitive::Disc:
            return {1, 1, 0.5f};
    }
    return {0.5f, 0.5f, 0.5f};
}

void VisitStandInParts(const GameObject& root, const std::function<void(const PlacedPart&)>& visit,
                       const std::function<void(const std::string&)>& missing) {
    Walker(visit, missing).Walk(root);
}

// Gives the axis-aligned box, in the local space of `space`, around all parts under `root`; empty
// when no part was visited.
std::optional<Box> StandInBounds(const GameObject& root, const Transform& space) {
    const Matrix4x4 toSpace = space.WorldToLocalMatrix();
    std::optional<Box> box;
    VisitStandInParts(root, [&](const PlacedPart& placed) {
        const Matrix4x4 pose = toSpace * placed.world;
        const Vector3 h = PrimitiveHalfExtents(placed.part.shape);
        // The three low bits of `corner` choose the sign on x, y and z: corner 5 is binary 101, so
        // +x, -y, +z. Corners are transformed one by one because a rotated box can reach its
        // extremes at any of them.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p = pose.MultiplyPoint(
                {corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z});
            // The first corner seeds the box; starting from a zero box would wrongly pull in the
            // origin.
            if (!box) {
                box = Box{p, p};
                continue;
            }
            box->min = {std::min(box->min.x, p.x), std::min(box->min.y, p.y), std::min(box->min.z, p.z)};
            box->max = {std::max(box->max.x, p.x), std::max(box->max.y, p.y), std::max(box->max.z, p.z)};
        }
    });
    return box;
}

}  // namespace engine
