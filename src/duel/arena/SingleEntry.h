#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/EntryCondom.h"
#include "src/data/tables/EntryData.h"
#include "src/platform/ads/AdUnit.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// An arena or hunting entry cell of the mode chooser. Init fills it from its entry record (shared with the
// list it came from); a tap sends "Msg_ClickEntryCell" with the entry's id, and the video button starts the
// rewarded video of a free join, tagging it "video_arena" + id or "hunting_video_" + id. While any cell's
// video is pending (`clickedVideo`) no cell takes a tap. The face buttons set `showReward` for every cell and
// send "Msg_RewardStateChange"; each filled cell then cross-fades between its picture and its reward face
// (card counts, ladder line) and hands input to the face it turned to.
//
// A tap makes the cell and its video button non-interactive until the next Init; a tap without a record
// while logged out asks for a login. A video tap also sends its design event (arenas) and the ads report.
// Init writes the fee ("ENTRY FEE:" and the grouped fee), prize, translated name and card counts, and for a
// locked arena its translated unlock rule with the rule's arguments and the progress bar; arenas above 6
// stay hidden until new arenas are open. The video button (the free-join panel) follows the ads switch, the
// login, the lock, the arena's count and cool-down, and whether a video is ready; a cool-down counts down on
// its label each frame and a switched-off button polls for a video every 5 s. While logged in the reward
// face's ladder line shows the current ladder rule's card bonus. A language change writes the fee, name,
// ladder line and lock text again (the progress bar stays). A cell made while logged out draws its arena
// picture grey.
//
// Layout parts: "btnCell" (Button), "btnVideo" (Button), "btnWifi" (Button), "lockObj", "btnCell/feeTxt"
// (Text), "picture" and "reward" (each with a CanvasGroup; the reward face starts hidden); optional
// "picture/btnReward" and "reward/btnBack" (Buttons), "prizeTxt", "nameTxt", "reward/card0" to
// "reward/card3", "lockObj/lockText", "lockObj/proImg" (filled image), "lockObj/proImg/protext",
// "btnVideo/Label" (Text), "btnVideo/able" (shown while a video is ready), an Animator on "btnVideo",
// "picture/entryImg" (Image), "picture/sceneImg" (Image: arena 1's scene, in the player's scene style),
// "reward/ladder" (Text), "lockObj/lockImg" (Button: the lock's shake) and
// "lockObj/lockspine" (SkeletalAnimation2D with "lock1"). Layout field "hunting" (bool): a hunting cell. Main
// thread.
class SingleEntry : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kTurnSeconds = 0.4f;  // from a turn's start until its target face takes input
    static constexpr const char* kVideo = "Rewarded-01";
    static constexpr const char* kArenaVideoTag = "video_arena";
    static constexpr const char* kHuntingVideoTag = "hunting_video_";
    static constexpr int kFirstNewArena = 7;  // arenas from here on wait for GameData::isOpenNewArena
    static constexpr size_t kRewardLabels = 4;
    static constexpr float kVideoPollSeconds = 5;
    static constexpr const char* kVideoAnim = "SlotScale_anim";
    static constexpr const char* kLockAnim = "lock1";
    static constexpr const char* kUnlockSound = "lock_down";
    static constexpr const char* kLockSound = "lock_shock";
    // Settings key: the unlock animation of a duel arena has been reported once on this installation.
    static constexpr const char* kUnlockPlayedKey = "PlayLockSpineAni";
    static constexpr int kUnlockFunnelStep = 17;
    static constexpr const char* kTurnInvoke = "turnFaces";
    // Arena 1's scene picture in the old and the new scene style.
    static constexpr const char* kOldTex = "entry/scene1_old";
    static constexpr const char* kNewTex = "entry/scene1_new";

    // True while an entry cell's video button was tapped and its outcome is pending; blocks taps on every
    // cell. Back to false by the game reset.
    static inline bool& clickedVideo = AdUnit::videoPending;
    // The cells show their reward view instead of their picture.
    static bool showReward;

    bool hunting = false;

    void Init(std::shared_ptr<EntryData> entry);
    // Cell i shows record i of `list`; a list shorter than its cells hides the cells without a record
    // (logged for `who`) instead of reading past it.
    static void FillCells(const std::vector<engine::Handle<SingleEntry>>& cells, const EntryCondom& list,
                          const std::string& who);
    const std::shared_ptr<EntryData>& Data() const { return data_; }
    // The unlock of a newly opened arena: "lock1" plays on the lock, then the lock goes (a duel cell shows its
    // free-join panel). The first duel unlock on this installation reports its tutorial funnel step.
    void PlayLockSpineAni();
    void OnClickLockBtn();

    void OnClickCell();
    void OnClickVideo();
    // The Wi-Fi lobby for this arena: it becomes the duel's current arena, the Top bar closes.
    void OnClickWIFI();
    // Turn every filled cell to its reward face (logged in only) or back to its picture.
    void OnClickBtnReward();
    void OnClickBtnBack();

    // The free-join panel and its button for the current record, ads and login state.
    void InitVideo();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRewardStateChange(const funmsg::Payload&);
    void OnVideoStateChange(const funmsg::Payload&) { InitVideo(); }
    // The face `showReward` names takes input; the other hides.
    void EndTurn();
    // True while the arena's cool-down switches the video button off (arena 1 has none).
    bool CoolingDown() const;
    void SetVideoLabel(const std::string& text);
    void SetVideoTerm(const std::string& term);
    void WriteTexts();
    void ShowScene();
    // The texts that follow the language: fee, name, ladder line and a locked arena's rule.
    void WriteTranslatedTexts();
    void EndUnlock();
    void OnLocalized();
    // Shows the ladder line when a ladder rule is set; `hideWithoutRule` also hides it otherwise.
    void RefreshLadder(bool hideWithoutRule);
    void Disarm();

    std::shared_ptr<EntryData> data_;
    float counter_ = 0;  // seconds toward the next video poll
    float timeCD_ = 0;   // seconds toward the next cool-down tick of a duel arena
    engine::Handle<engine::GameObject> lockObj_;
    engine::Handle<engine::GameObject> btnVideo_;
    engine::Handle<engine::Text> feeTxt_, prizeTxt_, nameTxt_, lockText_, proText_, ladderBuff_;
    engine::Handle<engine::SkeletalAnimation2D> lockSpine_;
    int languageListener_ = 0;
    std::array<engine::Handle<engine::Text>, kRewardLabels> rewardTxt_;
    engine::Handle<engine::Image> proImg_, sceneImg_;
    engine::Handle<engine::CanvasGroup> picture_;
    engine::Handle<engine::CanvasGroup> reward_;
    engine::TweenHandle pictureFade_;
    engine::TweenHandle rewardFade_;
};

}  // namespace game
