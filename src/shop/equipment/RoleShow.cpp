/*
 * Shows the player's hero on a turntable drawn into a render texture and keeps its gear and sex in
 * step with UserData. Awake finds the parts and listens for equipment changes; Start places the
 * camera and turntable, then starts the delayed drawing and the hero's load. LoadHero replaces the
 * model, OnEquipChange updates only the gear that changed, and SwitchSex loads the other body and
 * uploads the choice. Pointer events just record positions and the drag state; Update does the
 * turning.
 */
#include "src/shop/equipment/RoleShow.h"

#include <memory>
#include <optional>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/verararo/models/CombineHero.h"

namespace game {

namespace {

engine::Vector3 Point(engine::Vector2 p) { return {p.x, p.y, 0}; }

}  // namespace

void RoleShow::Awake() {
    engine::GameObject& self = *GetGameObject();
    rootCamera = engine::Handle<engine::Camera>(TemplatePart<engine::Camera>(self, "rootCamera"));
    if (engine::GameObject* turntable = TemplateChild(self, "root"))
        root_ = engine::Handle<engine::Transform>(&turntable->GetTransform());
    if (auto* man = TemplatePart<engine::Button>(self, "btnMan"))
        man->OnClick().AddListener([this] { OnClickMan(); });
    if (auto* woman = TemplatePart<engine::Button>(self, "btnWoman"))
        woman->OnClick().AddListener([this] { OnClickWoman(); });
    UnsafeMsgCenter::Instance().Register(MessageDefine::EQUIP_CHANGE,
                                         funmsg::Bind(this, &RoleShow::OnEquipChange));
}

void RoleShow::OnDestroy() {
    UnsafeMsgCenter::Instance().Remove(MessageDefine::EQUIP_CHANGE,
                                       funmsg::Bind(this, &RoleShow::OnEquipChange));
    if (engine::Camera* camera = rootCamera.Get()) camera->SetTargetTexture("");
}

void RoleShow::Start() {
    sex = UserData::GetInstance().Sex;
    if (engine::Camera* camera = rootCamera.Get()) {
        engine::Transform& t = camera->GetTransform();
        t.SetLocalPosition(kCameraPos);
        // Added to the rotation the camera already has, whereas the position above is replaced.
        t.Rotate({1, 0, 0}, kCameraTilt, engine::Space::Self);
    }
    if (engine::Transform* turntable = root_.Get()) turntable->SetLocalPosition(kRootPos);
    if (!renderTex.empty()) engine::RenderTextureRegistry::Create(renderTex, renderTexWidth, renderTexHeight);
    StartRoutine(StartDrawing());
    // Kept so that SwitchSex can stop a load still under way.
    loading_ = StartRoutine(LoadHero());
}

engine::Routine RoleShow::StartDrawing() {
    co_await engine::WaitSeconds(kCameraDelaySeconds);
    if (engine::Camera* camera = rootCamera.Get()) camera->SetTargetTexture(renderTex);
}

engine::Routine RoleShow::LoadHero() {
    // The old hero goes before the wait, so the turntable is empty during a load and OnEquipChange
    // does nothing then.
    if (engine::GameObject* old = hero_.Get()) engine::Destroy(old);
    hero_.Reset();
    const std::optional<std::string> body = CombineHero::BodyPath(sex);
    if (!body) co_return;
    std::shared_ptr<engine::Template> templ;
    co_await ResourcesManager::LoadTemplate(*body, &templ);
    engine::Transform* turntable = root_.Get();
    if (!templ || !turntable) co_return;
    engine::GameObject* hero = templ->Instantiate();
    // Read after the wait, so a change of equipment made during the load is included.
    const UserData& user = UserData::GetInstance();
    BowId = user.EquipedBowId;
    SightId = user.EquipedSightId;
    CombineHero* dress = hero->GetComponent<CombineHero>();
    if (dress) {
        // Set before SetActive(true), so the hero is activated with its bow id and arrow flag
        // already in place.
        dress->BowId = BowId;
        dress->EquipArrow = true;
    }
    hero->SetActive(true);
    engine::Transform& t = hero->GetTransform();
    t.SetParent(turntable, false);
    t.SetLocalPosition(sex == "0" ? engine::Vector3{25, 0, 0} : engine::Vector3{0, 0, 0});
    t.SetLocalRotation(engine::Quaternion::AngleAxis(180, {0, 1, 0}));
    t.SetLocalScale({kHeroScale, kHeroScale, kHeroScale});
    if (dress) dress->MountMiaozhun(kSightPrefix + std::to_string(SightId));
    // Nothing suspends between Instantiate and this line, so stopping the routine cannot leave
    // behind a hero that hero_ does not know.
    hero_ = engine::Handle<engine::GameObject>(hero);
}

void RoleShow::OnEquipChange(const funmsg::Payload&) {
    engine::GameObject* hero = hero_.Get();
    CombineHero* dress = hero ? hero->GetComponent<CombineHero>() : nullptr;
    if (!dress) return;
    const UserData& user = UserData::GetInstance();
    // BowId and SightId hold what the hero was last given, so a message that changes neither
    // remounts neither.
    if (user.EquipedBowId != BowId) {
        BowId = user.EquipedBowId;
        dress->RefreshEquip(BowId);
    }
    if (user.EquipedSightId != SightId) {
        SightId = user.EquipedSightId;
        dress->RefreshMiaozhun(kSightPrefix + std::to_string(SightId));
    }
    // ArrowId starts at 0, so the first change mounts the arrow again.
    if (user.EquipedArrowId != ArrowId) {
        ArrowId = user.EquipedArrowId;
        dress->RefreshArrow();
    }
}

void RoleShow::SwitchSex() {
    sex = sex == "0" ? "1" : "0";
    // Stopped first, or two loads could each put a hero on the turntable.
    StopRoutine(loading_);
    loading_ = StartRoutine(LoadHero());
    UserData::GetInstance().Sex = sex;
    UploadSex();
}

void RoleShow::UploadSex() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    // One upload runs at a time; a switch made meanwhile is not sent here but picked up by
    // OnUploadSex.
    if (uploading_ || !net) return;
    uploading_ = true;
    uploaded_ = sex;
    net->UploadSex(sex, NetCallback::Bind(this, &RoleShow::OnUploadSex));
}

void RoleShow::OnUploadSex(const NetResponse& response) {
    engine::Log::Info(
        "RoleShow: the sex upload answered " +
        (response.IsError ? "with an error: " + response.Error : std::string("\"") + response.Data + "\""));
    uploading_ = false;
    // If "1" was sent and one more tap has set sex to "0", "0" is sent now; two more taps bring it
    // back to "1" and nothing is sent. uploading_ has to be cleared before this, or UploadSex
    // would return at once.
    if (uploaded_ != sex) UploadSex();
}

void RoleShow::OnPointerDown(const engine::PointerEventData& e) { curTouchPos = Point(e.position); }
void RoleShow::OnPointerUp(const engine::PointerEventData&) { isDrag = false; }

void RoleShow::OnBeginDrag(const engine::PointerEventData& e) {
    // The old point is reset too, or the first turn would include the distance from where the
    // previous drag ended.
    oldTouchPos = curTouchPos = Point(e.position);
    isDrag = true;
}

void RoleShow::OnDrag(const engine::PointerEventData& e) {
    curTouchPos = Point(e.position);
    isDrag = true;
}

void RoleShow::OnEndDrag(const engine::PointerEventData& e) { curTouchPos = Point(e.position); }

void RoleShow::Update() {
    engine::Transform* turntable = root_.Get();
    if (!isDrag || !turntable) return;
    // Several OnDrag events between two frames count as one movement, from the last applied point
    // to the newest.
    const float dx = curTouchPos.x - oldTouchPos.x;
    if (dx != 0) turntable->Rotate({0, 1, 0}, kDragDegreesPerUnit * dx, engine::Space::Self);
    oldTouchPos = curTouchPos;
}

}  // namespace game
