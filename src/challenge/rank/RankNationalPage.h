#pragma once

#include <array>
#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/RankData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class RankLastWeekPage;
class RankWeekPage;

// The national (`rankType` 0) or global (1) tab of the rankings panel: this week's list, last week's, a rule
// view with the seven reward amounts. Each showing uses the cached ranking while it is younger than 30 s, else
// asks the sync service again; only the answer of its own type is taken, and only while the page is shown.
// Template parts: "canvas" is the page's own CanvasGroup; "waiting", "rankPage" (RankWeekPage), "lastPage"
// (RankLastWeekPage), "rulePage" with "reward1" .. "reward7" (texts) and a button "btnBack"; the panel's
// countdown line "resetTimeObj" sits above it. Main thread.
class RankNationalPage : public engine::Component {
public:
    static constexpr float kFreshSeconds = 30;

    int rankType = 0;  // set on the page asset

    // The last-week or the rule view goes back to this week: true; otherwise false.
    bool OnBack();
    void RequestRank();
    void ShowCurWeek();
    void ShowLastWeek();
    void ShowRulePage();
    bool ShowingLastWeek() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen(bool on);
    void Showing();
    void OnNationalComplete(const funmsg::Payload& payload);
    void OnGlobalComplete(const funmsg::Payload& payload);
    void OnAnswer(const funmsg::Payload& payload);
    void ShowCached();
    const std::optional<RankData>& Cached() const;
    float Stamp() const;
    void SetInput(bool on);

    engine::Handle<engine::CanvasGroup> canvas;
    std::array<engine::Handle<engine::Text>, RankData::kRewardCount> rewards;
    engine::Handle<engine::GameObject> waiting;
    engine::Handle<RankWeekPage> rankPage;
    engine::Handle<RankLastWeekPage> lastPage;
    engine::Handle<engine::GameObject> rulePage;
    engine::Handle<engine::GameObject> resetTimeObj;
    std::optional<RankData> rankData;
    bool started = false;
    bool live = false;  // shown since its last showing; answers count only then
    bool isDetroy = false;
};

}  // namespace game
