/*
 * Plays the computer's side of a match as a timed cycle. Ready starts the clock, Update draws the
 * bow and later calls RayTest, which picks an animal, works out where it will be and sends the aim
 * point; Shoot then closes the cycle until the next Ready. The choice of target runs from
 * GetAICanShootList through GetAIShootAnimal to GetAIShootFinalPositon, and the active flags of an
 * animal's aim points carry the result of the sight test from the first to the last.
 * SetHuntingGame must come before the first search, or no target is found.
 */
#include "src/hunting/HuntingAIHeroContrl.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/NavAgent.h"
#include "engine/physics/Physics.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/HuntingAnimal.h"
#include "src/hunting/HuntingArrowCotrl.h"
#include "src/hunting/HuntingGame.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/aim/Breath.h"

namespace game {

namespace {

// The computer's hunter index on the bus; the human player is 1.
constexpr int kAI = 2;
constexpr const char* kPointsNode = "AIPoints";

// rfind with position 0 only tries the start of the name, so this is a prefix test: "animal12"
// passes and "myanimal" does not.
bool IsAnimalObjectName(const std::string& name) { return name.size() >= 6 && name.rfind("animal", 0) == 0; }

}  // namespace

void HuntingAIHeroContrl::Awake() {
    myTransform = &GetTransform();
    if (engine::GameObject* bones = GetGameObject()->FindChild("bones")) hand = bones->GetComponent<Breath>();
    // The component goes on without a hand: the later uses of `hand` check it, so the cycle still
    // runs and sends its messages.
    if (!hand) engine::Log::Error("HuntingAIHeroContrl: the hand has no child \"bones\" with a Breath");
    Listen(true);
}

void HuntingAIHeroContrl::Listen(bool on) {
    // Makes repeated calls harmless, so the handlers are neither registered nor removed twice.
    if (on == listening_) return;
    listening_ = on;
    static const std::pair<const char*, void (HuntingAIHeroContrl::*)(const funmsg::Payload&)> rows[] = {
        {MessageDefine::Msg_HuntingAIHitAnimal, &HuntingAIHeroContrl::AIHitAnimal},
        {MessageDefine::Msg_HuntingAnimalATK, &HuntingAIHeroContrl::AnimalATK},
        {MessageDefine::Msg_HuntingGameOver, &HuntingAIHeroContrl::UnReady},
    };
    Bus().Listen(on, this, rows);
}

void HuntingAIHeroContrl::OnDestroy() { Listen(false); }

void HuntingAIHeroContrl::SetHuntingGame(HuntingGame& hg) { huntingGame = &hg; }

void HuntingAIHeroContrl::Start() {
    // The bow is read here and not again, so `equipBow` has to be filled in before Start.
    if (Breath* h = hand.Get())
        h->SetUpDraw(static_cast<float>(equipBow.pull_speed + 1), equipBow.cate_id, "HuntingAIHeroContrl");
    SetReadyTime();
}

int HuntingAIHeroContrl::RandomInt(int min, int max) {
    return randomInt ? randomInt(min, max) : engine::Random::Range(min, max);
}

float HuntingAIHeroContrl::RandomFloat(float min, float max) {
    return randomFloat ? randomFloat(min, max) : engine::Random::Range(min, max);
}

void HuntingAIHeroContrl::SetReadyTime() {
    const std::string text = HuntingGameConfig::resData ? HuntingGameConfig::resData->data.aiShootTime : "";
    std::optional<std::vector<double>> range = JsonMapper::ParsePair(text);
    if (range) {
        // With "3,5" the next shot falls between 3 and 5 seconds into its cycle. Indexing both
        // elements relies on ParsePair giving two numbers whenever it gives a value.
        readyTime = RandomFloat(static_cast<float>((*range)[0]), static_cast<float>((*range)[1]));
    } else {
        engine::Log::Warning("HuntingAIHeroContrl: the match's aiShootTime \"" + text +
                             "\" is not two numbers \"a,b\"; the AI keeps its shot time");
    }
    engine::Log::Info("readyTime ---- " + std::to_string(readyTime));
}

void HuntingAIHeroContrl::Ready() {
    // `readyTime` is not drawn here, because Start or the previous shot has already done so.
    // `gameOver` is left alone, so a Ready after the end of the match does not restart the hunter.
    counter = 0;
    canOp = true;
    first = true;
}

void HuntingAIHeroContrl::UnReady(const funmsg::Payload&) {
    canOp = false;
    counter = 0;
    gameOver = true;
}

void HuntingAIHeroContrl::ResetPos() {
    GetTransform().SetRotation(engine::Quaternion::identity());
    if (Breath* h = hand.Get()) h->Idle();
}

void HuntingAIHeroContrl::Update() {
    if (!canOp || gameOver) return;
    counter += engine::Time::DeltaTime();
    // With `pullTime` 0.5 and `readyTime` 4, the draw starts at the first frame from 0.5 s on and
    // the shot comes at the first from 4 s on. The shot is tested first, so a `readyTime` below
    // `pullTime` can leave out the draw.
    if (readyTime <= counter) {
        RayTest();
        // A failed search keeps the drawn hand and tries again a full cycle later.
        if (!notFoundAni) {
            Shoot();
            SetReadyTime();
        }
        counter = 0;
    } else if (first && counter >= pullTime) {
        // Cleared so that the draw starts once a cycle; only Ready sets it again, which is why a
        // failed search does not draw a second time.
        first = false;
        if (Breath* h = hand.Get()) h->LaKai(false);
    }
}

void HuntingAIHeroContrl::RayTest() {
    engine::Vector3 aim = GetAIShootFinalPositon();
    // The zero vector stands for no target, so it is compared before the miss height is added.
    if (aim == engine::Vector3::zero()) {
        engine::Log::Info("没找到动物！");
        notFoundAni = true;
        return;
    }
    const int r = RandomInt(0, 100);
    engine::Log::Info("rate ------  " + std::to_string(r));
    const int winRate = HuntingGameConfig::resData ? HuntingGameConfig::resData->data.winRate : 0;
    // The roll runs from 0 to 99. With a `winRate` of 70, rolls 71 to 99 go high and the rest are
    // aimed true; without a reply the rate is 0 and only a roll of 0 is.
    if (r > winRate) {
        engine::Log::Info("射不中目标！");
        aim += engine::Vector3{0, kMissHeight, 0};
    }
    notFoundAni = false;
    // Neither the aim point nor Msg_Shoot carries the hunter's index, so it is sent ahead of each
    // of them; keep that order.
    Bus().RunListener(MessageDefine::Msg_HuntingIsPlayerOrAI, kAI);
    Bus().RunListener(MessageDefine::Msg_HitPos, aim);
}

void HuntingAIHeroContrl::Shoot() {
    // Stops Update until the controller calls Ready for the next cycle.
    canOp = false;
    if (Breath* h = hand.Get()) h->Shoot();
    Bus().RunListener(MessageDefine::Msg_HuntingIsPlayerOrAI, kAI);
    Bus().RunListener(MessageDefine::Msg_Shoot);
    Bus().RunListener(MessageDefine::Msg_HuntingAIReady);
}

HuntingAnimal* HuntingAIHeroContrl::GetAIShootAnimal() {
    engine::GameObject* last = hitAnimal.Get();
    HuntingAnimal* wounded = last ? last->GetComponent<HuntingAnimal>() : nullptr;
    // The roll comes last, so it is made only for an animal that is still active and alive. This
    // choice skips the view and sight tests, and the aim points keep the flags of the last search
    // that tested them.
    if (wounded && last->ActiveSelf() && wounded->GetCurrentStateID() != StateID::Death &&
        RandomInt(0, 2) == 1) {
        engine::Log::Info("再次射击之前目标");
        return wounded;
    }
    const std::vector<HuntingAnimal*> candidates = GetAICanShootList();
    if (candidates.empty()) return nullptr;
    // `huntingGame` is set here, since GetAICanShootList returns an empty list without it.
    const engine::Vector3 stand = huntingGame->GetAIPosition();
    std::vector<int> sums;
    int sum = 0;
    for (HuntingAnimal* animal : candidates) {
        // The weight is 100 less the whole metres of distance. Animals at 20 m and 70 m weigh 80
        // and 30, so the running sums are 80 and 110; of the rolls 0 to 109, those up to 80 take
        // the nearer one and 81 to 109 the farther.
        sum += 100 - static_cast<int>(engine::Vector3::Distance(animal->GetTransform().Position(), stand));
        sums.push_back(sum);
    }
    // Candidates 100 m or farther weigh nothing: with no weight in all, the first one.
    if (sum <= 0) return candidates.front();
    const int r = RandomInt(0, sum);
    for (size_t i = 0; i < sums.size(); ++i)
        if (sums[i] >= r) return candidates[i];
    // The last sum equals `sum`, so this is reached only if a supplied `randomInt` returns more
    // than its upper bound.
    return candidates.front();
}

std::vector<HuntingAnimal*> HuntingAIHeroContrl::GetAICanShootList() {
    std::vector<HuntingAnimal*> list;
    const HuntingGame* game = huntingGame.Get();
    if (!game) return list;
    const engine::Vector3 stand = game->GetAIPosition();
    const float halfView = (HuntingGameConfig::resData ? HuntingGameConfig::resData->data.angle : 0) / 2;
    const uint32_t mask = engine::LayerMask::GetMask({"Default"});
    for (const auto& [index, handle] : game->GetAnimalDic()) {
        engine::GameObject* object = handle.Get();
        HuntingAnimal* animal = object ? object->GetComponent<HuntingAnimal>() : nullptr;
        if (!animal || animal->GetCurrentStateID() == StateID::Death) continue;
        // With an `angle` of 60 an animal must stand less than 30 degrees off +z. Without a reply
        // the half angle is 0 and no animal passes.
        if (engine::Vector3::Angle(object->GetTransform().Position() - stand, engine::Vector3::forward()) >=
            halfView)
            continue;
        engine::GameObject* points = object->FindChild(kPointsNode);
        if (!points) continue;
        int count = 0;
        engine::Transform& node = points->GetTransform();
        for (size_t i = 0; i < node.ChildCount(); ++i) {
            engine::Transform* point = node.GetChild(i);
            // An earlier search may have hidden this point, so it is shown again before its new
            // test.
            point->GetGameObject()->SetActive(true);
            const engine::Vector3 to = point->Position() - stand;
            engine::RaycastHit hit;
            // The hunter's own bow and mounted arrow stand where the ray starts: they block nothing.
            if (!engine::Physics::RaycastExcept(stand, to.Normalized(), kPointRayLength, mask,
                                                *GetGameObject(), hit))
                continue;
            // A ray that hits nothing has already gone on to the next point, which leaves its
            // point shown but uncounted.
            if (IsAnimalObjectName(hit.collider->GetGameObject()->Name())) {
                ++count;
            } else {
                // A hidden point is how GetAIShootFinalPositon knows that this one was blocked.
                point->GetGameObject()->SetActive(false);
            }
        }
        if (count >= 2) list.push_back(animal);
    }
    return list;
}

engine::Vector3 HuntingAIHeroContrl::GetAIShootFinalPositon() {
    HuntingAnimal* target = GetAIShootAnimal();
    const HuntingGame* game = huntingGame.Get();
    if (!target || !game) return engine::Vector3::zero();
    engine::GameObject* points = target->GetGameObject()->FindChild(kPointsNode);
    // Two children are required because the fallback below reads the child at index 1.
    if (!points || points->GetTransform().ChildCount() < 2) {
        engine::Log::Error("HuntingAIHeroContrl: animal \"" + target->GetGameObject()->Name() +
                           "\" lacks two \"AIPoints\" children; the AI does not shoot at it");
        return engine::Vector3::zero();
    }
    std::vector<engine::Vector3> shown;
    engine::Transform& node = points->GetTransform();
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (node.GetChild(i)->GetGameObject()->ActiveSelf()) shown.push_back(node.GetChild(i)->Position());
    // Can happen when the animal wounded last is picked again although the latest sight test hid
    // all its points.
    if (shown.empty()) shown.push_back(node.GetChild(1)->Position());
    engine::Vector3 p = shown[static_cast<size_t>(RandomInt(0, static_cast<int>(shown.size())))];

    // The flight time and the arrow's speed are reckoned from the player's stand point and the player's
    // loaded arrow, though the AI shoots from its own: its arrow arrives early or late by the difference,
    // which is part of how often it hits. Kept so on purpose.
    const engine::Vector3 own = game->GetOwnPosition();
    const float d = engine::Vector3::Distance(own, p);
    engine::Log::Info("　距离------ " + std::to_string(d));
    const HuntingArrowCotrl* playerArrow = game->curArrows1.Get();
    const float speed = playerArrow ? playerArrow->GetSpeed() : static_cast<float>(equipArrow.speed);
    // Guards both divisions below: by the speed, and by a flight time that would be 0. The point
    // is then returned without a lead and the arrow keeps its speed.
    if (speed <= 0 || d <= 0) return p;
    const float t = d / speed;
    const engine::NavAgent* agent = target->GetGameObject()->GetComponentInChildren<engine::NavAgent>(true);
    // The agent's set speed: the last walk or run the animal was given, also while it stands.
    if (agent) p += target->GetTransform().Forward() * (agent->Speed() * t);
    // The arrow is made to cover the led distance in the same time. At 60 m and 30 m/s the flight
    // takes 2 s; an animal running straight away at 3 m/s gets 6 m farther, so the arrow is set to
    // 66 / 2 = 33 m/s.
    const float s = engine::Vector3::Distance(own, p) / t;
    engine::Log::Info("　speed------  " + std::to_string(s));
    if (HuntingArrowCotrl* arrow = game->curArrows2.Get()) arrow->SetSpeed(s);
    return p;
}

void HuntingAIHeroContrl::AIHitAnimal(const funmsg::Payload& ob) {
    // HuntingAnimal sends this only for animals that survive the hit; a payload of another type
    // leaves the old target.
    if (const auto* animal = PayloadAs<engine::Handle<engine::GameObject>>(ob)) hitAnimal = *animal;
}

void HuntingAIHeroContrl::AnimalATK(const funmsg::Payload& ob) {
    const int* attacked = PayloadAs<int>(ob);
    if (!attacked || *attacked != kAI) return;
    engine::Log::Info("AI被攻击！");
    // With `counter` at 3, `readyTime` 4 and a cool-down of 4, the counter drops to -3 and the
    // shot is 7 s away, not 1. If the draw has not started yet, it is put off as well.
    counter -= HuntingGameConfig::player2AtkCD + 2;
}

}  // namespace game
