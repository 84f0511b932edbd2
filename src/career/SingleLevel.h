#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// One level cell of the career map: its number, the marker of the newest level, the lock or video-unlock
// badge and the stars earned. Every fifth level takes the `special` picture (a layout field) on the cell and
// both badges. A tap opens the level's information, or the unlocking video from the video badge. Layout
// parts: an Image and a Button on the cell, "levelTxt", "current", "locked", "videoLocked", "star1".."star3".
// Main thread only.
class SingleLevel : public engine::Component {
public:
    static constexpr int MaxLevel = 240;
    static constexpr const char* kVideoTag = "single_video";
    static constexpr const char* kVideoPos = "unlockLevel";

    int Level = 0;
    std::string special;  // sprite name

    void Awake() override;

    // Draws the cell from the level progress.
    void Init();
    // Draws a locked cell: the video badge when a video may unlock it now, else the lock.
    void InitVideo();
    void OnClickSelf();

    bool VideoShown() const;

private:
    // The video badge is on offer: logged in, the level after the newest and a video ready.
    bool CanUnlockByVideo() const;
    void ShowStars(int count);

    engine::Handle<engine::Text> levelTxt;
    engine::Handle<engine::GameObject> current;
    engine::Handle<engine::GameObject> locked;
    engine::Handle<engine::GameObject> videoLocked;
    engine::Handle<engine::GameObject> star1;
    engine::Handle<engine::GameObject> star2;
    engine::Handle<engine::GameObject> star3;
    engine::Handle<engine::Image> self;
    engine::Handle<engine::Image> lockImg;
    engine::Handle<engine::Image> videoImg;
};

}  // namespace game
