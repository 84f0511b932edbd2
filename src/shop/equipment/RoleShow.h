#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandler.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

struct NetResponse;

// The player's archer on a page, drawn by its own camera into `renderTex`: the body of the player's sex
// (CombineHero::BodyPath; another value loads none), wearing the equipped bow, arrow and sight, turned by
// dragging (-0.2 degree per unit of movement about the turntable's vertical axis, per frame). It follows the
// equipment through "EQUIP_CHANGE"; either sex button switches the body, stores the value and uploads it
// ("user/sexEdit", its reply only logged; one upload at a time, the latest value sent after the answer, so
// quick presses cannot reach the server out of order). Listens from creation to destruction. Layout parts:
// "rootCamera" (Camera), "root" (the turntable); optional "btnMan" and "btnWoman" (Buttons). Main thread.
class RoleShow : public engine::Component, public engine::PointerHandler {
public:
    static constexpr engine::Vector3 kCameraPos{-18.6f, 238.8f, 41.5f};
    static constexpr float kCameraTilt = 10.854f;
    static constexpr engine::Vector3 kRootPos{-33, 0, 390};
    static constexpr float kCameraDelaySeconds = 0.01f;
    static constexpr float kHeroScale = 192;
    static constexpr float kDragDegreesPerUnit = -0.2f;
    static constexpr const char* kSightPrefix = "prefab/miaozhun/maozhun_";

    std::string renderTex;  // layout fields: the texture the camera draws into, made at this size
    int renderTexWidth = 512;
    int renderTexHeight = 512;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnClickMan() { SwitchSex(); }
    void OnClickWoman() { SwitchSex(); }
    void OnEquipChange(const funmsg::Payload& data);

    unsigned HandledPointerEvents() const override { return kDown | kUp | kDrag; }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

    engine::GameObject* Hero() const { return hero_.Get(); }
    engine::Transform* Root() const { return root_.Get(); }
    const std::string& Sex() const { return sex; }

private:
    void SwitchSex();
    engine::Routine LoadHero();
    engine::Routine StartDrawing();
    void UploadSex();
    void OnUploadSex(const NetResponse& response);

    engine::Handle<engine::Camera> rootCamera;
    engine::Handle<engine::Transform> root_;
    engine::Handle<engine::GameObject> hero_;
    engine::RoutineHandle loading_;
    bool isDrag = false;
    engine::Vector3 curTouchPos;
    engine::Vector3 oldTouchPos;
    int BowId = 0;
    int SightId = 0;
    int ArrowId = 0;
    std::string sex = "0";
    bool uploading_ = false;
    std::string uploaded_;
};

}  // namespace game
