#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "src/verararo/models/SkinMeshInfo.h"

namespace game {

// Dresses a model from equipment assets: collects the skinned renderers of asset templates and combines them
// onto one renderer on the model's own skeleton. Shared by the first-person hand and the third-person archer.
class AvtarCombiner {
public:
    // Every skinned renderer of the asset at `path` (inactive ones included, hierarchy order) into `info`.
    // A renderer whose name is already collected is refused with a logged error; a missing asset is logged
    // and adds nothing. Answers whether the asset exists.
    static bool GetSkinMeshInfo(const std::string& path, AvtarInfo& info);
    static void GetSkinMeshInfo(engine::GameObject& asset, AvtarInfo& info);
    // One skinned renderer on `root` (added when missing) drawing every sub-mesh of every entry in order,
    // material k for sub-mesh k, bones bound by name to `root` and its active descendants (names the
    // skeleton lacks are skipped). `whiteMaterials` tints every gathered material white. Answers `root`.
    static engine::GameObject& Generate(engine::GameObject& root, const AvtarInfo& info, bool whiteMaterials);
    // Instantiates an equipment asset; null with a logged error when it is missing.
    static engine::GameObject* CreateAsset(const std::string& path);
    // The effect object of bow category `category`: null below 122 or when the category has no effect asset
    // (skipped without a complaint).
    static engine::GameObject* CreateBowEffect(int category);
};

}  // namespace game
