#include "app/desktop/SceneDrawList.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/StandInParts.h"

namespace desktop {

namespace {

void WarnNoStandIn(const std::string& mesh) {
    static std::set<std::string> warned;
    if (warned.insert(mesh).second) {
        engine::Log::Warning("Renderer: no stand-in for mesh '" + mesh +
                             "' in the stand-in table; not drawn");
    }
}

engine::Color ColourOf(const engine::StandInPart& part, const engine::Material* material) {
    // The part's own colour wins over the material's, with white as the last resort. The alphas
    // multiply: 0.8 with a part alpha of 0.5 gives 0.4.
    engine::Color c = part.color ? *part.color : material ? material->GetColor() : engine::Color::White();
    c.a *= part.alpha;
    return c;
}

bool Lit(const engine::Material* material) {
    // A part without a material counts as lit.
    return !material || material->Shader().find("Unlit") == std::string::npos;
}

}  // namespace

std::vector<SceneItem> SceneDrawList::Build() {
    std::vector<SceneItem> items;
    const auto add = [&items](const engine::PlacedPart& placed) {
        items.push_back({placed.part.shape, placed.world, ColourOf(placed.part, placed.material),
                         Lit(placed.material), placed.mesh, placed.owner});
    };
    for (const auto& root : engine::World::Instance().Roots()) {
        if (root->ActiveInHierarchy()) engine::VisitStandInParts(*root, add, WarnNoStandIn);
    }
    return items;
}

}  // namespace desktop
