#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// The set points of the duel's battle window as cups: after each regular set the winner's cup (both on a
// draw) appears in the middle, flies into that side's slot of the set and the slot shows its cup. Layout
// parts under the window: "selfTrophies1".."3" and "selfNoTrophies1".."3" in the player's panel "selfBg",
// "oppTrophies1".."3" and "oppNoTrophies1".."3" in "oppBg" (so that they slide in with their panels), and the
// two flying cups "selfCupTrans" and "oppCupTrans". Main thread only.
class DuelCupPanel {
public:
    static constexpr engine::Vector2 kFlyStart{0, 291};
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kLandedScale = 0.18f;

    void Bind(engine::GameObject& window);

    // The slot of set `set`: 1 and 2 their own, any other the third.
    static int Slot(int set);
    // The sound of a set of `mine` against `theirs`: "get_cup" unless the opponent took it.
    static std::string Sound(int mine, int theirs);

    // The cups of set `set` with totals `mine` and `theirs` fly into their slots; `landed` runs when they are
    // there and the slots show them. The tweens belong to `owner`.
    void Fly(engine::Component& owner, int set, int mine, int theirs, std::function<void()> landed);
    // The slots of set `set` show the cups its totals earned; the flying cups are hidden.
    void InitCup(int set, int mine, int theirs);
    // World position of the slot of set `set` on the player's (the opponent's) side.
    engine::Vector3 SelfCupFlyPos(int set) const;
    engine::Vector3 OppCupFlyPos(int set) const;

private:
    std::array<engine::Handle<engine::GameObject>, 3> selfCups_, selfEmpty_, oppCups_, oppEmpty_;
    engine::Handle<engine::RectTransform> selfFly_;
    engine::Handle<engine::RectTransform> oppFly_;
    engine::SequenceHandle sequence_;
};

}  // namespace game
