#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/records/OneShotData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/targets/TargetInfo.h"
#include "src/verararo/targets/TargetSurface.h"

namespace game {

class TargetLRMove;
class TargetRotate;
class TargetYeg;

// The archery target of every shooting mode: a frame asset with one or four mounts, one surface on each,
// built from a TargetInfo. Starts the motion its frame kind calls for (way-point walks of the surfaces, or a
// mover on the child "rotate"), stands still while "Msg_EnableTargetMove" says false, and answers the shot's
// scoring questions: nearest ring centre distance, ring grade (11 best, 0 on a plain frame, -1 a miss), the
// duel form of the grade and landing points for computer and recorded opponents. Main thread only.
class Target : public engine::Component {
public:
    enum class FrameType {
        Basic = 0,
        Sheep,
        Deer,
        Elephant,
        Giraffe,
        Bear,
        Pig,
        Wolf,
        Rabbit,
        Snow,
        Flower = 10,
        ChineseKnot,
        Star,
        Circle = 13,
        SixPointStar = 14,
        Hourglass,
        DoubleTS,
        FiveSquareS,
        CrossH = 18,
        DoubleTH,
        FiveSquareH,
        FiveStarH,
        S = 22,
        Curve1 = 23,
        Curve2 = 24,
        Curve3,
        Vertical,
        VerticalCover,
        CubeLRCover,
        BarYeg = 29,
        TriangleYeg = 30,
        Windmill = 31,
        BarMove = 32,
    };
    enum class TargetType { Basic = 0, Uav = 1, Balloon = 2, Invisible = 3 };
    enum class TargetMoveType { Fix = 0, RepeatMove, PingpongMove, Rotate, FBYeg, LRYeg, LRMove };

    static constexpr const char* centerName = "center";
    static constexpr const char* rotateName = "rotate";
    static constexpr const char* mountName = "mount_";
    static constexpr const char* wayRootName = "waypoint";
    static constexpr const char* framePathPrefix = "prefab/Target/Target_";
    static constexpr const char* surfacePathPrefix = "prefab/Target/Surface_";
    static constexpr const char* uavPath = "prefab/Target/Uav";

    // Member names only; nothing for any other text.
    static std::optional<FrameType> ParseFrameType(std::string_view name);
    static std::optional<TargetType> ParseTargetType(std::string_view name);
    static std::string_view FrameTypeName(FrameType type);
    // The frame asset of a level's frame text, built only from a known kind; nothing (logged) otherwise.
    static std::optional<std::string> FrameAssetPath(std::string_view frameType);
    // Frames 18-21: the mount itself walks, carrying its surface 1.5 units out.
    static bool HasMovingBase(FrameType type) {
        return type >= FrameType::CrossH && type <= FrameType::FiveStarH;
    }
    static TargetMoveType MoveTypeOf(FrameType type);

    int mountNum = 1;
    int flag = 1;  // direction of the ping-pong walk, shared by every surface of the target
    engine::Handle<engine::Transform> wayRoot;
    std::vector<engine::Handle<engine::Transform>> WayPoints;
    engine::Handle<TargetRotate> rotate;
    engine::Handle<TargetYeg> yeg;
    engine::Handle<TargetLRMove> move;
    // One entry per mount, in mount order.
    std::vector<engine::Handle<engine::Transform>> TargetMountTrans;
    std::vector<engine::Handle<engine::Transform>> TargetSurfaceTrans;
    std::vector<engine::Handle<engine::Transform>> TargetCenterTrans;
    std::vector<engine::Handle<TargetSurface>> surfaces;
    engine::Handle<TargetSurface> moveBase;  // frames 18-21 only
    TargetMoveType MoveType = TargetMoveType::Fix;
    FrameType SelfType = FrameType::Basic;
    TargetInfo targetInfoSTO;
    int index = 0;        // the mount an arrow measures its flight against; always 0
    int PlayerIndex = 1;  // the owner in a duel
    float angle = 0;      // degrees, last measurement
    float distance = 0;   // scene units, last measurement
    engine::Vector3 oldPos;
    engine::Quaternion OldRotate;
    int oldcloseWayIndex = 0;
    engine::Quaternion oldPosUav;
    bool isRefresh = false;  // the next build takes the saved placement
    engine::Handle<engine::GameObject> UavOb;

    // The surface instance on the mount nearest to the last measured point; the duel modes clear it.
    engine::Transform* HitSurface() const;
    void SetHitSurface(engine::Transform* surface);

    void Awake() override;
    void OnDestroy() override;

    // Keeps `info` and builds from it. False (logged) when a kind's name is unknown or the frame data lacks
    // what the kind needs; the target is then left as far as the build came.
    bool CreateTargetInfo(const TargetInfo& info);
    bool InitTarget();
    void SetOldInfo(engine::Vector3 pos, engine::Quaternion rotate, int closeIndex);
    void PauseMove() { SetMoving(false); }
    void ResumeMove() { SetMoving(true); }
    // A boolean payload: true resumes, false pauses; anything else is logged and ignored.
    void OnEnableTargetMove(const funmsg::Payload& data);

    // Nearest-centre distance of the point projected onto each centre's plane (lower mount wins a tie); sets
    // HitSurface, `distance` and `angle` (degrees from +x towards +y, [0, 360)). Without centres the distance
    // is the largest float.
    float GetDistanceByHitpos(engine::Vector3 point);
    // 11 (best) to 1 by the ring table; beyond it 0 on a Basic frame when the ray hit a collider, else -1.
    int GetGradeByDistance(float d) const;
    int GetGradeByHitPos(engine::Vector3 point) { return GetGradeByDistance(GetDistanceByHitpos(point)); }
    // The duel grading of one shot by player `playerIndex`; always valid.
    OneShotData GetGradeByHitPosPvp(engine::Vector3 point, int playerIndex);
    engine::Transform* GetTargetCenter(int index) const;
    TargetSurface* GetSurface(int index) const;

    // Landing points in the world x-y plane of a centre; each keeps its offset in GameShare::hitPos. A grade
    // outside 0-11 lands on the centre of mount 0. Without centres: the origin, logged.
    engine::Vector3 GetHitPosByGrade(int grade);
    engine::Vector3 GetHitPosByDistance(float r);               // a random mount, a random whole degree
    engine::Vector3 GetHitPosByDistance(float r, float angle);  // mount 0, `angle` degrees

    int GetNextClosePoint(int index);
    void OnRepeatMoveReached(TargetSurface& surface);
    void OnPingpongMoveReached(TargetSurface& surface);

private:
    bool ConfirmMoveType();
    bool CombineTarget(TargetSurface::TargetSurfacetype surfaceType);
    void CleanSurfaces();
    void SetTargetState(TargetType type);
    void HideFrame();
    engine::Routine CombineNewTarget(TargetType type);
    void BindCallback();
    void CollectWayPoints();
    void StartMove();
    void SetMoving(bool on);
    void WalkOn(TargetSurface& surface);
    engine::Vector3 LandAround(int mount, float r, float degrees);

    engine::Handle<engine::Transform> hitSurface_;
};

}  // namespace game
