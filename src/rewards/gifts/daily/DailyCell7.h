#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/cache/RewardData.h"
#include "src/rewards/gifts/offers/OfferPreview.h"

namespace game {

class DailyWindow;

// Day 7 of the daily panel: coins or cash, or an equipment reward as its attribute rows (the owned level of
// the category, else level 1, "{0:F2}" over the maximum) and a 3D model drawn by its own camera into
// `renderTex`. The model is made once per view, from its kind's folder; a bow turns by kBowDegreesPerFrame
// about y each frame under a looping camera path, an arrow or sight spins on its own (the arrow with a camera
// path too). Layout parts: "current", "itemObj" with "attr1Obj", "attr2Obj" (each "name", "value", "bar"),
// "equipCamera" (Camera), "equipRoot", "coinObj/coinNum", "cashObj/cashNum". Main thread.
class DailyCell7 : public engine::Component {
public:
    static constexpr float kBowDegreesPerFrame = -1.2f;
    static constexpr float kModelScale = 192;
    static constexpr float kCyclePause = 3.5f;

    // The model resource of an equipment category, by kind: bows below 200, arrows 201 to 299, sights 200
    // and from 300.
    static std::string ModelPath(int category) { return OfferPreview::ModelPath(category); }

    RewardData data;
    int CurrentDay = 6;
    DailyWindow* pWindow = nullptr;  // the owning panel, an ancestor
    bool isBow = false;
    std::string renderTex;  // layout field: the target the model camera draws into
    int renderTexWidth = 512;
    int renderTexHeight = 512;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Init();
    void EnableCurrent(bool on);

    engine::Transform* EquipRoot() const { return equipRoot_.Get(); }

private:
    void InitEquip(int category);
    void SetRow(int row, const char* term, double value, float max);
    void ShowModel(int category);
    engine::Routine LoadModel(int category);
    void StartCameraPath(int category);

    engine::Handle<engine::GameObject> current_, itemObj_, coinObj_, cashObj_;
    engine::Handle<engine::Text> coinNum_, cashNum_;
    engine::Handle<engine::GameObject> attrObj_[2];
    engine::Handle<engine::Text> attrName_[2], attr_[2];
    engine::Handle<engine::Image> progressBar_[2];
    engine::Handle<engine::Camera> equipCamera_;
    engine::Handle<engine::Transform> equipRoot_;
    engine::SequenceHandle cameraPath_;
    bool loading_ = false;
};

}  // namespace game
