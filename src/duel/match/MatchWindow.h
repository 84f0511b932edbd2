#pragma once

#include <memory>
#include <string>

#include "src/data/replies/NetResponse.h"
#include "src/duel/match/MatchSearchWindow.h"

namespace game {

// The matchmaking window (window Match), opened after the home screen and its top bar have closed. The
// opener sets, in the set-up callback, `FreeMatch` (true: a rewarded video paid the join, no fee is taken)
// and `isHuntingModel`. It searches for 3 s (the cancel button and the back key lead back to the home
// screen's Match tab), then asks the server for the opponent (a free hunting join fetches a code first),
// shows him with his head picture, takes the fee of a paid join, rolls both stakes (the same fee each) into
// the pot and, 3.5 s after that animation began, switches to the duel or hunting scene behind the loading
// screen. The rest of the flow, its dialogs and its layout parts are MatchSearchWindow's. Main thread.
class MatchWindow : public MatchSearchWindow {
public:
    static constexpr float kSoundSeconds = 2.5f;  // from the match-over animation to the sound's end
    static constexpr float kSwitchAfterSound = 1;
    static constexpr int kFreeHuntingCooldown = 60;

    bool FreeMatch = false;
    bool isHuntingModel = false;

    std::string freeSp = "common/video";  // the free entry, paid for by a video

    MatchWindow() : MatchSearchWindow({kSoundSeconds, kSwitchAfterSound, true}) {}

    void OnClickClose() { CancelSearch(); }

protected:
    void OnEnter() override;

    int Fee() const override;
    int OppStake() const override { return Fee(); }
    const std::string& SelfSprite() const override { return FreeMatch ? freeSp : coinSp; }
    void StartSearch() override;
    void SendMatch() override;
    bool TakeReply(const NetResponse& response) override;
    const OppInfoData* Opponent() const override;
    std::shared_ptr<const std::string>& OpponentPicture() override;
    bool Paid() const override { return !FreeMatch; }
    const char* SceneName() const override;
    void ReturnTo(UIManager& ui) override;

private:
    void RequestCode();
    void OnGetCode(const NetResponse& response);
    bool TakeHuntingReply(const NetResponse& response);
};

}  // namespace game
