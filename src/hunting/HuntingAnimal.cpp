/*
 * Joins one animal's body to its state machine. Init has to run first: it takes the settings,
 * builds the states and sets the animal walking, and until then Update does nothing. An arrow's
 * trigger leads through OnTriggerEnter to HitEvent, which takes off hit points, then kills the
 * animal or rouses it through React, and sends the spot to the other animals, whose
 * CheckFrightened may rouse them too. HuntingGameConfig::playerIndex and `angerIndex` carry which
 * hunter caused this, so that a charge goes to the right one and AnimalATK can end it.
 */
#include "src/hunting/HuntingAnimal.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/physics/Collider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Scene3dComponents.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"
#include "engine/ui/Slider.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/DeathState.h"
#include "src/hunting/EscapeState.h"
#include "src/hunting/HitState.h"
#include "src/hunting/HuntingArrowCotrl.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/HuntingTrigger.h"
#include "src/hunting/IdleState.h"
#include "src/hunting/WalkState.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/sound/SoundManager.h"

namespace game {

namespace {

// For the normal and frightened clips; the death clip plays at 1 through the same source.
constexpr float kAmbientVolume = 0.1f;

// The two states that answer a hunter. HitEvent leaves such an animal on its course when another
// arrow wounds it.
bool Roused(StateID id) { return id == StateID::Escape || id == StateID::Hit; }

}  // namespace

// ---- Life.

void HuntingAnimal::Awake() {
    // The generator is shared: GetRandomEscape draws from it, and so does the AI hunter unless it
    // was given its own.
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::LocalNow().millisecond));
    Listen(true);
}

void HuntingAnimal::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    auto& bus = Bus();
    // Both branches use these same bindings, so what is removed on destruction is what was
    // registered in Awake.
    const funmsg fright = funmsg::Bind(this, &HuntingAnimal::CheckFrightened);
    const funmsg attack = funmsg::Bind(this, &HuntingAnimal::AnimalATK);
    if (on) {
        bus.Register(MessageDefine::Msg_HuntingCheckFrightened, fright);
        bus.Register(MessageDefine::Msg_HuntingAnimalATK, attack);
    } else {
        bus.Remove(MessageDefine::Msg_HuntingCheckFrightened, fright);
        bus.Remove(MessageDefine::Msg_HuntingAnimalATK, attack);
    }
}

void HuntingAnimal::OnDestroy() { Listen(false); }

void HuntingAnimal::Start() {
    engine::GameObject& self = *GetGameObject();
    // Either node may be absent; PlayOn plays nothing without a source, and the rest of the animal
    // works on.
    if (engine::GameObject* music = self.FindChild("music"))
        _audio = music->GetComponent<engine::AudioSource>();
    if (engine::GameObject* hit = self.FindChild("musicHit"))
        _audioHit = hit->GetComponent<engine::AudioSource>();
}

void HuntingAnimal::Init(HuntingGame* hunting, const HuntingAnimalConfig& animal, int id) {
    huntingGame = hunting;
    config = animal;
    index = id;
    // Hits count `config.hp` itself down, so the starting amount is kept here for the slider's
    // range and for the one-third test in HitEvent.
    maxHP = config.hp;
    SetSkin();
    // Must precede the transition below, which needs Idle as the current state and its table
    // filled. Init is meant for one call per animal, since a second one would try to add the same
    // five states and be refused.
    InitFSM();
    engine::GameObject& self = *GetGameObject();
    fsmsystem.PerformTransition(Transition::WalkTransition, AnimalState::Args(config, self));
    tanHao = self.FindChild("tanhao");
    blood = self.FindChild("BloodCanvas/Slider");
    bloodSlider = blood ? blood->GetComponent<engine::Slider>() : nullptr;
    if (engine::GameObject* bar = blood.Get()) {
        // The bar is turned to the camera's rotation so that it faces the viewer; Update repeats
        // this as the animal turns.
        if (engine::Camera* camera = engine::Camera::Main())
            bar->GetTransform().SetRotation(camera->GetTransform().Rotation());
        bar->SetActive(false);
    } else {
        engine::Log::Error("HuntingAnimal: \"" + self.Name() +
                           "\" has no BloodCanvas/Slider; no hit-point bar");
    }
    if (engine::Slider* slider = bloodSlider.Get()) {
        slider->SetRange(0, static_cast<float>(maxHP));
        slider->SetValueWithoutNotify(static_cast<float>(maxHP));
    }
    // Set last, because Update and CheckFrightened take it to mean that the settings and the
    // states are in place.
    isInited = true;
}

// The skin is a material record ({"name", "shader", "color", "texture"}) at its path; a missing or bad one
// leaves the model as it was built.
void HuntingAnimal::SetSkin() {
    const std::string path = kSkinPathPrefix + config.animalSkin;
    engine::Log::Info("SetSkin-------" + path);
    const auto skinned = GetGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
    if (skinned.empty()) {
        engine::Log::Warning("HuntingAnimal: \"" + GetGameObject()->Name() + "\" has no skinned mesh for " +
                             path);
        return;
    }
    std::string error;
    std::shared_ptr<engine::Material> skin;
    const std::optional<nlohmann::json> record = engine::Resources::LoadJsonObject(path, error);
    if (!record || !engine::Scene3dFields::ReadMaterial(*record, skin, error)) {
        engine::Log::Warning("HuntingAnimal: the skin " + path + " was not read (" + error +
                             "); the model keeps its colours");
        return;
    }
    std::vector<std::shared_ptr<engine::Material>> materials = skinned.front()->Materials();
    // Gives front() an element to refer to when the mesh has no material yet.
    if (materials.empty()) materials.resize(1);
    materials.front() = std::move(skin);  // the main material; further sub-meshes keep theirs
    skinned.front()->SetMaterials(std::move(materials));
}

void HuntingAnimal::InitFSM() {
    // The table shared by Idle and Walk, the only states from which an animal can be roused.
    // Escape can lead on only to Death, Hit to Idle or Death, and Death to no other state, so a
    // dead animal cannot come back.
    const std::pair<Transition, StateID> roaming[] = {
        {Transition::IdleTransition, StateID::Idle},     {Transition::WalkTransition, StateID::Walk},
        {Transition::HitTransition, StateID::Hit},       {Transition::DeathTransition, StateID::Death},
        {Transition::EscapeTransition, StateID::Escape},
    };
    auto idle = std::make_unique<IdleState>(fsmsystem);
    auto walk = std::make_unique<WalkState>(fsmsystem);
    for (const auto& [trans, id] : roaming) {
        idle->AddTransition(trans, id);
        walk->AddTransition(trans, id);
    }
    auto escape = std::make_unique<EscapeState>(fsmsystem);
    escape->AddTransition(Transition::EscapeTransition, StateID::Escape);
    escape->AddTransition(Transition::DeathTransition, StateID::Death);
    auto death = std::make_unique<DeathState>(fsmsystem);
    death->AddTransition(Transition::DeathTransition, StateID::Death);
    auto hit = std::make_unique<HitState>(fsmsystem);
    hit->AddTransition(Transition::HitTransition, StateID::Hit);
    hit->AddTransition(Transition::IdleTransition, StateID::Idle);
    hit->AddTransition(Transition::DeathTransition, StateID::Death);
    // Idle goes in first because the machine makes its first state current, and the Walk
    // transition in Init starts out from it.
    fsmsystem.AddState(std::move(idle));
    fsmsystem.AddState(std::move(walk));
    fsmsystem.AddState(std::move(escape));
    fsmsystem.AddState(std::move(death));
    fsmsystem.AddState(std::move(hit));
}

void HuntingAnimal::Update() {
    if (!isInited) return;
    if (engine::GameObject* bar = blood.Get()) {
        if (engine::Camera* camera = engine::Camera::Main())
            bar->GetTransform().SetRotation(camera->GetTransform().Rotation());
    }
    fsmsystem.Update(*GetGameObject());
}

// ---- Hits.

void HuntingAnimal::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = *other.GetGameObject();
    engine::Log::Info("HuntingAnimal: " + object.Name());
    // The trigger fires for other colliders too, and only names with the arrow prefix go on.
    if (!object.Name().starts_with(HuntingTrigger::kArrowNamePrefix)) return;
    HuntingArrowCotrl* arrow = HuntingTrigger::ArrowOf(object);
    if (!arrow) {
        engine::Log::Info("箭还未射出");
        return;
    }
    // An arrow that has already come to rest must not wound an animal that walks into it.
    if (arrow->GetIsStay()) {
        engine::Log::Info("箭不再触发事件");
        return;
    }
    // The arrow is not stopped here, so it passes on through a dead animal, which gives no second
    // score.
    if (GetCurrentStateID() == StateID::Death) {
        engine::Log::Info("动物已经死亡");
        return;
    }
    // HitEvent reads the distance and the shooter from the arrow after this call, so StopArrow has
    // to leave both in place.
    arrow->StopArrow(false);
    HitEvent(*arrow);
}

void HuntingAnimal::ShooterAttack(int shooter, int& atk, double& range) {
    // Hunter 1 is the local player, whose values come from the saved profile; any other index
    // takes the opponent's bow and arrow from the match. Both attack values lose their fraction in
    // the cast to int.
    if (shooter == 1) {
        const UserData& user = UserData::GetInstance();
        atk = static_cast<int>(user.GetATK());
        range = user.GetEquipBowData().range;
        return;
    }
    const BowLevel bow = HuntingGameConfig::OppBowLevel();
    atk = static_cast<int>(UserData::GetATK(HuntingGameConfig::OppArrowLevel(), bow));
    range = bow.range;
}

int HuntingAnimal::Damage(int atk, double range, float distance) {
    // A shot at exactly `range` still does full damage, and a negative attack counts as 0, so that
    // a hit cannot heal.
    if (static_cast<double>(distance) <= range) return std::max(atk, 0);
    const GlobalConfig& tuning = GameData::globalConfig;
    // Each DistanceReduce metres past the range take off a PercentReduce share of the attack. With
    // attack 100, range 50, distance 70, a step of 10 and a share of 0.1, the cut is 20 * 100 / 10
    // * 0.1 = 20 and 80 is left.
    const float cut = (distance - static_cast<float>(range)) * static_cast<float>(atk) /
                      tuning.DistanceReduce * tuning.PercentReduce;
    // A table without a reduction step (0) gives no finite cut: such a shot does nothing.
    if (!std::isfinite(cut) || cut >= static_cast<float>(std::numeric_limits<int>::max())) return 0;
    // Far enough out the cut exceeds the attack, and the damage stops at 0.
    return std::max(atk - static_cast<int>(cut), 0);
}

void HuntingAnimal::HitEvent(HuntingArrowCotrl& other) {
    const float distance = other.GetDistance();
    const int shooter = other.PlayerIndex;
    // Must be set before the fright message goes out, because the other animals' CheckFrightened
    // reads it to learn whom to be angry at.
    HuntingGameConfig::playerIndex = shooter;
    int atk = 0;
    double range = 0;
    ShooterAttack(shooter, atk, range);
    config.hp -= Damage(atk, range, distance);
    SetBlood(config.hp);
    // The player's hits show the bar. After a hit by the AI it shows only at a third or less,
    // which for 100 hit points means 33 (the division drops the fraction), and is hidden above
    // that.
    if (engine::GameObject* bar = blood.Get()) bar->SetActive(shooter == 1 || config.hp <= maxHP / 3);
    PlayHitMusic();
    engine::GameObject& self = *GetGameObject();
    const bool killed = config.hp <= 0;
    if (killed) {
        engine::Log::Info("死亡");
        PlayDeathMusic();
        // The state changes before the score is sent, so a listener that looks at this animal
        // already finds it dead.
        fsmsystem.PerformTransition(Transition::DeathTransition,
                                    AnimalState::Args(config, self, index, shooter));
        Bus().RunListener(
            shooter == 1 ? MessageDefine::Msg_HuntingAddMyScore : MessageDefine::Msg_HuntingAddAIScore,
            config.killPoint);
    } else {
        engine::Log::Info("config.attackIs--" + std::to_string(config.attackIs));
        if (!Roused(GetCurrentStateID())) React(shooter);
        // Sent for survivors only; the AI hunter keeps the handle and may pick this animal again.
        if (shooter == 2)
            Bus().RunListener(MessageDefine::Msg_HuntingAIHitAnimal,
                              engine::Handle<engine::GameObject>(&self));
    }
    // This animal hears its own message too. The flag makes its CheckFrightened ignore it, and is
    // cleared afterwards in case that handler did not run.
    isSender = true;
    Bus().RunListener(MessageDefine::Msg_HuntingCheckFrightened, self.GetTransform().Position());
    isSender = false;
    if (shooter == 1) {
        // Both lists get one entry per hit by the player, so the same position in each belongs to
        // the same hit; a hit that does not kill scores 0.
        HuntingGameConfig::scoreList.push_back(killed ? config.killPoint : 0);
        HuntingGameConfig::distanceList.push_back(distance);
    }
}

void HuntingAnimal::React(int hunter) {
    // AnimalATK compares this with the attacked hunter, so it has to match the index handed to the
    // Hit state below.
    angerIndex = hunter;
    if (engine::GameObject* sign = tanHao.Get()) sign->SetActive(true);
    engine::GameObject& self = *GetGameObject();
    // At 0 the animal flees and gets an escape point and its own index; from 1 up it charges and
    // gets the hunter's stand point and index. The two states read the fourth argument
    // differently, so the lists cannot be swapped.
    if (config.attackIs < 1) {
        fsmsystem.PerformTransition(Transition::EscapeTransition,
                                    AnimalState::Args(config, self, GetRandomEscape(), index));
    } else {
        fsmsystem.PerformTransition(Transition::HitTransition,
                                    AnimalState::Args(config, self, GetPlayerPosition(hunter), hunter));
    }
}

void HuntingAnimal::CheckFrightened(const funmsg::Payload& ob) {
    if (isSender) {
        isSender = false;
        return;
    }
    const engine::Vector3* point = PayloadAs<engine::Vector3>(ob);
    if (!point || !isInited || GetGameObject()->PendingDestroy()) return;
    const StateID state = GetCurrentStateID();
    // Leaves out animals already roused or dead, whose tables lack at least one of the transitions
    // React may ask for.
    if (state != StateID::Idle && state != StateID::Walk) return;
    const float distance = engine::Vector3::Distance(GetTransform().Position(), *point);
    // The edge counts as inside: with a range of 15, an animal exactly 15 m away is frightened.
    if (config.frightenedRange < distance) return;
    engine::Log::Info("在受惊范围！！！！！！！");
    React(HuntingGameConfig::playerIndex);
}

void HuntingAnimal::AnimalATK(const funmsg::Payload& ob) {
    const int* hunter = PayloadAs<int>(ob);
    // Animals charging the other hunter go on. The animal that struck gets this message as well,
    // from inside its own HitState::Act.
    if (!hunter || *hunter != angerIndex || GetCurrentStateID() != StateID::Hit) return;
    // The cast holds because InitFSM registers a HitState under this ID, and AddState refuses a
    // second state with the same one.
    if (auto* charge = static_cast<HitState*>(fsmsystem.GetState(StateID::Hit))) charge->Break();
}

engine::Vector3 HuntingAnimal::GetPlayerPosition(int playerIndex) const {
    if (const HuntingGame* game = huntingGame.Get())
        return playerIndex == 1 ? game->GetOwnPosition() : game->GetAIPosition();
    // Without a game object the stand points set in the match configuration serve instead.
    return playerIndex == 1 ? HuntingGameConfig::readyPos1 : HuntingGameConfig::readyPos2;
}

engine::Vector3 HuntingAnimal::GetRandomEscape() const {
    const HuntingGame* game = huntingGame.Get();
    if (game && !game->GetEscapePointsList().empty()) {
        const auto& points = game->GetEscapePointsList();
        // The upper bound is excluded, so 3 points give 0, 1 or 2; the list was checked to be
        // non-empty first.
        const int pick = engine::Random::Range(0, static_cast<int>(points.size()));
        if (const engine::GameObject* point = points[static_cast<size_t>(pick)].Get())
            return point->GetTransform().Position();
    }
    // Also reached when the point picked no longer exists. The animal's own position then serves
    // as the goal, so EscapeState still gets a valid point.
    engine::Log::Error("HuntingAnimal: no escape point to flee to; the animal leaves where it stands");
    return GetTransform().Position();
}

void HuntingAnimal::SetBlood(int _hp) {
    if (engine::Slider* slider = bloodSlider.Get()) slider->SetValue(static_cast<float>(_hp));
}

// ---- Sounds.

void HuntingAnimal::PlayOn(engine::AudioSource* source, const std::string& clip, float volume,
                           const char* logPrefix) {
    // The effects switch is read at each start, so turning it off does not stop a clip that is
    // already playing.
    if (!source || !SoundManager::GetInstance()->isEffectOpen()) return;
    if (logPrefix) engine::Log::Info(logPrefix + clip);
    source->SetClip(SoundManager::GetInstance()->GetAudioClip(clip));
    // A negative volume leaves the source's own setting, as PlayHitMusic wants.
    if (volume >= 0) source->SetVolume(volume);
    source->Play();
}

void HuntingAnimal::PlayHitMusic() { PlayOn(_audioHit.Get(), kHitClip, -1, "PlayHitMusic --- "); }
// Death, normal and frightened clips share `_audio`, so starting one replaces the clip of the one
// before; the hit sound has its own source and can overlap them.
void HuntingAnimal::PlayDeathMusic() { PlayOn(_audio.Get(), config.soundDeath, 1, "PlayDeathMusic --- "); }
void HuntingAnimal::PlayMusic() { PlayOn(_audio.Get(), config.soundNormal, kAmbientVolume, nullptr); }
void HuntingAnimal::PlayRunMusic() { PlayOn(_audio.Get(), config.soundFrightened, kAmbientVolume, nullptr); }

}  // namespace game
