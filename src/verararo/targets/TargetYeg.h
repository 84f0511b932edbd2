#pragma once

#include <optional>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Rocks its node back and forth: about its own up axis (`LR`) or its own right axis (`FB`). Its target writes
// `speed` and `canMove`; the swing and its limit come from the frame asset.
class TargetYeg : public engine::Component {
public:
    enum class YegType { LR = 0, FB = 1 };
    static std::optional<YegType> ParseYegType(std::string_view name);

    float speed = 60;  // degrees per second
    bool canMove = true;
    float limite = 60;  // degrees
    float flag = 1;     // +1 or -1
    engine::Handle<engine::Transform> myTransform;
    YegType CurrentYegType = YegType::LR;

    void Awake() override;
    void Update() override;

private:
    void SwingFB(engine::Transform& self, float degrees);
    void SwingLR(engine::Transform& self, float degrees);
};

}  // namespace game
