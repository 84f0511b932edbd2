#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/tables/HuntingAnimalConfig.h"
#include "src/hunting/FSMState.h"

namespace game {

// What the five animal states share: the animal's object, clip player, walking agent and own copy of its
// table row, taken from the transition's arguments (element 0 the row, element 1 the object, as an
// engine::Handle<engine::GameObject>), and the clip the state last selected. Positions are world metres,
// times seconds of game time. Main thread only.
class AnimalState : public FSMState {
public:
    using FSMState::FSMState;

    engine::Handle<engine::GameObject> targetGo;
    engine::Handle<engine::ClipPlayer> animation;
    engine::Handle<engine::NavAgent> navAgent;
    HuntingAnimalConfig config;
    engine::Vector3 direction;  // the destination, for the states that move
    bool end = false;

    // The machine's arguments for a state that reads only the row and the object.
    static FSMArgs Args(const HuntingAnimalConfig& config, engine::GameObject& animal);
    // The row and the object with a third and fourth element.
    template <class Third>
    static FSMArgs Args(const HuntingAnimalConfig& config, engine::GameObject& animal, Third third,
                        int fourth) {
        FSMArgs args = Args(config, animal);
        args.emplace_back(third);
        args.emplace_back(fourth);
        return args;
    }

protected:
    // Takes elements 0 and 1 and the clip player; false, logged, when they are missing or of another type
    // (the state then stays not running).
    bool TakeArgs(const FSMArgs& objs);
    // The same with elements 2 and 3.
    template <class Third>
    bool TakeArgs(const FSMArgs& objs, Third& third, int& fourth) {
        if (!TakeArgs(objs)) return false;
        const Third* a = Arg<Third>(objs, 2);
        const int* b = Arg<int>(objs, 3);
        if (!a || !b) return Refuse(4);
        third = *a;
        fourth = *b;
        return true;
    }
    // Element `i` as a T; null when missing or of another type.
    template <class T>
    static const T* Arg(const FSMArgs& objs, size_t i) {
        return i < objs.size() ? std::any_cast<T>(&objs[i]) : nullptr;
    }

    // A uniform draw between the pair's two numbers, in either order, times `sign`; 0 for a pair the row
    // lacks.
    static float Between(const std::vector<double>& pair, float sign = 1);

    engine::GameObject* Animal() const { return targetGo.Get(); }
    engine::Vector3 Position() const;
    float DistanceTo(engine::Vector3 point) const;
    void SelectClip(std::string name) { clip_ = std::move(name); }
    // Plays the selected clip, when the animal has a clip player: a clip already playing goes on unless
    // `restart`.
    void Play(bool restart = false);
    // The selected clip's normalised play time; 0 when another clip plays or there is no player.
    float ClipTime() const;
    // Turns the animal about the vertical so that its forward axis points at `point`.
    void Face(engine::Vector3 point);
    // The first walking agent on the animal or its children, kept in `navAgent`; null, logged, when none.
    engine::NavAgent* TakeAgent();
    // The agent walks to `point` at `speed`.
    void MoveTo(engine::Vector3 point, double speed);
    void MoveTo(engine::Vector3 point);
    void StopAgent(bool onlyWhenEnabled = false);

private:
    bool Refuse(size_t count);

    std::string clip_;
};

}  // namespace game
