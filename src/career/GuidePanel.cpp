/*
 * Picks one of two hint objects by `mode` in Start, so `mode` has to be set before then.
 */
#include "src/career/GuidePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void GuidePanel::Awake() {
    engine::GameObject& self = *GetGameObject();
    bowsight = TemplateChild(self, "bowsight");
    wind = TemplateChild(self, "wind");
}

void GuidePanel::Start() {
    if (engine::GameObject* sight = bowsight.Get()) sight->SetActive(mode == 1);
    if (engine::GameObject* hint = wind.Get()) hint->SetActive(mode != 1);
}

void GuidePanel::OnRemoveGuide(const funmsg::Payload&) {
    // The delayed call holds a handle and looks the object up again after 0.1 seconds, so an
    // object already gone by then is left alone.
    engine::Handle<engine::GameObject> self(GetGameObject());
    Invoke("remove", kRemoveSeconds, [self] {
        if (engine::GameObject* object = self.Get()) engine::Destroy(object);
    });
}

}  // namespace game
