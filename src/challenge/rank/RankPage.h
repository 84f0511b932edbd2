#pragma once

#include <optional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/RankLevelData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class RankLevelPage;

// The ladder tab of the rankings panel: the badge of the list's level, the card bonus of every level, this
// week's group (RankLevelPage), a rule view, and a locked notice while the ladder is locked. Each showing uses
// the cached list while it is younger than 30 s, else asks the sync service again ("Msg_RequestRankInfo",
// answered by "Msg_RequestRankInfoComplete"); an answer is taken only while the page is shown. Without the
// rankings on the home screen the ranking-week countdown comes from a national request at every showing.
// Template parts: "canvas" is the page's own CanvasGroup; "iconObj" with "rankLevelIcon" (image) and
// "rankLevelName" (text), "buffs/buff0" .. "buffs/buff6", "waiting", "rankPage" (a RankLevelPage),
// "rulePage" with a button "btnBack", "lockObj"; the panel's countdown line "resetTimeObj" sits above it.
// Main thread.
class RankPage : public engine::Component {
public:
    static constexpr float kFreshSeconds = 30;
    static constexpr size_t kBuffs = 7;

    // The rule view goes back to the list: true; otherwise false.
    bool OnBack();
    void ShowCurWeek();
    void ShowRulePage();
    // Each only while logged in.
    void RequestRank();
    void RequestRankTime();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Listen(bool on);
    void Showing();
    void OnRankInfoComplete(const funmsg::Payload& payload);
    void TakeCached();
    void Fill();
    void ShowLocked();
    void AllowInput();

    engine::Handle<engine::CanvasGroup> canvas;
    engine::Handle<engine::Image> rankLevelIcon;
    engine::Handle<engine::Text> rankLevelName;
    std::vector<engine::Handle<engine::Text>> buffs;
    engine::Handle<engine::GameObject> waiting;
    engine::Handle<RankLevelPage> rankPage;
    engine::Handle<engine::GameObject> rulePage;
    engine::Handle<engine::GameObject> iconObj;
    engine::Handle<engine::GameObject> lockObj;
    engine::Handle<engine::GameObject> resetTimeObj;
    std::optional<RankLevelData> rankData;
    bool started = false;
    bool isDetroy = false;
};

}  // namespace game
