#pragma once

#include <vector>

namespace engine {

class GameObject;
class SkinnedMeshRenderer;

// Merges skinned meshes into one renderer for a dressed model (body and equipment parts in one draw list).
class MeshCombiner {
public:
    // Builds one mesh on `target`'s SkinnedMeshRenderer (added when missing; its previous mesh, bones and
    // materials are replaced):
    //  - sub-meshes stay apart: every sub-mesh of every source, sources in the given order;
    //  - materials are the sources' materials in the same order, so material k still draws sub-mesh k when
    //    each source has one material per sub-mesh (a mismatch is logged);
    //  - bones are merged by name in first-seen order and each sub-mesh's bone indices remapped to the
    //    merged list. A merged bone binds to the first transform of that name among the target and its
    //    active descendants (depth first, parent before children), else to the source's own bone.
    //  - the root bone is the first source's root bone name found under the target, else the target.
    // Null sources and sources without a mesh are skipped with a logged warning; bone indices outside a
    // source's bone list are dropped with one. Answers the target's renderer, or null (logged) without a
    // target.
    static SkinnedMeshRenderer* CombineSkinned(const std::vector<SkinnedMeshRenderer*>& sources,
                                               GameObject* target);
};

}  // namespace engine
