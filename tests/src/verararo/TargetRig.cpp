/*
 * Writes frame, surface and drone assets as JSON, parses them into templates and registers them
 * under the paths that Target itself looks up. Build then loads a frame by that path, instantiates
 * it and lets the target put itself together, so tests go through the same lookup as the game
 * code. The paths registered in SetUp are remembered and taken out again in TearDown, since the
 * registry outlives the fixture. RecordWalk listens in on a walking surface without replacing its
 * own handler.
 */
#include "tests/src/verararo/TargetRig.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "src/verararo/VerararoComponents.h"
#include "src/verararo/targets/TargetSurface.h"

namespace verararo_test {

namespace {

using game::Target;
using nlohmann::json;

// Keys in `extra` win over the ones set here, as update overwrites what is already present.
json Node(const std::string& name, json extra = json::object()) {
    json n = {{"name", name}};
    n.update(extra);
    return n;
}

json WayPoints() {
    json points = json::array();
    // Corners of a unit square in walking order. The position in this array is the way point index
    // that the walk tests compare.
    const float at[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        points.push_back(Node("wp" + std::to_string(i), {{"position", {at[i][0], at[i][1], 0}}}));
    return Node("waypoint", {{"children", points}});
}

// The move type decides the layout. Fixed and walking kinds have "mount_0" directly under the
// root, walking ones also the way points; for the remaining kinds the mounts hang under "rotate",
// so that the mover there carries them along.
json FrameData(Target::FrameType kind) {
    std::string name = "Target_" + std::string(Target::FrameTypeName(kind));
    json children = json::array({Node("frame")});
    Target::TargetMoveType move = Target::MoveTypeOf(kind);
    // Used by each layout except the rotating one, which makes four mounts of its own.
    json mount = Node("mount_0", {{"children", json::array({Node("deco")})}});
    switch (move) {
        case Target::TargetMoveType::Fix:
            children.push_back(mount);
            break;
        case Target::TargetMoveType::RepeatMove:
        case Target::TargetMoveType::PingpongMove:
            // The moving base walks at its own speed, 2 units per second.
            if (Target::HasMovingBase(kind))
                mount["components"] = json::array({{{"type", "TargetSurface"}, {"speed", 2}}});
            children.push_back(mount);
            children.push_back(WayPoints());
            break;
        default: {
            // "hub" is decoration beside the mounts; it gives the drone test something under
            // "rotate" that has to be hidden while the mounts stay.
            json rotate = Node("rotate", {{"children", json::array({Node("hub")})}});
            if (move == Target::TargetMoveType::Rotate) {
                rotate["components"] = json::array({{{"type", "TargetRotate"}}});
                for (int i = 0; i < 4; ++i) {
                    json m = Node("mount_" + std::to_string(i), {{"children", json::array({Node("deco")})}});
                    m["position"] = {TargetRig::kWindmillMounts[i][0], TargetRig::kWindmillMounts[i][1], 0};
                    rotate["children"].push_back(m);
                }
            } else {
                if (move == Target::TargetMoveType::LRMove) {
                    rotate["components"] = json::array({{{"type", "TargetLRMove"}}});
                } else {
                    rotate["components"] = json::array(
                        {{{"type", "TargetYeg"},
                          {"CurrentYegType", move == Target::TargetMoveType::FBYeg ? "FB" : "LR"}}});
                    // Forward rocking swings around 90 degrees about x, so the node has to start
                    // in that pose.
                    if (move == Target::TargetMoveType::FBYeg) rotate["rotation"] = {90, 0, 0};
                }
                rotate["children"].push_back(mount);
            }
            children.push_back(rotate);
        }
    }
    return Node(name, {{"components", json::array({{{"type", "Target"}}})}, {"children", children}});
}

json SurfaceData(int number) {
    json surface = {{"type", "TargetSurface"}};
    json children = json::array(
        {Node("center"),
         Node("face",
              {{"layer", 8}, {"components", json::array({{{"type", "DiscCollider"}, {"radius", 0.82}}})}})});
    // Asset numbers are the surface type's enum values, which is why the number can be compared
    // with Balloon.
    if (number == static_cast<int>(game::TargetSurface::TargetSurfacetype::Balloon)) {
        surface["mRed"] = {{"name", "red"}};
        surface["mYellow"] = {{"name", "yellow"}};
        surface["mBlue"] = {{"name", "blue"}};
        children.push_back(Node(
            "chip",
            {{"children",
              json::array({Node("qiqiu", {{"components", json::array({{{"type", "MeshRenderer"}}})}})})}}));
    }
    return Node("Surface_" + std::to_string(number),
                {{"components", json::array({surface})}, {"children", children}});
}

}  // namespace

// Component types and the layer name come before the assets, because the data refers to components
// by type name.
void TargetRig::SetUp() {
    GameTest::SetUp();
    game::RegisterVerararoComponents();
    engine::Layers::SetLayerName(8, "Target");
    auto add = [this](const std::string& path, const json& data) {
        std::string error;
        auto templ = engine::Prefab::Parse(data.dump(), error);
        // A failed ASSERT leaves just this lambda, so the remaining assets are still registered
        // and report their own errors. The failed path is not remembered.
        ASSERT_NE(templ, nullptr) << path << ": " << error;
        engine::Resources::RegisterTemplate(path, templ);
        registered_.push_back(path);
    };
    for (int k = 0; k <= static_cast<int>(Target::FrameType::BarMove); ++k) {
        auto kind = static_cast<Target::FrameType>(k);
        add(*Target::FrameAssetPath(Target::FrameTypeName(kind)), FrameData(kind));
    }
    for (int n = 1; n <= 11; ++n) add(Target::surfacePathPrefix + std::to_string(n), SurfaceData(n));
    add(Target::uavPath, Node("Uav"));
}

void TargetRig::TearDown() {
    // Runs before the base class tears down. A path that a test has already unregistered itself is
    // passed here once more.
    for (const auto& path : registered_) engine::Resources::UnregisterTemplate(path);
    GameTest::TearDown();
}

game::Target* TargetRig::Build(game::TargetInfo info, engine::Vector3 at) {
    auto path = Target::FrameAssetPath(info.FrameType);
    if (!path) {
        ADD_FAILURE() << "unknown frame " << info.FrameType;
        return nullptr;
    }
    auto templ = engine::Resources::Load<engine::Template>(*path);
    if (!templ) {
        ADD_FAILURE() << "no asset " << *path;
        return nullptr;
    }
    engine::GameObject* object = templ->Instantiate();
    // The frame is placed before it is built, so building already sees the final position.
    object->GetTransform().SetPosition(at);
    auto* target = object->GetComponent<Target>();
    if (!target || !target->CreateTargetInfo(info)) {
        // ADD_FAILURE records the failure without ending the test; callers have to check for null
        // before they use the target.
        ADD_FAILURE() << "frame " << info.FrameType << " did not build";
        return nullptr;
    }
    return target;
}

game::Target* TargetRig::Build(const std::string& frame, float speed, const std::string& type,
                               const std::string& surface) {
    game::TargetInfo info;
    info.FrameType = frame;
    info.targetMoveSpeed = speed;
    info.TargetType = type;
    info.TargetSurfaceType = surface;
    return Build(info);
}

// Hooks into OnReached for the length of the run. For a target that walks from point 0 along the
// square, a count of 3 gives 1, 2, 3.
std::vector<int> TargetRig::RecordWalk(game::TargetSurface& surface, size_t count) {
    std::vector<int> reached;
    game::TargetSurface::ReachDelegate next = surface.OnReached;
    surface.OnReached = [&reached, next](game::TargetSurface& s) {
        // Read before the earlier handler runs, because that handler may already send the surface
        // to its next point and change the index.
        reached.push_back(s.nextWayIndex);
        if (next) next(s);
    };
    // When the limit of 5000 is used up first, the list comes back shorter than asked and the
    // caller's comparison fails.
    testing_support::FrameDriver::RunUntil([&] { return reached.size() >= count; }, 5000);
    // The lambda refers to the local list, so the old handler must be back in place before this
    // method returns.
    surface.OnReached = next;
    return reached;
}

}  // namespace verararo_test
