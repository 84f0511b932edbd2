/*
 * Switches between four background objects according to a text received over the bus. Awake looks
 * the objects up by name, the two window event hooks add and take away one callback, and the
 * payload handler unwraps the text for the overload that does the switching. Texts and objects are
 * paired by index, so kPayloads and the array in EnableBg must keep the same order.
 */
#include "src/shell/dialogs/BgWindow.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "src/shell/bus/MessageDefine.h"

namespace game {

namespace {

// The payload that shows each background, in the order normal, match, wheel, super wheel.
constexpr std::array<std::string_view, 4> kPayloads = {"normal", "match", "wheel", "superwheel"};

}  // namespace

void BgWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    normalBg_ = root.FindChild("normalBg");
    matchBg_ = root.FindChild("matchBg");
    wheelBg_ = root.FindChild("wheelBg");
    superWheelBg_ = root.FindChild("superWheelBg");
    if (!normalBg_ || !matchBg_ || !wheelBg_ || !superWheelBg_) {
        engine::Log::Error("UI: " + root.Name() +
                           " lacks one of normalBg, matchBg, wheelBg, superWheelBg; check its template");
    }
}

// Both hooks build their callback here, so Remove names the same target and operation as Register
// did. The cast picks the payload overload of EnableBg.
funmsg BgWindow::Listener() {
    return funmsg::Bind<BgWindow>(
        this, static_cast<void (BgWindow::*)(const funmsg::Payload&)>(&BgWindow::EnableBg));
}

void BgWindow::RegisterWindowEvent() {
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_EnableBg, Listener());
}

void BgWindow::RemoveWindowEvent() {
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_EnableBg, Listener());
}

void BgWindow::EnableBg(const funmsg::Payload& data) {
    if (const auto* text = PayloadAs<std::string>(data)) {
        EnableBg(std::string_view(*text));
    } else {
        engine::Log::Warning("UI: Msg_EnableBg needs a text payload (normal, match, wheel or superwheel)");
    }
}

void BgWindow::EnableBg(std::string_view which) {
    const std::array<engine::GameObject*, 4> backgrounds = {normalBg_.Get(), matchBg_.Get(), wheelBg_.Get(),
                                                            superWheelBg_.Get()};
    // For "wheel" the match is at index 2, so wheelBg_ is switched on and the other three off. A
    // background that was not found is skipped, and the rest still switch.
    for (size_t shown = 0; shown < kPayloads.size(); ++shown) {
        if (which != kPayloads[shown]) continue;
        for (size_t i = 0; i < backgrounds.size(); ++i) {
            if (backgrounds[i]) backgrounds[i]->SetActive(i == shown);
        }
        return;
    }
}

}  // namespace game
