/*
 * Connects a toggle to the ad list of the SelectServiceWindow above it. Awake finds both and
 * subscribes; each change then passes the object's name to the virtual Add or Remove, which a
 * subclass can point at another list.
 */
#include "src/platform/ads/AdTestSelecter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "src/platform/bridge/SelectServiceWindow.h"

namespace game {

void AdTestSelecter::Awake() {
    engine::GameObject& self = *GetGameObject();
    toggle = self.GetComponent<engine::Toggle>();
    pWindow = self.GetComponentInParent<SelectServiceWindow>();
    if (!toggle || !pWindow) {
        engine::Log::Error("UI: the ad-test toggle " + self.Name() +
                           " needs a Toggle on its object and a SelectServiceWindow above it; check the "
                           "picker's template");
        // Leaves before subscribing, so an incomplete template gives a toggle without effect.
        return;
    }
    toggle->OnValueChanged().AddListener([this](bool on) { OnChange(on); });
}

void AdTestSelecter::OnChange(bool on) {
    // Fetched through the handle at each change, because the window may be gone by then.
    SelectServiceWindow* window = pWindow.Get();
    if (!window) return;
    if (on) {
        Add(*window, GetGameObject()->Name());
    } else {
        Remove(*window, GetGameObject()->Name());
    }
}

void AdTestSelecter::Add(SelectServiceWindow& window, const std::string& name) { window.Add2Ads(name); }

void AdTestSelecter::Remove(SelectServiceWindow& window, const std::string& name) {
    window.RemoveFromAds(name);
}

}  // namespace game
