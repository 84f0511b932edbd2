#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class CombineHand;
class ModelEffBase;

// Drives the first-person hand: its animator's three states ("idle", "lakai" drawing, "she" releasing, one
// bool set at a time), the draw and release sounds, the bow effect's fade while drawing, and the full-draw
// report. The draw clip's full-draw event calls the operation "OnVertical" on this object.
class Breath : public engine::Component {
public:
    engine::Handle<engine::Transform> myTransform;
    engine::Vector3 originAngle;
    engine::Handle<engine::Animator> handAnim;
    engine::Handle<CombineHand> combine;
    engine::Handle<engine::Transform> bowEffRoot;  // from the model asset
    engine::Handle<ModelEffBase> bowEffScript;
    int PlayerIndex = 1;

    void Awake() override;
    void Start() override;

    // The hand's animator, also before this component's first frame; null when the hand has none.
    engine::Animator* HandAnim();

    void Idle();
    void LaKai(bool pauseEff);
    void Shoot();
    // Full draw: "Msg_OnVertical" with PlayerIndex.
    void OnVertical();
    void FadeEff();
    void ResumeEff();
    void AddBowEff(engine::Transform& eff);
    // Before the hand's first frame: the animator plays at `drawSpeed` (kept, with an error line naming
    // `owner`, when it is not positive) and a bow of category 122 or above gets its effect.
    void SetUpDraw(float drawSpeed, int bowCategory, const char* owner);

    engine::Vector3 GetHandArrowPos() const;
    engine::Transform* GetZhunxing() const;
    engine::Transform* GetCamera() const;
};

}  // namespace game
