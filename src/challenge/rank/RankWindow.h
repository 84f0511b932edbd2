#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/cache/RankData.h"

namespace game {

class RankNationalPage;
class RankPage;

// The rankings page on the home screen's Rank tab (a component of the page object): the national, global and
// ladder tab with one page each, the countdown to the end of the ranking week (rewritten once a second of
// unscaled time), the new-ranking dots, and the two ranking locks, which the background data service
// rewrites from every ranking reply (they outlive the page; open until a reply says otherwise). Selecting the
// national or the global tab, or leaving it, clears its dot for good.
// Layout parts: a ToggleGroup on the page; "nationalToggle", "globalToggle", "rankToggle", each with its
// captions "onTxt" and "offTxt" (the national tab's AudioSource plays for both ranking tabs, the ladder
// tab's for itself); "nationalToggle/dot" and "globalToggle/dot" each with a text "num"; "resetTimeObj"
// with the text "resetTime"; "bgGO", "imageGO"; "rankGO" (the list area) holding "nationalPanel" and
// "globalPanel" (RankNationalPage) and "rankPanel" (RankPage). Main thread.
class RankWindow : public engine::Component {
public:
    static inline bool& isNationalLock = RankLocks::national;
    static inline bool& isGlobleLock = RankLocks::global;

    static constexpr float kRefreshSeconds = 1;  // `limite`
    static constexpr float kHiddenTabsLift = 0.5f;
    static constexpr float kHiddenTabsTop = -737;
    static constexpr float kTabsTop = -818;
    static constexpr const char* kResetTerm = "Reset after:";
    static constexpr const char* kResetFormat = " {0:D0}d {1:D0}h {2:D0}m";

    // The tabs are recomputed on the next frame after the page's first frame.
    void Init();
    // True when the page used the back key itself; the home screen then stays on the Rank tab.
    bool OnBack();

    void OnNationalToggleChange(bool b);
    void OnGlobalToggleChange(bool b);
    void OnRankToggleChange(bool b);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    struct Tab {
        engine::Handle<engine::Toggle> toggle;
        engine::Handle<engine::GameObject> onTxt;
        engine::Handle<engine::GameObject> offTxt;
        engine::Handle<engine::GameObject> page;
    };
    void BindTab(Tab& tab, const char* toggle, const char* page);
    void ChangeTab(Tab& tab, bool b, const Tab& sound);
    void RefreshTabs();
    void RefreshDots();
    void ClearDot(bool national);
    void WriteResetTime();
    void MoveLayout(bool tabsHidden);
    static bool PageShown(const Tab& tab);

    Tab national_;
    Tab global_;
    Tab rank_;
    engine::Handle<RankNationalPage> nationalPanel;
    engine::Handle<RankNationalPage> globalPanel;
    engine::Handle<RankPage> rankPanel;
    engine::Handle<engine::Text> resetTime;
    engine::Handle<engine::GameObject> resetTimeObj;
    engine::Handle<engine::GameObject> bgGO;
    engine::Handle<engine::GameObject> imageGO;
    engine::Handle<engine::RectTransform> rankGO;
    engine::Handle<engine::GameObject> nationalDot;
    engine::Handle<engine::GameObject> globalDot;
    float count = 0;
    engine::Vector3 OldPosBg;
    engine::Vector3 OldPosImg;
    bool inited = false;
    bool needRefresh = false;
};

}  // namespace game
