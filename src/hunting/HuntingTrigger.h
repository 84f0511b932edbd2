#pragma once

#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/physics/TriggerListener.h"

namespace game {

class HuntingArrowCotrl;

// A stopping volume of a hunting map, beside its trigger collider: a hunting arrow entering it stays
// visible where it entered, shakes and is removed 2 s later. Main thread only.
class HuntingTrigger : public engine::Component, public engine::TriggerListener {
public:
    static constexpr std::string_view kArrowNamePrefix = "arrow_";

    // The hunting arrow of an object named "arrow_…"; null for any other object.
    static HuntingArrowCotrl* ArrowOf(engine::GameObject& object);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
