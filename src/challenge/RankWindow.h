#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}

namespace game {

// The rankings page on the home screen's Rank tab (a component of the page object). So far its tabs: the
// national, global and ladder tab, shown and selected by the two ranking locks, which the background data
// service rewrites from every ranking reply (they outlive the page; open until a reply says otherwise).
// Layout parts: a ToggleGroup on the page, "nationalToggle", "globalToggle", "rankToggle". Main thread.
class RankWindow : public engine::Component {
public:
    static bool isNationalLock;
    static bool isGlobleLock;

    // The tabs are recomputed on the next frame after the page's first frame.
    void Init();
    // True when the page used the back key itself; the home screen then stays on the Rank tab.
    bool OnBack();

    void Awake() override;
    // A waiting lucky-box offer comes up over the page each time it is shown.
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void RefreshTabs();

    engine::Handle<engine::Toggle> nationalToggle;
    engine::Handle<engine::Toggle> globalToggle;
    engine::Handle<engine::Toggle> rankToggle;
    bool inited = false;
    bool needRefresh = false;
};

}  // namespace game
