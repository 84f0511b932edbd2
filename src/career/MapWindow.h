#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"
#include "src/shell/windows/HomePageEnum.h"

namespace game {

struct NetResponse;
struct OpenBoxReward;
class SingleLevel;

// The career map (window Map): the 240 level cells in a scrolling list, the star bar with its star boxes,
// and the video unlock of the level after the newest. The list is built once per window instance over
// several frames (one cell in the first, eight in each later one) and redrawn in one frame when the window
// is shown again; logged in, it waits for the server's level progress. The scroll position is remembered
// across showings in `verPos`; `GotoLevel` (set after a won level left by Next, cleared by the level
// information window) opens that level's information as soon as the map builds.
//
// Layout parts: "scroll" (a ScrollRect) whose content is "scroll/viewport/root" (the cells' parent);
// "starBar" with "progressBar" (a filled Image), "starNum", and "box1".."box3" (Buttons), each with "img"
// and "num"; "btnBack". Layout fields: "sps" and "spsOpen" (closed and opened box pictures by quality 1-4).
// The cell template is the resource "prefab/ui/map/LevelCell". Main thread only.
class MapWindow : public FadeInOutWindow {
public:
    static constexpr int MaxLevel = 240;
    static constexpr float kRetrySeconds = 1;
    static constexpr float kVideoCheckSeconds = 5;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kEnterSeconds = 0.6f;
    static constexpr float kExitSeconds = 0.3f;
    static constexpr float kNewestBelowTop = 100;  // canvas units from the view's top edge
    static constexpr const char* kCellTemplate = "prefab/ui/map/LevelCell";

    static int GotoLevel;
    static float verPos;  // vertical normalized scroll position; below -900: none remembered

    std::array<std::string, 4> sps;
    std::array<std::string, 4> spsOpen;

    std::array<int, 3> boxLevel{};  // star-box ids shown in the three places
    int getBoxIndex = 0;
    int newestLevel = 1;
    bool createComplete = false;
    bool justVideo = false;
    bool gotoShop = false;
    float counter = 0;

    MapWindow() : FadeInOutWindow(kEnterSeconds, kExitSeconds) {}

    void Awake() override;
    void Update() override;

    const std::vector<engine::Handle<SingleLevel>>& Levels() const { return levels; }
    void OnClickBox(int place);  // 0..2
    void OnClickBack();
    void OnClickRetry();

protected:
    void RegisterWindowEvent() override;
    void OnEnter() override;
    void OnDidEnter() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void Listen(bool on) override;
    void OnShowShop(const funmsg::Payload& data);
    void OnGetLevelInfo(const funmsg::Payload& data);
    void OnGetStarInfo(const funmsg::Payload& data);
    void OnVideoOver(const funmsg::Payload& data);
    void OnUploadComplete(const funmsg::Payload& data);
    void OnGetStarReward(const NetResponse& data);

    void StartBuild();
    engine::Routine CreateLevels();
    bool MakeCell(int index);
    void Redraw(int level);
    void GenerateNewPos();
    void InitStarProgress();
    void RequestStarReward();
    void GrantStarReward(const OpenBoxReward& reward);
    void LeaveFor(HomePageEnum page);

    struct StarBox {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Image> image;
        engine::Handle<engine::Text> num;
        engine::Handle<engine::RectTransform> rect;
    };

    engine::Handle<engine::RectTransform> root;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::Text> starNum;
    engine::Handle<engine::Image> progressBar;
    std::array<StarBox, 3> boxes_;
    std::vector<engine::Handle<SingleLevel>> levels;
    engine::TweenHandle fill_;
    bool building_ = false;
    bool redrawAfterBuild_ = false;  // a level answer came during the build
    bool listening_ = false;
};

}  // namespace game
