#pragma once

#include "engine/core/Object.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace game {

// The partner channel's gift-code entry (window CDKey): the typed key goes to the native layer, whose answer
// ("Msg_CDKeyResult", a text) is shown under the field while the window is up. Layout parts under "Bg":
// "keyField" (input field, its child "text" shows it), "result" (text), "btnUse", "btnClose". Main thread.
class CDKeyWindow : public BaseWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kMaxKeyLength = 64;

    void Awake() override;

    void OnClickUse();
    void OnClickClose();
    void OnCDKeyResult(const funmsg::Payload& data);

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnBack() override;

private:
    void Listen(bool on);

    engine::Handle<engine::InputField> keyField;
    engine::Handle<engine::Text> result;
};

}  // namespace game
