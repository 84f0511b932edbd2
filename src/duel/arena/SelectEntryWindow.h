#pragma once

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/cache/EntryCondom.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/GatedWindow.h"

namespace game {

class EntryView;

// The arena selection window: the duel arenas of `entryData` (set before it enters) in a carousel. Its
// entry slides the back button in from kBackOffset to the right and fades the window in, then fills the
// carousel. A tapped arena becomes the duel's current arena; with the fee in hand the matchmaking window
// opens for a paid duel and further taps wait for a resume; without it the coin prompt opens. Back (button,
// or the back key while it takes input) leads to the home screen's Match tab. RequestEntryInfo downloads
// the list again behind the busy overlay: a failed download is resent kResends times, then offers "Retry"
// and "Cancel" (back), or without a network asks for a login. Layout parts: "BtnBack" (Button), "view"
// (EntryView). Main thread.
class SelectEntryWindow : public GatedWindow {
public:
    static constexpr float kBackOffset = 400;
    static constexpr float kBackDelay = 0.2f;
    static constexpr float kBackSlideSeconds = 0.3f;
    static constexpr float kFadeDelay = 0.04f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr int kResends = 2;

    std::optional<EntryCondom> entryData;
    int tryTime = 0;

    void Awake() override;

    void RequestEntryInfo();
    void OnClickBack();
    void OnClickEntryCell(const funmsg::Payload& data);
    bool Entering() const { return enter; }
    EntryView* View() const { return view.Get(); }

protected:
    void Listen(bool on) override;
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnResume() override;
    engine::Routine ExitAnimatoion() override;
    void OnBack() override;

private:
    void SendEntryInfo();
    void OnEntryInfo(const NetResponse& response);
    engine::RectTransform* Back() const;

    engine::Handle<EntryView> view;
    engine::Handle<engine::GameObject> BtnBack;
    bool enter = false;
};

}  // namespace game
