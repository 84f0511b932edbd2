/*
 * Runs a charge as two trips with an attack between them, both trips ending through the same
 * distance check in Act. The first ends at the hunter, where `arrive` switches Act over to the
 * clip; Return then reuses the check with a smaller radius and `oldPos` as the goal. `playHitAni`
 * tells the trips apart, and `end` asks Reason for the change to Idle.
 */
#include "src/hunting/HitState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/FSMSystem.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

namespace {

constexpr float kStrikeTime = 0.5f;  // of the "atk" clip
constexpr float kAttackOverTime = 0.95f;

}  // namespace

HitState::HitState(FSMSystem& owner) : AnimalState(owner) { stateID = StateID::Hit; }

void HitState::DoBeforeEntering(const FSMArgs& objs) {
    end = arrive = playHitAni = haveAtk = false;
    needCheck = true;
    dis = kReachHunter;
    if (!TakeArgs(objs, direction, playerIndex)) return;
    Face(direction);
    oldPos = Position();
    SelectClip("run");
    TakeAgent();
    MoveTo(direction, config.frightenedSpeed);
    // Set last: when TakeArgs refuses the arguments, the state is current but the machine runs
    // neither Act nor Reason.
    isRun = true;
}

void HitState::Act(engine::GameObject&) {
    if (needCheck && DistanceTo(direction) <= dis) {
        if (playHitAni) {
            end = true;
        } else {
            arrive = true;
            needCheck = false;
        }
        StopAgent();
    }
    if (!arrive) {
        Play();
        return;
    }
    if (!playHitAni) {
        playHitAni = true;
        SelectClip("atk");
        Play(true);
        direction = oldPos;
    }
    if (ClipTime() >= kStrikeTime && !haveAtk) {
        // Set before the send so that one charge strikes once. The cool-down also has to be
        // written first, since HuntingAIHeroContrl::AnimalATK reads it inside that call.
        haveAtk = true;
        (playerIndex == 1 ? HuntingGameConfig::player1AtkCD : HuntingGameConfig::player2AtkCD) =
            static_cast<float>(config.recoveryTime);
        // Every animal charging this hunter turns back inside this call, this one too (Break).
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HuntingAnimalATK, playerIndex);
    }
    // Skipped when the send above already turned the animal back, because Break clears `arrive`.
    if (arrive && ClipTime() >= kAttackOverTime) {
        arrive = false;
        Return();
    }
}

void HitState::Return() {
    dis = kReachHome;
    direction = oldPos;
    MoveTo(oldPos);
    SelectClip("run");
    needCheck = true;
}

void HitState::Break() {
    engine::Log::Info("Break ----------------");
    arrive = false;
    // Set even if the attack never started, so that reaching `oldPos` counts as home and not as
    // the hunter.
    playHitAni = true;
    Return();
}

void HitState::Reason(engine::GameObject& target) {
    if (!end) return;
    end = false;
    fsm.PerformTransition(Transition::IdleTransition, Args(config, target));
    if (engine::GameObject* sign = target.FindChild("tanhao")) sign->SetActive(false);
}

void HitState::DoBeforeLeaving() {
    isRun = false;
    StopAgent();
}

}  // namespace game
