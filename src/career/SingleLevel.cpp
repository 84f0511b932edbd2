/*
 * Draws one map cell from the level progress and reacts to taps on it. Awake binds the parts, and
 * Level must be set before Init, which picks one of three looks: locked, newest or played. A tap
 * checks the unlock state again, but for a locked level it relies on the video badge as last
 * drawn, so what the player sees decides whether a video starts.
 */
#include "src/career/SingleLevel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/career/LevelInfoWindow.h"
#include "src/career/SingleGame.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

// A missing part is logged and returned as null, so the lookup of the remaining parts goes on.
engine::GameObject* Child(engine::GameObject& root, const char* path) {
    engine::GameObject* found = root.FindChild(path);
    if (!found) engine::Log::Error(std::string("SingleLevel: the cell template has no \"") + path + "\"");
    return found;
}

}  // namespace

void SingleLevel::Awake() {
    engine::GameObject& root = *GetGameObject();
    levelTxt = TemplatePart<engine::Text>(root, "levelTxt");
    current = Child(root, "current");
    locked = Child(root, "locked");
    videoLocked = Child(root, "videoLocked");
    star1 = Child(root, "star1");
    star2 = Child(root, "star2");
    star3 = Child(root, "star3");
    self = root.GetComponent<engine::Image>();
    lockImg = TemplatePart<engine::Image>(root, "locked");
    videoImg = TemplatePart<engine::Image>(root, "videoLocked");
    if (engine::Button* button = root.GetComponent<engine::Button>()) {
        // The listener holds a handle, so a click arriving after the cell is gone is dropped.
        button->OnClick().AddListener([handle = engine::Handle<SingleLevel>(this)] {
            if (handle) handle.Get()->OnClickSelf();
        });
    } else {
        engine::Log::Error("SingleLevel: the cell template has no Button");
    }
}

void SingleLevel::ShowStars(int count) {
    // Stars fill from the left: 2 shows star1 and star2. A count outside 1 to 3 shows none.
    SetShown(star1, count >= 1 && count <= 3);
    SetShown(star2, count >= 2 && count <= 3);
    SetShown(star3, count == 3);
}

void SingleLevel::Init() {
    if (engine::Text* text = levelTxt.Get()) text->SetText(std::to_string(Level));
    // Level 10 takes the picture and level 11 does not; with no sprite named, the template's own
    // pictures stay.
    if (Level % 5 == 0 && !special.empty()) {
        for (const auto* image : {&self, &lockImg, &videoImg})
            if (engine::Image* i = image->Get()) i->SetSprite(special);
    }
    const GameData& data = GameData::GetInstance();
    if (!data.IsLevelUnlock(Level)) {
        // Exactly one of the two badges is shown; map_ad can turn the video badge off even when a
        // video is ready.
        const bool video = CanUnlockByVideo() && UserData::GetInstance().map_ad;
        SetShown(videoLocked, video);
        SetShown(locked, !video);
        SetShown(current, false);
        ShowStars(0);
        if (video) HttpNetWork::GetInstance()->SendAdsUpload("VideoButtonShow", kVideoTag);
        return;
    }
    SetShown(locked, false);
    SetShown(videoLocked, false);
    // The newest level has the marker and no stars. MaxLevel is excepted: no level follows it, so
    // it shows its stars like a played one.
    const bool newest = Level == GameData::GetNewstLevel() && Level != MaxLevel;
    SetShown(current, newest);
    const LevelData* record = newest ? nullptr : data.GetLevelData(Level);
    ShowStars(record ? record->Star : 0);
}

// Draws the badges without consulting the unlock state or map_ad, and reports no button showing.
void SingleLevel::InitVideo() {
    const bool video = CanUnlockByVideo();
    SetShown(videoLocked, video);
    SetShown(locked, !video);
    SetShown(current, false);
    ShowStars(0);
}

bool SingleLevel::CanUnlockByVideo() const {
    // With level 7 as the newest, only level 8 can be unlocked by video.
    return HttpNetWork::isLogin && Level == GameData::GetNewstLevel() + 1 &&
           SDKManager::IsRewardADAvailable(SingleGame::kRewardedPlacement);
}

bool SingleLevel::VideoShown() const {
    const engine::GameObject* badge = videoLocked.Get();
    return badge && badge->ActiveSelf();
}

void SingleLevel::OnClickSelf() {
    if (GameData::GetInstance().IsLevelUnlock(Level)) {
        LevelInfoWindow::ShowLevel(Level);
        return;
    }
    // A tap on a plain lock does nothing.
    if (!VideoShown()) return;
    Statistics::GA_DesignEvent(kVideoTag);
    // Set before the video starts, so the code handling its end can tell which button asked for
    // it.
    SDKManager::videoPos = kVideoPos;
    SDKManager::ShowRewardVideo(SingleGame::kRewardedPlacement);
    HttpNetWork::GetInstance()->SendAdsUpload("VideoButtonClick", kVideoTag);
}

}  // namespace game
