/*
 * Turns an archer's calls into animator bools, sound messages and bow effect fades on the hand. A
 * shot runs Idle, LaKai, Shoot; LaKai may fade the effect and Idle is the step that resumes it, so
 * after Shoot it stays faded until the hand idles again. The full-draw report comes in through the
 * operation bound in Awake and goes out as a message.
 */
#include "src/verararo/aim/Breath.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/models/AvtarCombiner.h"
#include "src/verararo/models/CombineHand.h"
#include "src/verararo/models/ModelEffBase.h"

namespace game {

void Breath::Awake() {
    combine = GetGameObject()->GetComponent<CombineHand>();
    BindOperation("OnVertical", [this](const std::string&) { OnVertical(); });
}

void Breath::Start() {
    myTransform = &GetTransform();
    originAngle = GetTransform().LocalEulerAngles();
    HandAnim();
    Idle();
}

// Looks the animator up on the first call and again if the handle has become empty, which lets
// SetUpDraw work before Start has run.
engine::Animator* Breath::HandAnim() {
    if (!handAnim) handAnim = GetGameObject()->GetComponent<engine::Animator>();
    return handAnim.Get();
}

void Breath::Idle() {
    engine::Animator* anim = HandAnim();
    if (!anim) return;
    ResumeEff();
    anim->SetBool("idle", true);
    anim->SetBool("lakai", false);
    anim->SetBool("she", false);
}

void Breath::LaKai(bool pauseEff) {
    engine::Animator* anim = HandAnim();
    // A hand already drawing returns here, so repeated calls neither restart the fade nor send the
    // "pull" sound again.
    if (!anim || anim->GetBool("lakai")) return;
    if (pauseEff) FadeEff();
    anim->SetBool("idle", false);
    anim->SetBool("she", false);
    anim->SetBool("lakai", true);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{"pull", false});
}

// There is no repeat check as in LaKai: each call sends "fly", so call it once per release.
void Breath::Shoot() {
    engine::Animator* anim = HandAnim();
    if (!anim) return;
    anim->SetBool("she", true);
    anim->SetBool("idle", false);
    anim->SetBool("lakai", false);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{"fly", false});
}

void Breath::OnVertical() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_OnVertical, PlayerIndex);
}

void Breath::FadeEff() {
    if (ModelEffBase* eff = bowEffScript.Get()) eff->FadeOutEff();
}

void Breath::ResumeEff() {
    if (ModelEffBase* eff = bowEffScript.Get()) eff->ResumeEff();
}

void Breath::AddBowEff(engine::Transform& eff) {
    engine::Transform* root = bowEffRoot.Get();
    if (!root) {
        engine::Log::Warning("Breath: the hand has no bow effect root; the effect sits on the hand");
        root = &GetTransform();
    }
    eff.SetParent(root, false);
    eff.SetLocalPosition(engine::Vector3::zero());
    // Holds the latest effect only; if it carries no ModelEffBase, FadeEff and ResumeEff do
    // nothing.
    bowEffScript = eff.GetGameObject()->GetComponent<ModelEffBase>();
}

engine::Vector3 Breath::GetHandArrowPos() const {
    CombineHand* c = combine.Get();
    return c ? c->GetHandArrowPos() : engine::Vector3::zero();
}

engine::Transform* Breath::GetZhunxing() const {
    CombineHand* c = combine.Get();
    return c ? c->GetZhunxing() : nullptr;
}

engine::Transform* Breath::GetCamera() const {
    CombineHand* c = combine.Get();
    return c ? c->GetCamera() : nullptr;
}

// A speed that is not positive is logged but does not end the setup, so the bow effect is still
// created. The speed set here also drives FirstPersonAim::HandSpeed: at 2, the two-second draw
// zoom takes one second.
void Breath::SetUpDraw(float drawSpeed, int bowCategory, const char* owner) {
    if (engine::Animator* anim = HandAnim()) {
        if (drawSpeed > 0) {
            anim->SetSpeed(drawSpeed);
        } else {
            engine::Log::Error(std::string(owner) + ": bow category " + std::to_string(bowCategory) +
                               " has no draw speed; the hand draws at speed 1 (call SetEquipInfo first)");
        }
    }
    if (engine::GameObject* eff = AvtarCombiner::CreateBowEffect(bowCategory)) AddBowEff(eff->GetTransform());
}

}  // namespace game
