#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/replies/NetResponse.h"
#include "src/duel/result/FinalResReveal.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The end of every online, asymmetric-arena and hunting match (window FinalRes), opened over `Bg` once the
// scene has gone: who won (a draw counts as a win), the set scores or the two hunting scores, the box won,
// the stake changing hands (FinalResReveal), then "back" home or "again" into a new match, each after at
// most one post-match offer. The set-up (SetData, the arena's join count, Init) runs on the first frame of
// each instance, and every close destroys the window, so a result is never shown twice. Hunting results
// ("again" leads home to the arena list, not into a match of the last duel's arena) have no score rows, no
// rating prompt, lose gift or join count. The coin video is claimed by the reward cash offer alone, which
// shares its tags "pvpwin" and "pvplose": this window claims none, so one video earns one claim. Layout
// parts: the reveal's, plus "video" (button) with "video/videoTxt", "box" (button, image), "fullObj",
// "oppName", "oppHead" (image: the downloaded head when there is one), "pvpGO", "huntingGO",
// "huntingGO/huntingMyScore", "huntingGO/huntingAIScore", and the buttons "backButton", "againBtn",
// "pvpGO/shareBtn". Main thread only.
class FinalResWindow : public FadeInOutWindow {
public:
    static constexpr const char* kVideoPlacement = "Rewarded-01";
    static constexpr int kFullSlots = 4;  // boxes the home slots hold
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kWinAt = 0.3f;  // the entry's events, seconds after it began
    static constexpr float kBoxAt = 0.6f;
    static constexpr float kEntrySeconds = 1.0f;

    int videoCoin = 0;  // set by the opener
    bool isHunting = false;

    // Box pictures by quality: arena boxes from quality 1, asymmetric-arena boxes from quality 11.
    std::vector<std::string> boxes, openedBoxes, spritesAsy, openedBoxesAsy;

    FinalResWindow();
    void Awake() override;
    void Start() override;

    void OnClickBack();
    void OnClickAgain();
    void OnClickVideo();
    void OnClickBox();
    void OnClickShare();

    const FinalResReveal::Outcome& Result() const { return outcome_; }
    bool ShowedTips() const { return showedTips; }

protected:
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnResume() override;
    void OnBack() override;

private:
    void Listen(bool on) override;
    void SetData();
    void Init();
    void InitVideo();
    void InitBox();
    void InitScores();
    bool LuckyOfferApplies() const;
    void OpenLuckyOffer(const char* willGo);
    void OpenCoinOffer();
    void Leave(UIWindowName view);
    void OnGetVideoCode(const NetResponse& response);
    void OnEnableQuikOpen(const funmsg::Payload&);
    void OnHomeShowPage(const funmsg::Payload& data);
    void OnAdRewardClose(const funmsg::Payload&);
    void OnInterstitialClose(const funmsg::Payload&);
    void OnFirstArrive(const funmsg::Payload&);
    void OnAllArrive(const funmsg::Payload&);
    const char* AdChannel() const { return outcome_.isPlayerWin ? "video_win" : "video_lose"; }
    std::string BoxSprite(bool opened) const;

    FinalResReveal reveal_;
    FinalResReveal::Outcome outcome_;
    engine::Handle<engine::GameObject> video, fullObj, pvpGO, huntingGO;
    engine::Handle<engine::Text> videoTxt, oppName, huntingMyScore, huntingAIScore;
    engine::Handle<engine::Button> box;
    engine::Handle<engine::Image> oppHead;
    bool listening_ = false;
    bool showedTips = false;
    std::string willGoto;
    bool gotoShop = false;
    bool leaving_ = false;
};

}  // namespace game
