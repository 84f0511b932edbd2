#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/rewards/boxes/OpenBoxReward.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/DialogLook.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The box opening (window OpenBox): reveals a granted reward one entry at a time, coins, then cash, then each
// card, a tap on "Bg/btnNext" showing the next; a tap after the last closes it. The opener sets `rewardData`
// and `box` (box level 3 to 6 for the pictures; 12 for a push-notification gift, whose closing sends
// "Msg_ReturnGiftWindowClose") in the show callback; both hold for that showing only. Layout parts: "Bg",
// "Bg/boxImg", "Bg/itemImg", "Bg/itemCount", "Bg/btnNext". Main thread only.
class OpenBoxWindow : public BaseWindow {
public:
    static constexpr int kReturnGiftBox = 12;

    OpenBoxReward rewardData;
    int box = 3;

    OpenBoxWindow();
    void Awake() override;

    void OnClickNext();
    // The entries still to reveal after the one shown.
    size_t Remaining() const { return entries_.size() - shown_; }

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    struct Entry {
        std::string sprite;
        int count = 0;
    };
    void ShowEntry(size_t index);

    DialogLook look_;
    engine::Handle<engine::Image> boxImg_;
    engine::Handle<engine::Image> itemImg_;
    engine::Handle<engine::Text> itemCount_;
    std::vector<Entry> entries_;
    size_t shown_ = 0;  // entries revealed so far
};

}  // namespace game
