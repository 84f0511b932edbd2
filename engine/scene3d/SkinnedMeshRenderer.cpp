/*
 * Keeps bone transforms and bone names in two parallel lists, which each setter refills together
 * so that index k means the same bone in both. Bones() resolves the handles on each call, so a
 * transform that has gone reads as null while its name remains.
 */
#include "engine/scene3d/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    boneNames_.clear();
    for (Transform* t : bones) {
        bones_.emplace_back(t);
        boneNames_.push_back(t ? t->Name() : std::string());
    }
}

bool SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones, std::vector<std::string> names) {
    // Checked before either list is touched, so a refusal keeps the old pair intact.
    if (bones.size() != names.size()) {
        Log::Error("SkinnedMeshRenderer::SetBones: " + std::to_string(bones.size()) + " bones but " +
                   std::to_string(names.size()) + " names; bone list unchanged");
        return false;
    }
    bones_.assign(bones.begin(), bones.end());
    boneNames_ = std::move(names);
    return true;
}

void SkinnedMeshRenderer::SetBoneNames(std::vector<std::string> names) {
    boneNames_ = std::move(names);
    // Empty handles keep both lists equally long.
    bones_.assign(boneNames_.size(), Handle<Transform>());
}

std::vector<Transform*> SkinnedMeshRenderer::Bones() const {
    std::vector<Transform*> out;
    out.reserve(bones_.size());
    for (const auto& h : bones_) out.push_back(h.Get());
    return out;
}

}  // namespace engine
