#include "src/platform/AdTestIntertitialSelecter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "src/platform/SelectServiceWindow.h"

namespace game {

void AdTestIntertitialSelecter::Awake() {
    engine::GameObject& self = *GetGameObject();
    toggle = self.GetComponent<engine::Toggle>();
    pWindow = self.GetComponentInParent<SelectServiceWindow>();
    if (!toggle || !pWindow) {
        engine::Log::Error("UI: AdTestIntertitialSelecter on " + self.Name() +
                           " needs a Toggle on its object and a SelectServiceWindow above it; check the "
                           "picker's template");
        return;
    }
    toggle->OnValueChanged().AddListener([this](bool on) { OnChange(on); });
}

void AdTestIntertitialSelecter::OnChange(bool on) {
    SelectServiceWindow* window = pWindow.Get();
    if (!window) return;
    if (on) {
        window->Add2IntertitialAds(GetGameObject()->Name());
    } else {
        window->RemoveFromIntertitialAds(GetGameObject()->Name());
    }
}

}  // namespace game
