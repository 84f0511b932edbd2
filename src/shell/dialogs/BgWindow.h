#pragma once

#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/GatedWindow.h"

namespace game {

// The background behind the lobby windows (window Bg; the manager keeps it first under the UI root). Shows
// one of its four backgrounds on "Msg_EnableBg" with the payload "normal", "match", "wheel" or "superwheel"
// (exactly; any other text changes nothing). Template parts: "normalBg", "matchBg", "wheelBg",
// "superWheelBg".
class BgWindow : public GatedWindow {
public:
    void Awake() override;

    // The bus handler; the payload is the text as std::string or const char*.
    void EnableBg(const funmsg::Payload& data);
    void EnableBg(std::string_view which);

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;

private:
    funmsg Listener();

    engine::Handle<engine::GameObject> normalBg_;
    engine::Handle<engine::GameObject> matchBg_;
    engine::Handle<engine::GameObject> wheelBg_;
    engine::Handle<engine::GameObject> superWheelBg_;
};

}  // namespace game
