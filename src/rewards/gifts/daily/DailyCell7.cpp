/*
 * Fills the seventh day's cell: Init picks coins, cash or equipment from the reward's item id and
 * then applies the day's marker and grey look. Equipment goes on to InitEquip, which writes the
 * attribute rows and calls ShowModel; LoadModel adds the 3D model once its template has arrived,
 * and StartCameraPath sets the camera moving. Awake has to run first, since the other methods work
 * on the handles it resolves, and a part the layout lacks is skipped through its empty handle.
 */
#include "src/rewards/gifts/daily/DailyCell7.h"

#include <memory>

#include "engine/anim/Tweens.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/BowLevel.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/data/tables/SightLevel.h"
#include "src/rewards/RewardItemLook.h"
#include "src/rewards/gifts/CameraPath.h"
#include "src/rewards/gifts/daily/DailyCell.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shop/equipment/ArrowAround.h"

namespace game {

void DailyCell7::Awake() {
    engine::GameObject& root = *GetGameObject();
    current_ = engine::Handle<engine::GameObject>(TemplateChild(root, "current"));
    itemObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "itemObj"));
    coinObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "coinObj"));
    cashObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "cashObj"));
    coinNum_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "coinObj/coinNum"));
    cashNum_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "cashObj/cashNum"));
    const char* rows[] = {"itemObj/attr1Obj", "itemObj/attr2Obj"};
    for (int i = 0; i < 2; ++i) {
        const std::string row = rows[i];
        attrObj_[i] = engine::Handle<engine::GameObject>(TemplateChild(root, row));
        attrName_[i] = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, row + "/name"));
        attr_[i] = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, row + "/value"));
        progressBar_[i] = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, row + "/bar"));
    }
    equipCamera_ = engine::Handle<engine::Camera>(TemplatePart<engine::Camera>(root, "equipCamera"));
    if (engine::GameObject* r = TemplateChild(root, "equipRoot"))
        equipRoot_ = engine::Handle<engine::Transform>(&r->GetTransform());
    // The texture is created under the name that ShowModel later gives the camera as its target.
    if (!renderTex.empty()) engine::RenderTextureRegistry::Create(renderTex, renderTexWidth, renderTexHeight);
}

void DailyCell7::OnDestroy() {
    // The camera path loops until it is killed and moves the camera's transform, so it is stopped
    // with the cell.
    cameraPath_.Kill();
    if (engine::Camera* camera = equipCamera_.Get()) camera->SetTargetTexture("");
}

void DailyCell7::Update() {
    if (!isBow) return;
    // At -1.2 degrees a frame a full turn takes 300 frames. It is the root that turns, and the bow
    // model parented to it turns along.
    if (engine::Transform* r = equipRoot_.Get()) r->Rotate({0, 1, 0}, kBowDegreesPerFrame);
}

void DailyCell7::EnableCurrent(bool on) {
    if (engine::GameObject* marker = current_.Get()) marker->SetActive(on);
}

void DailyCell7::Init() {
    // Just one of the three areas is on at a time: for cash, itemObj and coinObj go off and
    // cashObj on.
    const bool coin = data.item_id == RewardData::kCoin;
    const bool cash = data.item_id == RewardData::kCash;
    if (engine::GameObject* o = itemObj_.Get()) o->SetActive(!coin && !cash);
    if (engine::GameObject* o = coinObj_.Get()) o->SetActive(coin);
    if (engine::GameObject* o = cashObj_.Get()) o->SetActive(cash);
    const std::string amount = engine::NumberFormat::Format("{0:N0}", data.count, ProjectConst::GetCurrentCulture());
    if (coin) {
        if (engine::Text* t = coinNum_.Get()) t->SetText(amount);
    } else if (cash) {
        if (engine::Text* t = cashNum_.Get()) t->SetText(amount);
    } else {
        InitEquip(ItemCategoryId(data.item_id));
    }
    // The look comes from the shared cache, not from the window's own copy, so a claim must clear
    // the cached flag before Init runs again. With no daily data the default look shows neither
    // marker nor grey.
    const std::optional<DailyData>& daily = DataCache::Instance().dailyData;
    const DailyDayLook look = daily ? DailyDayLook::For(daily->receive_days, daily->receive, CurrentDay)
                                    : DailyDayLook{};
    EnableCurrent(look.marker);
    DailyDayLook::Apply(*GetGameObject(), look.grey);
}

// Switches the row on and fills it. The bar is value over max, so 30 of 120 fills 0.25; a max of 0
// or less gives a full bar instead of a division by zero.
void DailyCell7::SetRow(int row, const char* term, double value, float max) {
    if (engine::GameObject* o = attrObj_[row].Get()) o->SetActive(true);
    if (engine::Text* t = attrName_[row].Get()) t->SetText(Tips::Term(term));
    if (engine::Text* t = attr_[row].Get())
        t->SetText(engine::NumberFormat::Format("{0:F2}", value, ProjectConst::GetCurrentCulture()));
    if (engine::Image* bar = progressBar_[row].Get())
        bar->SetFillAmount(max > 0 ? static_cast<float>(value / max) : 1.0f);
}

// Picks the level table by kind: 150 reads bows, 250 arrows, and 200 or 350 sights. A level that
// is not found shows its values as 0.
void DailyCell7::InitEquip(int category) {
    if (category < 200) {
        isBow = true;
        const BowLevel* level = GameData::GetInstance().GetBowLevel(category);
        SetRow(0, "CONTROLLABILITY", level ? level->controllability_show : 0, ProjectConst::MaxControl);
        SetRow(1, "PULL SPEED", level ? level->pull_speed_show : 0, ProjectConst::MaxPullSpeed);
    } else if (category > 200 && category < 300) {
        const ArrowLevel* level = GameData::GetInstance().GetArrowLevel(category);
        SetRow(0, "DEFEND", level ? level->defend_show : 0, ProjectConst::MaxDefend);
        // An arrow fills a single row, so the second one is hidden.
        if (engine::GameObject* o = attrObj_[1].Get()) o->SetActive(false);
    } else {
        const SightLevel* level = GameData::GetInstance().GetSightLevel(category);
        SetRow(0, "AIM SPEED", level ? level->aim_speed_show : 0, ProjectConst::MaxAimSpeed);
        SetRow(1, "ZOOM", level ? level->zoom_show : 0, ProjectConst::MaxZoom);
    }
    ShowModel(category);
}

void DailyCell7::ShowModel(int category) {
    engine::Transform* r = equipRoot_.Get();
    // Once per view: a model made or on its way stays.
    if (!r || r->ChildCount() > 0 || loading_) return;
    if (engine::Camera* camera = equipCamera_.Get()) {
        camera->SetEnabled(true);
        camera->SetTargetTexture(renderTex);
    }
    // Set before the routine starts, because LoadModel clears it: set afterwards, it could stay
    // true if the load ended at once, and block later models.
    loading_ = true;
    StartRoutine(LoadModel(category));
}

engine::Routine DailyCell7::LoadModel(int category) {
    std::shared_ptr<engine::Template> templ;
    co_await ResourcesManager::LoadTemplate(ModelPath(category), &templ);
    // Cleared before the checks below, so that after a failed load a later Init can try again.
    loading_ = false;
    // The root is looked up again because it may have gone, or gained a child, during the wait.
    engine::Transform* r = equipRoot_.Get();
    if (!templ || !r || r->ChildCount() > 0) co_return;
    engine::GameObject* model = templ->Instantiate();
    if (!model) co_return;
    model->SetActive(true);
    engine::Transform& t = model->GetTransform();
    t.SetParent(r, false);
    t.SetLocalPosition({0, 0, 82});
    t.SetLocalScale({kModelScale, kModelScale, kModelScale});
    // Update may have been turning the root since InitEquip set isBow, so the model starts from a
    // zero angle.
    r->SetLocalEulerAngles({0, 0, 0});
    if (category >= 200) model->AddComponent<ArrowAround>();
    StartCameraPath(category);
}

void DailyCell7::StartCameraPath(int category) {
    engine::Camera* camera = equipCamera_.Get();
    const bool arrow = category > 200 && category < 300;
    // Sights get no camera path: 200 and 350 leave here, 150 and 250 go on.
    if (!camera || (category >= 200 && !arrow)) return;
    engine::Transform* t = &camera->GetGameObject()->GetTransform();
    cameraPath_.Kill();
    cameraPath_ = engine::Tweens::Sequence();
    if (arrow) {
        cameraPath_.Append(CameraPath::MoveAxis(t, CameraPath::Axis::Z, 92, 2))
            .Append(CameraPath::MoveTo(t, {28, 52, 92}, 5))
            .Append(CameraPath::MoveTo(t, {-28, -28, 92}, 7))
            .Append(CameraPath::MoveTo(t, {0, 10, 0}, 2));
    } else {
        cameraPath_.Append(CameraPath::MoveAxis(t, CameraPath::Axis::Z, 220, 2))
            .Append(CameraPath::MoveAxis(t, CameraPath::Axis::Y, 90, 5))
            .Append(CameraPath::MoveAxis(t, CameraPath::Axis::Y, -40, 7))
            .Append(CameraPath::MoveTo(t, {0, 10, 80}, 2));
    }
    cameraPath_.AppendInterval(kCyclePause);
    cameraPath_.SetLoops(-1).SetTarget(this);
}

}  // namespace game
