#include "src/hunting/DeathState.h"

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/ResourcesManager.h"

namespace game {

namespace {

constexpr float kDeathOverTime = 0.95f;  // of the "death" clip

}  // namespace

DeathState::DeathState(FSMSystem& owner) : AnimalState(owner) { stateID = StateID::Death; }

std::string DeathState::FlagPath(int playerIndex) {
    return std::string(kFlagPathPrefix) + (playerIndex == 1 ? "blue" : "red");
}

void DeathState::DoBeforeEntering(const FSMArgs& objs) {
    end = false;
    if (!TakeArgs(objs, index, playerIndex)) return;
    time = 0;
    SelectClip("death");
    Play(true);
    isRun = true;
}

void DeathState::Act(engine::GameObject&) {
    if (ClipTime() >= kDeathOverTime) end = true;
    time += engine::Time::DeltaTime();
    if (time >= kMaxSeconds) end = true;
}

// The controller destroys the animal on the escape message, at the end of this frame: the flag's place is
// taken first and its load belongs to nobody's routines, so every kill leaves its flag.
void DeathState::Reason(engine::GameObject& target) {
    if (!end) return;
    isRun = false;  // once: the state is never left
    const engine::Vector3 fell = target.GetTransform().Position();
    target.SetActive(false);
    auto& bus = UnsafeMsgCenter::Instance();
    bus.RunListener(MessageDefine::Msg_HuntingAnimalEscape, index);
    const std::string path = FlagPath(playerIndex);
    std::shared_ptr<engine::Template> templ = ResourcesManager::LoadTemplateSync(path);
    engine::GameObject* flag = templ ? templ->Instantiate() : nullptr;
    if (!flag) {
        engine::Log::Error("DeathState: \"" + path + "\" yields no flag; the kill leaves none");
        return;
    }
    flag->GetTransform().SetPosition(fell);
    bus.RunListener(MessageDefine::Msg_HuntingAnimalDeath, engine::Handle<engine::GameObject>(flag));
}

}  // namespace game
