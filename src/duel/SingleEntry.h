#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/duel/arena/EntryData.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// An arena or hunting entry cell of the mode chooser. Init fills it from its entry record (shared with the
// list it came from); a tap sends "Msg_ClickEntryCell" with the entry's id, and the video button starts the
// rewarded video of a free join, tagging it "video_arena" + id or "hunting_video_" + id. While any cell's
// video is pending (`clickedVideo`) no cell takes a tap. On "Msg_RewardStateChange" a filled cell cross-fades
// between its picture and its reward view as `showReward` says.
//
// A tap makes the cell and its video button non-interactive until the next Init; a tap without a record
// while logged out asks for a login. A video tap also sends its design event (arenas) and the ads report.
// Init writes the fee ("ENTRY FEE:" and the grouped fee), prize, translated name and card counts, and for a
// locked arena its translated unlock rule with the rule's arguments and the progress bar; arenas above 6
// stay hidden until new arenas are open. The video button (the free-join panel) follows the ads switch, the
// login, the lock, the arena's count and cool-down, and whether a video is ready; a cool-down counts down on
// its label each frame and a switched-off button polls for a video every 5 s.
//
// Layout parts: "btnCell" (Button), "btnVideo" (Button), "btnWifi" (Button), "lockObj", "btnCell/feeTxt" (Text), "picture" and
// "reward" (each with a CanvasGroup); optional "prizeTxt", "nameTxt", "reward/card0" to "reward/card3",
// "lockObj/lockText", "lockObj/proImg" (filled image), "lockObj/proImg/protext", "btnVideo/Label" (Text),
// "btnVideo/able" (shown while a video is ready) and an Animator on "btnVideo". Layout field "hunting"
// (bool): a hunting cell. Main thread.
class SingleEntry : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kVideo = "Rewarded-01";
    static constexpr const char* kArenaVideoTag = "video_arena";
    static constexpr const char* kHuntingVideoTag = "hunting_video_";
    static constexpr int kFirstNewArena = 7;  // arenas from here on wait for GameData::isOpenNewArena
    static constexpr size_t kRewardLabels = 4;
    static constexpr float kVideoPollSeconds = 5;
    static constexpr const char* kVideoAnim = "SlotScale_anim";

    // True while an entry cell's video button was tapped and its outcome is pending; blocks taps on every
    // cell. Back to false by the game reset.
    static bool clickedVideo;
    // The cells show their reward view instead of their picture.
    static bool showReward;

    bool hunting = false;

    void Init(std::shared_ptr<EntryData> entry);
    const std::shared_ptr<EntryData>& Data() const { return data_; }
    // The unlock of a newly opened arena: the lock goes.
    void PlayLockSpineAni();

    void OnClickCell();
    void OnClickVideo();
    // The Wi-Fi lobby for this arena: it becomes the duel's current arena, the Top bar closes.
    void OnClickWIFI();

    // The free-join panel and its button for the current record, ads and login state.
    void InitVideo();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRewardStateChange(const funmsg::Payload&);
    void OnVideoStateChange(const funmsg::Payload&) { InitVideo(); }
    // True while the arena's cool-down switches the video button off (arena 1 has none).
    bool CoolingDown() const;
    void SetVideoLabel(const std::string& text);
    void WriteTexts();
    void Disarm();

    std::shared_ptr<EntryData> data_;
    float counter_ = 0;  // seconds toward the next video poll
    float timeCD_ = 0;   // seconds toward the next cool-down tick of a duel arena
    engine::Handle<engine::GameObject> lockObj_;
    engine::Handle<engine::GameObject> btnVideo_;
    engine::Handle<engine::Text> feeTxt_, prizeTxt_, nameTxt_, lockText_, proText_;
    std::array<engine::Handle<engine::Text>, kRewardLabels> rewardTxt_;
    engine::Handle<engine::Image> proImg_;
    engine::Handle<engine::CanvasGroup> picture_;
    engine::Handle<engine::CanvasGroup> reward_;
    engine::TweenHandle pictureFade_;
    engine::TweenHandle rewardFade_;
};

}  // namespace game
