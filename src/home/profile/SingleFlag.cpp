/*
 * Turns the cell's own sprite name into a nation code and reports taps to the owning window. A tap
 * does not mark the cell by itself: OnClickFlag only forwards it, and the mark changes through
 * Select and UnSelect, which keep isSelect and the selection frame in step.
 */
#include "src/home/profile/SingleFlag.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/home/profile/FlagWindow.h"
#include "src/platform/bridge/SDKManager.h"

namespace game {

void SingleFlag::Awake() {
    engine::GameObject& self = *GetGameObject();
    frame = engine::Handle<engine::GameObject>(self.FindChild("frame"));
    TPEFlag = engine::Handle<engine::GameObject>(self.FindChild("TPEFlag"));
    if (auto* button = self.GetComponent<engine::Button>()) {
        button->OnClick().AddListener([this] { OnClickFlag(); });
    } else {
        engine::Log::Error("Flag: the cell " + self.Name() + " has no button");
    }
}

void SingleFlag::Start() {
    const auto* image = GetGameObject()->GetComponent<engine::Image>();
    const std::string_view sprite = image ? std::string_view(image->Sprite()) : std::string_view();
    const size_t slash = sprite.rfind('/');
    // "game_flag/TW" has its slash at index 9, so the code is "TW", which becomes "TPE" below; a
    // name without a slash is taken whole, and a cell without an image gets an empty code.
    nation = std::string(slash == std::string_view::npos ? sprite : sprite.substr(slash + 1));
    if (nation != "TW") return;
    nation = "TPE";
    if (engine::GameObject* overlay = TPEFlag.Get()) overlay->SetActive(SDKManager::IsUseTPEFlag());
}

void SingleFlag::OnClickFlag() {
    if (isSelect) return;
    if (FlagWindow* window = flagWindow.Get()) window->ClickFlag(*this);
}

void SingleFlag::Select() {
    isSelect = true;
    if (engine::GameObject* f = frame.Get()) f->SetActive(true);
}

void SingleFlag::UnSelect() {
    isSelect = false;
    if (engine::GameObject* f = frame.Get()) f->SetActive(false);
}

}  // namespace game
