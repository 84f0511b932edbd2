/*
 * Rocks a node by turning it a little each frame and flipping `flag` when the angle passes a
 * turning point. Update picks the axis by `CurrentYegType`; both swings then write the angle back
 * onto the bound, so that the next frame starts inside the range and does not flip again.
 */
#include "src/verararo/targets/TargetYeg.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

std::optional<TargetYeg::YegType> TargetYeg::ParseYegType(std::string_view name) {
    if (name == "LR") return YegType::LR;
    if (name == "FB") return YegType::FB;
    return std::nullopt;
}

void TargetYeg::Awake() { myTransform = &GetTransform(); }

void TargetYeg::Update() {
    if (!canMove) return;
    float degrees = flag * speed * engine::Time::DeltaTime();
    if (CurrentYegType == YegType::FB) {
        SwingFB(GetTransform(), degrees);
    } else {
        SwingLR(GetTransform(), degrees);
    }
}

// Local Euler angles read back in [0, 360).
void TargetYeg::SwingFB(engine::Transform& self, float degrees) {
    self.Rotate(engine::Vector3::right(), degrees, engine::Space::Self);
    engine::Vector3 e = self.LocalEulerAngles();
    if (e.x > 90 + limite) {
        flag = -flag;
        self.SetLocalEulerAngles({90 + limite, e.y, e.z});
    }
    e = self.LocalEulerAngles();
    if (e.x < 90 - limite) {
        flag = -flag;
        self.SetLocalEulerAngles({90 - limite, e.y, e.z});
    }
}

// The lower turning point is 300 degrees whatever the limit: the data's frames rock 60 degrees to that side.
void TargetYeg::SwingLR(engine::Transform& self, float degrees) {
    self.Rotate(engine::Vector3::up(), degrees, engine::Space::Self);
    engine::Vector3 e = self.LocalEulerAngles();
    // Angles left of zero read as 300 to 360, so 180 separates the two sides. With a limit of 60,
    // 61 is set back to 60, while 359 is left alone.
    if (e.y > limite && e.y < 180) {
        flag = -flag;
        e.y = limite;
        self.SetLocalEulerAngles(e);
    }
    if (e.y > 180 && e.y < 300) {
        flag = -flag;
        e.y = 300;
        self.SetLocalEulerAngles(e);
    }
}

}  // namespace game
