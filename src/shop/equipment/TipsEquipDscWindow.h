#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// A floating description bubble, made by its caller from kResource and given its text at once with Init;
// not a managed window, so several can live at once. A tap on its full-screen background ("bg") destroys it.
// Layout parts: "bg" (Button), "tips" (the bubble) with "tips/desc" (Text). Main thread.
class TipsEquipDscWindow : public engine::Component {
public:
    static constexpr const char* kResource = "UIWindow/test/TipsEquipDscWindow";
    static constexpr engine::Vector3 kOffset{74, -9, 0};  // right of and below the point, parent units

    void Awake() override;

    // Moves the tip under the UI root's "top" layer, shows `text` (already translated) and places the bubble
    // at world position `pos` moved by kOffset, kept inside the screen.
    void Init(const std::string& text, engine::Vector3 pos);
    void OnClickBg();

private:
    void KeepOnScreen(engine::RectTransform& bubble);

    engine::Handle<engine::RectTransform> tips;
    engine::Handle<engine::Text> desc;
};

}  // namespace game
