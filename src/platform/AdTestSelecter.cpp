/*
 * Ties a toggle to the ad list of the picker window above it. Awake finds both and subscribes only
 * when both exist; from then on each change adds or removes an entry named after this object, so
 * the object's name is the ad's name.
 */
#include "src/platform/AdTestSelecter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "src/platform/SelectServiceWindow.h"

namespace game {

void AdTestSelecter::Awake() {
    engine::GameObject& self = *GetGameObject();
    toggle = self.GetComponent<engine::Toggle>();
    pWindow = self.GetComponentInParent<SelectServiceWindow>();
    if (!toggle || !pWindow) {
        engine::Log::Error("UI: AdTestSelecter on " + self.Name() +
                           " needs a Toggle on its object and a SelectServiceWindow above it; check the "
                           "picker's template");
        return;
    }
    toggle->OnValueChanged().AddListener([this](bool on) { OnChange(on); });
}

void AdTestSelecter::OnChange(bool on) {
    SelectServiceWindow* window = pWindow.Get();
    // The window is looked up at each change, and a change without one is ignored.
    if (!window) return;
    if (on) {
        window->Add2Ads(GetGameObject()->Name());
    } else {
        window->RemoveFromAds(GetGameObject()->Name());
    }
}

}  // namespace game
