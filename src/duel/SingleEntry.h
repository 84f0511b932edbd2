#pragma once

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
class Text;
}  // namespace engine

namespace game {

// An arena or hunting entry cell of the mode chooser. Init fills it from its entry record (shared with the
// list it came from); a tap sends "Msg_ClickEntryCell" with the entry's id, and the video button starts the
// rewarded video of a free join, tagging it "video_arena" + id or "hunting_video_" + id. While any cell's
// video is pending (`clickedVideo`) no cell takes a tap. On "Msg_RewardStateChange" a filled cell cross-fades
// between its picture and its reward view as `showReward` says.
//
// Layout parts: "btnCell" (Button), "btnVideo" (Button), "lockObj", "btnCell/feeTxt" (Text), "picture" and
// "reward" (each with a CanvasGroup). Layout field "hunting" (bool): a hunting cell. Main thread.
class SingleEntry : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kVideo = "Rewarded-01";
    static constexpr const char* kArenaVideoTag = "video_arena";
    static constexpr const char* kHuntingVideoTag = "hunting_video_";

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

    void Awake() override;
    void OnDestroy() override;

private:
    void OnRewardStateChange(const funmsg::Payload&);

    std::shared_ptr<EntryData> data_;
    engine::Handle<engine::GameObject> lockObj_;
    engine::Handle<engine::GameObject> btnVideo_;
    engine::Handle<engine::Text> feeTxt_;
    engine::Handle<engine::CanvasGroup> picture_;
    engine::Handle<engine::CanvasGroup> reward_;
    engine::TweenHandle pictureFade_;
    engine::TweenHandle rewardFade_;
};

}  // namespace game
