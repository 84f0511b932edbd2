/*
 * Builds a shooting target from a record and scores shots on it. CreateTargetInfo stores the
 * record and InitTarget runs the build: mover, surfaces, special look, callbacks, way points,
 * first step. A walking surface then reports its arrival through OnReached, and the handler sends
 * it on to the next way point, while a bus message switches movement on and off. Scoring measures
 * a hit against the nearest ring centre, keeps distance, angle and surface in fields, and turns
 * the distance into a grade; the GetHitPos methods go the other way, from a grade or radius to a
 * point.
 */
#include "src/verararo/targets/Target.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/MatchRules.h"
#include "src/verararo/targets/TargetLRMove.h"
#include "src/verararo/targets/TargetRotate.h"
#include "src/verararo/targets/TargetYeg.h"

namespace game {

namespace {

struct RingBound {
    float upTo;
    int grade;
};
// GetGradeByDistance takes the first bound that is not below the distance, so upTo must keep
// rising. A distance of 0.1 passes 0.058 and 0.09 and stops at 0.155, which is grade 9.
constexpr RingBound kRings[] = {{0.058f, 11}, {0.09f, 10}, {0.155f, 9}, {0.229f, 8}, {0.318f, 7}, {0.399f, 6},
                                {0.491f, 5},  {0.566f, 4}, {0.654f, 3}, {0.732f, 2}, {0.814f, 1}};

// Landing radius bands by grade 0..11 (both ends included); they overlap the ring table on purpose.
struct Band {
    float low, high;
};
// The index is the grade, so the widest radii come first. Grade 9 reads 0.091 to 0.155, and kRings
// turns such a radius back into 9.
constexpr Band kBands[] = {{0.9f, 2},        {0.733f, 0.81f},   {0.655f, 0.732f}, {0.567f, 0.654f},
                           {0.492f, 0.566f}, {0.3991f, 0.491f}, {0.319f, 0.399f}, {0.23f, 0.318f},
                           {0.156f, 0.229f}, {0.091f, 0.155f},  {0.057f, 0.09f},  {0, 0.057f}};

// A name's position is cast straight to FrameType, so the order must follow that enum. MoveTypeOf
// depends on the same numbers: Basic to Snow are 0 to 9, Flower to FiveStarH 10 to 21, S to
// CubeLRCover 22 to 28.
constexpr std::array<std::string_view, 33> kFrameNames = {
    "Basic",        "Sheep",     "Deer",        "Elephant",    "Giraffe",     "Bear",     "Pig",
    "Wolf",         "Rabbit",    "Snow",        "Flower",      "ChineseKnot", "Star",     "Circle",
    "SixPointStar", "Hourglass", "DoubleTS",    "FiveSquareS", "CrossH",      "DoubleTH", "FiveSquareH",
    "FiveStarH",    "S",         "Curve1",      "Curve2",      "Curve3",      "Vertical", "VerticalCover",
    "CubeLRCover",  "BarYeg",    "TriangleYeg", "Windmill",    "BarMove"};
// Cast by position to TargetType in the same way, so a new name must go in at its enum value.
constexpr std::array<std::string_view, 4> kTargetTypeNames = {"Basic", "Uav", "Balloon", "Invisible"};

std::string Text(engine::Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Stream output drops trailing zeros: 0.5 is logged as "0.5", where std::to_string would give
// "0.500000".
std::string Text(float f) {
    std::ostringstream out;
    out << f;
    return out.str();
}

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// The match is exact and case-sensitive; a name outside the table gives nullopt, which callers
// must handle before building.
std::optional<Target::FrameType> Target::ParseFrameType(std::string_view name) {
    for (size_t i = 0; i < kFrameNames.size(); ++i) {
        if (kFrameNames[i] == name) return static_cast<FrameType>(i);
    }
    return std::nullopt;
}

std::optional<Target::TargetType> Target::ParseTargetType(std::string_view name) {
    for (size_t i = 0; i < kTargetTypeNames.size(); ++i) {
        if (kTargetTypeNames[i] == name) return static_cast<TargetType>(i);
    }
    return std::nullopt;
}

std::string_view Target::FrameTypeName(FrameType type) {
    auto i = static_cast<size_t>(type);
    return i < kFrameNames.size() ? kFrameNames[i] : std::string_view("?");
}

std::optional<std::string> Target::FrameAssetPath(std::string_view frameType) {
    auto parsed = ParseFrameType(frameType);
    if (!parsed) {
        engine::Log::Error("Target: unknown frame type \"" + std::string(frameType) +
                           "\" in the target data; no frame asset is loaded for it");
        return std::nullopt;
    }
    // The path is put together from the table's own name, not from the incoming text, so only the
    // listed frames can be asked for.
    return std::string(framePathPrefix) + std::string(FrameTypeName(*parsed));
}

// Sorts frames by their enum number, so inserting a frame in the middle of the enum shifts these
// limits. BarMove, number 32, is the listed frame that reaches the default branch.
Target::TargetMoveType Target::MoveTypeOf(FrameType type) {
    int v = static_cast<int>(type);
    if (v <= 9) return TargetMoveType::Fix;
    if (v <= 21) return TargetMoveType::RepeatMove;
    if (v <= 28) return TargetMoveType::PingpongMove;
    switch (type) {
        case FrameType::BarYeg:
            return TargetMoveType::FBYeg;
        case FrameType::TriangleYeg:
            return TargetMoveType::LRYeg;
        case FrameType::Windmill:
            return TargetMoveType::Rotate;
        default:
            return TargetMoveType::LRMove;
    }
}

void Target::Awake() {
    Bus().Register(MessageDefine::Msg_EnableTargetMove, funmsg::Bind(this, &Target::OnEnableTargetMove));
}

void Target::OnDestroy() {
    // Removal is given a binding of the same object and method as in Awake; the two must be
    // changed together.
    Bus().Remove(MessageDefine::Msg_EnableTargetMove, funmsg::Bind(this, &Target::OnEnableTargetMove));
}

engine::Transform* Target::HitSurface() const { return hitSurface_.Get(); }

void Target::SetHitSurface(engine::Transform* surface) { hitSurface_ = surface; }

// The frame name is parsed before the record is stored, so an unknown frame keeps the previous
// record and SelfType. The surface and target type names are checked later, in InitTarget.
bool Target::CreateTargetInfo(const TargetInfo& info) {
    engine::Log::Debug("CreateTargetInfo info----------" + Text(info.targetMoveSpeed));
    auto frame = ParseFrameType(info.FrameType);
    if (!frame) {
        engine::Log::Error("Target: unknown frame type \"" + info.FrameType + "\"; the target is not built");
        return false;
    }
    targetInfoSTO = info;
    SelfType = *frame;
    return InitTarget();
}

bool Target::InitTarget() {
    // Every name is checked before anything changes, so a bad record leaves a built target as it was.
    auto surfaceType = TargetSurface::ParseSurfacetype(targetInfoSTO.TargetSurfaceType);
    auto targetType = ParseTargetType(targetInfoSTO.TargetType);
    if (!surfaceType || !targetType) {
        engine::Log::Error("Target: unknown " +
                           (!surfaceType ? "surface type \"" + targetInfoSTO.TargetSurfaceType
                                         : "target type \"" + targetInfoSTO.TargetType) +
                           "\"; the target is not built");
        return false;
    }
    // CombineTarget loops over this many mounts, so the number has to be set before it runs.
    mountNum = SelfType == FrameType::Windmill ? 4 : 1;
    // The order from here on matters: CombineTarget creates the surfaces that SetTargetState
    // dresses and BindCallback hooks up, and StartMove needs those surfaces, MoveType and the way
    // points.
    if (!ConfirmMoveType()) return false;
    if (!CombineTarget(*surfaceType)) return false;
    SetTargetState(*targetType);
    BindCallback();
    CollectWayPoints();
    StartMove();
    return true;
}

// Finds the component that will drive this frame and hands it the speed. Old mover handles are
// dropped first, so a rebuild with another frame type can't go on steering the previous mover.
// Fixed frames and way point walkers need no mover here; the walkers are driven by their surfaces.
bool Target::ConfirmMoveType() {
    MoveType = MoveTypeOf(SelfType);
    rotate.Reset();
    yeg.Reset();
    move.Reset();
    if (MoveType == TargetMoveType::Fix || MoveType == TargetMoveType::RepeatMove ||
        MoveType == TargetMoveType::PingpongMove) {
        return true;
    }
    engine::GameObject* holder = GetGameObject()->FindChild(rotateName);
    float speed = targetInfoSTO.targetMoveSpeed;  // sign kept: it sets the turning direction
    bool found = false;
    if (holder && MoveType == TargetMoveType::Rotate) {
        rotate = holder->GetComponent<TargetRotate>();
        if ((found = static_cast<bool>(rotate))) rotate->speed = speed;
    } else if (holder && (MoveType == TargetMoveType::FBYeg || MoveType == TargetMoveType::LRYeg)) {
        yeg = holder->GetComponent<TargetYeg>();
        if ((found = static_cast<bool>(yeg))) yeg->speed = speed;
    } else if (holder) {
        move = holder->GetComponent<TargetLRMove>();
        if ((found = static_cast<bool>(move))) move->speed = speed;
    }
    if (!found) {
        engine::Log::Error("Target: frame \"" + std::string(FrameTypeName(SelfType)) +
                           "\" needs its mover on the child \"rotate\"; the target is not built");
    }
    return found;
}

// Takes down the surface instances of the last build and forgets every handle that belongs to
// them. The mounts are part of the frame and stay, only their handles are cleared.
void Target::CleanSurfaces() {
    for (auto& handle : TargetSurfaceTrans) {
        if (engine::Transform* t = handle.Get()) {
            // Off at once so the ray and the searches below no longer meet it; gone at the end of the frame.
            t->GetGameObject()->SetActive(false);
            engine::Destroy(t->GetGameObject());
        }
    }
    TargetSurfaceTrans.clear();
    TargetMountTrans.clear();
    surfaces.clear();
    TargetCenterTrans.clear();
    moveBase.Reset();
}

// Puts one surface instance on each mount, named mountName plus 0, 1 and so on, and records its
// handles at the same index in the lists. False means building stopped: no asset, a missing mount,
// or an instance without its TargetSurface or centre.
bool Target::CombineTarget(TargetSurface::TargetSurfacetype surfaceType) {
    CleanSurfaces();
    std::string path = surfacePathPrefix + std::to_string(static_cast<int>(surfaceType));
    auto templ = engine::Resources::Load<engine::Template>(path);
    if (!templ) {
        engine::Log::Error("Target: no surface asset \"" + path + "\"; the target has no surfaces");
        return false;
    }
    bool base = HasMovingBase(SelfType);
    engine::Vector3 euler;
    if (SelfType == FrameType::Circle) euler = {0, 0, 180};
    if (SelfType == FrameType::Curve1 && TargetSurface::IsProp(surfaceType)) euler = {180, 0, 0};
    for (int i = 0; i < mountNum; ++i) {
        std::string mount = mountName + std::to_string(i);
        engine::GameObject* mountObject = GetGameObject()->FindDeep(mount);
        if (!mountObject) {
            engine::Log::Error("Target: frame \"" + std::string(FrameTypeName(SelfType)) + "\" has no \"" +
                               mount + "\"; building stops there");
            return false;
        }
        engine::GameObject* instance = templ->Instantiate(mountObject);
        auto* surface = instance->GetComponent<TargetSurface>();
        engine::GameObject* centre = instance->FindChild(centerName);
        // Recorded before the check below, so that an instance rejected there is still found and
        // removed by the next CleanSurfaces.
        TargetSurfaceTrans.emplace_back(&instance->GetTransform());
        TargetMountTrans.emplace_back(&mountObject->GetTransform());
        if (!surface || !centre) {
            engine::Log::Error("Target: surface asset \"" + path + "\" needs a TargetSurface and a child \"" +
                               centerName + "\"; building stops there");
            return false;
        }
        engine::Transform& t = instance->GetTransform();
        t.SetLocalScale(engine::Vector3::one());
        // On a moving-base frame the mount itself walks and carries the surface, which sits 1.5
        // along the mount's local z axis; otherwise the surface sits right on the mount.
        t.SetLocalPosition(base ? engine::Vector3{0, 0, 1.5f} : engine::Vector3::zero());
        if (base) {
            moveBase = mountObject->GetComponent<TargetSurface>();
            if (!moveBase)
                engine::Log::Error("Target: \"" + mount + "\" of a moving-base frame has no TargetSurface");
        }
        surfaces.emplace_back(surface);
        TargetCenterTrans.emplace_back(&centre->GetTransform());
        surface->SetSpeed(targetInfoSTO.targetMoveSpeed);
        surface->targetSurfacetype = surfaceType;
        surface->parent = this;
        t.SetLocalEulerAngles(euler);
        // A refresh puts the surface back where SetOldInfo saw the old one. This must come after
        // the local position and angles above, which would otherwise overwrite the restored pose.
        if (isRefresh) {
            t.SetPositionAndRotation(oldPos, OldRotate);
            surface->closeWayIndex = oldcloseWayIndex;
        }
    }
    return true;
}

// Applies the target type once the surfaces exist. Uav and Balloon hide the frame and leave the
// rest to CombineNewTarget, Invisible switches the whole object off, and Basic keeps the frame as
// built.
void Target::SetTargetState(TargetType type) {
    switch (type) {
        case TargetType::Uav:
        case TargetType::Balloon:
            HideFrame();
            StartRoutine(CombineNewTarget(type));
            break;
        case TargetType::Invisible:
            GetGameObject()->SetActive(false);
            break;
        case TargetType::Basic:
            break;
    }
}

// Hides the frame's own shapes but keeps what the target still needs: the mounts with their
// surfaces, the mover child and the way point root. Under the mover child just the mounts stay on.
// The "Surface_" prefix is how an instance is recognised, so the surface assets must keep it.
void Target::HideFrame() {
    engine::GameObject* root = GetGameObject();
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* child = root->Child(i);
        const std::string& name = child->Name();
        bool isMount = StartsWith(name, mountName);
        child->SetActive(isMount || name == rotateName || name == wayRootName);
        if (name == rotateName) {
            for (size_t j = 0; j < child->ChildCount(); ++j) {
                engine::GameObject* sub = child->Child(j);
                sub->SetActive(StartsWith(sub->Name(), mountName));
            }
        } else if (isMount) {
            for (size_t j = 0; j < child->ChildCount(); ++j) {
                engine::GameObject* sub = child->Child(j);
                // An old instance waiting for the end of the frame stays off.
                sub->SetActive(StartsWith(sub->Name(), "Surface_") && !sub->PendingDestroy());
            }
        }
    }
}

// Adds what replaces the hidden frame: a drone under the first ring centre for Uav, a random
// balloon material on the surfaces for Balloon. If the drone asset or the centre is absent, this
// is logged and the target goes on without a drone.
engine::Routine Target::CombineNewTarget(TargetType type) {
    engine::Log::Debug("CombineNewTarget");
    if (type == TargetType::Uav) {
        std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(uavPath);
        // The lambda shares ownership of the request, so the request lives as long as the wait
        // needs it.
        auto arrived = [request] { return request->IsDone(); };
        co_await engine::WaitUntil(arrived);
        auto templ = std::dynamic_pointer_cast<engine::Template>(request->GetAsset());
        // Looked up after the wait, because a rebuild in the meantime would have replaced the
        // centres.
        engine::Transform* centre = GetTargetCenter(0);
        if (!templ) {
            engine::Log::Error(std::string("Target: no drone asset \"") + uavPath +
                               "\"; the drone is left out");
        } else if (!centre) {
            engine::Log::Error("Target: no ring centre to carry the drone");
        } else {
            engine::GameObject* drone = templ->Instantiate(centre->GetGameObject());
            drone->GetTransform().SetLocalPosition(engine::Vector3::zero());
            if (isRefresh) drone->GetTransform().SetRotation(oldPosUav);
            UavOb = drone;
        }
    } else {
        for (auto& surface : surfaces) {
            if (surface) surface->SetRandomMaterialToBallon();
        }
    }
    // Cleared last, since the drone above still reads it to take over the old rotation.
    isRefresh = false;
}

// Chooses who reports arrivals. On a moving-base frame it is the base alone; otherwise each
// surface gets the handler of its move type, and other move types get none. The lambdas hold a
// handle instead of `this`, so an arrival after the target is gone does nothing.
void Target::BindCallback() {
    engine::Handle<Target> self(this);
    TargetSurface::ReachDelegate repeat = [self](TargetSurface& s) {
        if (Target* t = self.Get()) t->OnRepeatMoveReached(s);
    };
    TargetSurface::ReachDelegate pingpong = [self](TargetSurface& s) {
        if (Target* t = self.Get()) t->OnPingpongMoveReached(s);
    };
    if (HasMovingBase(SelfType)) {
        if (moveBase) moveBase->OnReached = repeat;
        return;
    }
    for (auto& surface : surfaces) {
        if (!surface) continue;
        if (MoveType == TargetMoveType::RepeatMove) surface->OnReached = repeat;
        if (MoveType == TargetMoveType::PingpongMove) surface->OnReached = pingpong;
    }
}

// Gathers "wp0", "wp1" and so on by name, which makes the walking order independent of the child
// order. The list ends at the first gap: without "wp2" the walk uses just wp0 and wp1.
void Target::CollectWayPoints() {
    WayPoints.clear();
    wayRoot.Reset();
    if (MoveType != TargetMoveType::RepeatMove && MoveType != TargetMoveType::PingpongMove) return;
    engine::GameObject* root = GetGameObject()->FindDeep(wayRootName);
    if (!root) {
        engine::Log::Error("Target: frame \"" + std::string(FrameTypeName(SelfType)) +
                           "\" walks way points but has no \"waypoint\"");
        return;
    }
    wayRoot = &root->GetTransform();
    for (size_t j = 0; j < root->ChildCount(); ++j) {
        std::string name = "wp" + std::to_string(j);
        engine::GameObject* point = root->FindChild(name);
        if (!point) {
            engine::Log::Error("Target: \"waypoint\" has no \"" + name + "\"; the walk ends before it");
            return;
        }
        WayPoints.emplace_back(&point->GetTransform());
    }
}

// Sends a surface to the point after closeWayIndex and notes it in nextWayIndex, which the arrival
// handler reads. The range check also catches an empty list, where RepeatMove asks for point 0 of
// none.
void Target::WalkOn(TargetSurface& surface) {
    int next = GetNextClosePoint(surface.closeWayIndex);
    if (next < 0 || next >= static_cast<int>(WayPoints.size())) {
        engine::Log::Warning("Target: no way point " + std::to_string(next) + " to walk to");
        return;
    }
    surface.MoveTo(WayPoints[next].Get());
    surface.nextWayIndex = next;
}

// Takes the first step only; after that each arrival triggers the next one. The base or the
// surfaces start from their own closeWayIndex, so a refreshed surface carries on from its old
// point.
void Target::StartMove() {
    if (MoveType == TargetMoveType::RepeatMove && HasMovingBase(SelfType)) {
        if (moveBase) WalkOn(*moveBase);
        return;
    }
    if (MoveType != TargetMoveType::RepeatMove && MoveType != TargetMoveType::PingpongMove) return;
    for (auto& surface : surfaces) {
        if (surface) WalkOn(*surface);
    }
}

// Gives the index of the next goal. With four points RepeatMove runs 0, 1, 2, 3, 0, while
// PingpongMove runs 0, 1, 2, 3, 2, 1, 2. The direction in `flag` belongs to the target, which
// suffices because a pingpong frame has one mount.
int Target::GetNextClosePoint(int index) {
    int k = static_cast<int>(WayPoints.size());
    if (MoveType == TargetMoveType::RepeatMove) return index < k - 1 ? index + 1 : 0;
    if (MoveType != TargetMoveType::PingpongMove) return 0;
    int r = index + flag;
    // Past the last point the direction flips: from 3 of four points, 4 is out of range, so flag
    // becomes -1 and the goal is 2.
    if (r > k - 1) {
        flag = -flag;
        r = index + flag;
    }
    if (r <= 0) {
        // Turning at way point 1 goes on to 2: way point 0 is only the starting place, and a goal equal to
        // the place the surface stands on would stall the walk for a frame.
        flag = 1;
        // From point 1 going down this gives 2. With a single way point it gives 1, which WalkOn
        // turns down as out of range.
        r = std::max(1, std::min(index + 1, k - 1));
    }
    return r;
}

void Target::OnRepeatMoveReached(TargetSurface& surface) {
    // The goal just reached becomes the current point before WalkOn computes the next; in the
    // other order the surface would be sent to the same point again.
    surface.closeWayIndex = surface.nextWayIndex;
    WalkOn(surface);
}

void Target::OnPingpongMoveReached(TargetSurface& surface) { OnRepeatMoveReached(surface); }

// Switches the one thing that moves this frame. The moving base is asked first, because such a
// frame also has a walking MoveType but its surfaces are only carried along.
void Target::SetMoving(bool on) {
    if (HasMovingBase(SelfType)) {
        if (moveBase) moveBase->canMove = on;
        return;
    }
    switch (MoveType) {
        case TargetMoveType::Rotate:
            if (rotate) rotate->canMove = on;
            break;
        case TargetMoveType::FBYeg:
        case TargetMoveType::LRYeg:
            if (yeg) yeg->canMove = on;
            break;
        case TargetMoveType::LRMove:
            if (move) move->canMove = on;
            break;
        case TargetMoveType::RepeatMove:
        case TargetMoveType::PingpongMove:
            for (int i = 0; i < mountNum && i < static_cast<int>(surfaces.size()); ++i) {
                if (surfaces[i]) surfaces[i]->canMove = on;
            }
            break;
        case TargetMoveType::Fix:
            break;
    }
}

void Target::OnEnableTargetMove(const funmsg::Payload& data) {
    const bool* on = PayloadAs<bool>(data);
    if (!on) {
        engine::Log::Warning("Target: \"Msg_EnableTargetMove\" needs a boolean; ignored");
        return;
    }
    SetMoving(*on);
}

// Saves the old pose and way point for the next build and marks that build as a refresh. The
// drone's rotation, kept in oldPosUav, is read here while the old drone still exists; without a
// drone the earlier value stays.
void Target::SetOldInfo(engine::Vector3 pos, engine::Quaternion rotation, int closeIndex) {
    oldPos = pos;
    OldRotate = rotation;
    oldcloseWayIndex = closeIndex;
    isRefresh = true;
    if (engine::GameObject* drone = UavOb.Get()) oldPosUav = drone->GetTransform().Rotation();
}

engine::Transform* Target::GetTargetCenter(int index) const {
    if (index < 0 || index >= static_cast<int>(TargetCenterTrans.size())) return nullptr;
    return TargetCenterTrans[index].Get();
}

TargetSurface* Target::GetSurface(int index) const {
    if (index < 0 || index >= static_cast<int>(surfaces.size())) return nullptr;
    return surfaces[index].Get();
}

// Finds the ring centre nearest to the point and leaves the results in hitSurface_, distance and
// angle for later callers. With no live centre the distance is the largest float, beyond every
// ring.
float Target::GetDistanceByHitpos(engine::Vector3 point) {
    float best = std::numeric_limits<float>::max();
    int winner = -1;
    engine::Vector3 bestCentre;
    engine::Vector3 bestProjected = point;
    for (size_t i = 0; i < TargetCenterTrans.size(); ++i) {
        engine::Transform* centre = TargetCenterTrans[i].Get();
        if (!centre) continue;
        engine::Vector3 c = centre->Position();
        // Moving the point into the centre's z plane leaves only the x and y difference, so how
        // deep the arrow went doesn't affect the score.
        engine::Vector3 projected{point.x, point.y, c.z};
        float d = engine::Vector3::Distance(projected, c);
        if (d < best) {  // equal distances keep the lower mount
            best = d;
            winner = static_cast<int>(i);
            bestCentre = c;
            bestProjected = projected;
        }
    }
    // Reset first, so a shot that finds no centre doesn't keep the surface of the previous shot.
    hitSurface_.Reset();
    if (winner >= 0 && winner < static_cast<int>(TargetSurfaceTrans.size())) {
        hitSurface_ = TargetSurfaceTrans[winner];
    }
    distance = best;
    engine::Vector3 offset = bestProjected - bestCentre;
    angle = 0;
    if (offset.SqrMagnitude() > 0) {
        // Angle doesn't tell above from below, so points under the centre are mirrored: straight
        // down measures 90 and becomes 270. The last check folds a result rounded to 360 back to
        // 0.
        angle = engine::Vector3::Angle(engine::Vector3{1, 0, 0}, offset);
        if (offset.y < 0) angle = 360 - angle;
        if (angle >= 360) angle -= 360;
    }
    engine::Log::Warning("最近的靶心距离：" + std::to_string(best) + " 靶心位置：" + Text(bestCentre) +
                         " 击中位置：" + Text(bestProjected));
    return best;
}

// Beyond the outermost ring, 0.814, a Basic frame whose collider was hit scores 0; everything else
// gives -1.
int Target::GetGradeByDistance(float d) const {
    for (const auto& ring : kRings) {
        if (d <= ring.upTo) return ring.grade;
    }
    return GameShare::HitCollider && SelfType == FrameType::Basic ? 0 : -1;
}

// Scores one duel shot. When the player of this target has hit a target with another PlayerIndex,
// both duel targets measure the point for themselves and the result is -1. Otherwise this target
// measures and grades it, with -1 if no collider was hit. Distance and angle are reported in both
// cases.
OneShotData Target::GetGradeByHitPosPvp(engine::Vector3 point, int playerIndex) {
    OneShotData shot;
    shot.valid = true;
    Target* hit = GameShare::HitTarget.Get();
    if (playerIndex == PlayerIndex && GameShare::HitCollider && hit && hit->PlayerIndex != PlayerIndex) {
        if (Target* second = MatchRules::Get().DuelTarget(2).Get()) second->GetDistanceByHitpos(point);
        if (Target* first = MatchRules::Get().DuelTarget(1).Get()) first->GetDistanceByHitpos(point);
        shot.result = -1;
    } else {
        float d = GetDistanceByHitpos(point);
        shot.result = GameShare::HitCollider ? GetGradeByDistance(d) : -1;
    }
    // Read from the fields that GetDistanceByHitpos filled, so the measuring above must come
    // first.
    shot.distance = distance;
    shot.angle = angle;
    return shot;
}

// Turns a radius and an angle around one ring centre into a world position, counting from the x
// axis towards y. Radius 0.5 at 90 degrees gives the offset (0, 0.5, 0).
engine::Vector3 Target::LandAround(int mount, float r, float degrees) {
    engine::Transform* centre = GetTargetCenter(mount);
    if (!centre) {
        engine::Log::Error("Target: no ring centre " + std::to_string(mount) + " to land a shot on");
        return engine::Vector3::zero();
    }
    float rad = degrees * engine::Mathf::Deg2Rad;
    engine::Vector3 offset{std::cos(rad) * r, std::sin(rad) * r, 0};
    // Shared state that the log lines below read: it holds the offset from the centre, not the
    // world position that is returned.
    GameShare::hitPos = offset;
    return centre->Position() + offset;
}

// Picks a random radius inside the grade's band and a random whole degree, always around mount 0.
// Grade 10 lands between 0.057 and 0.09 from the centre.
engine::Vector3 Target::GetHitPosByGrade(int grade) {
    float degrees = static_cast<float>(engine::Random::Range(0, 360));
    float r = 0;
    if (grade >= 0 && grade <= 11) r = engine::Random::Range(kBands[grade].low, kBands[grade].high);
    return LandAround(0, r, degrees);
}

// Keeps the given radius but picks the angle at random, and the mount too when there are several;
// a windmill's four centres give mounts 0 to 3.
engine::Vector3 Target::GetHitPosByDistance(float r) {
    int mount = TargetCenterTrans.size() >= 2
                    ? engine::Random::Range(0, static_cast<int>(TargetCenterTrans.size()))
                    : 0;
    float degrees = static_cast<float>(engine::Random::Range(0, 360));
    engine::Vector3 pos = LandAround(mount, r, degrees);
    engine::Log::Warning(std::to_string(engine::WallClock::NowUnixMs()) + "--Angle :" + Text(degrees) + " " +
                         Text(r) + " :pos:" + Text(GameShare::hitPos));
    return pos;
}

// Fully determined by its arguments: always mount 0, with the angle given by the caller, so the
// same input lands at the same offset each time.
engine::Vector3 Target::GetHitPosByDistance(float r, float degrees) {
    engine::Vector3 pos = LandAround(0, r, degrees);
    engine::Log::Warning(std::to_string(engine::WallClock::NowUnixMs()) + "--Angle :" + Text(degrees) + " " +
                         Text(r) + " :pos:" + Text(GameShare::hitPos));
    return pos;
}

}  // namespace game
