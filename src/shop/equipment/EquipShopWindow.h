#pragma once

#include <array>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/records/DotRecord.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// The Equip page of the home screen (a component of its "EquipPage" object, shown and hidden with the tab):
// the bow, arrow and sight tabs with their panels and new-item dots, the all/owned filter read by the panels,
// the owned count of the visible kind and the preview camera that draws the panels' item display into
// `renderTex`.
//
// Once per load: the title's re-translation and the "Msg_UpdateEquipDot" listener (Awake, removed at
// destruction); the dots, the bow tab and the camera's target (first frame). On every showing: the daily
// lucky-box offer opens when one waits and the player is logged in. Main thread.
//
// Layout parts: "bowPanel", "arrowPanel", "sightPanel"; "tabs" (a ToggleGroup) with "bowToggle",
// "arrowToggle", "sightToggle", each with "on", "off", "dot" and "graphic" (the tab art whose edges give way
// to the selected tab); "ownToggle" with "Label"; "ownNum"; "myEquipTxt"; "equipCamera" (a Camera).
class EquipShopWindow : public engine::Component {
public:
    static constexpr float kCameraDelaySeconds = 0.01f;
    static constexpr float kTabGiveWay = 239;  // what an unselected tab's art yields towards the selected one
    static constexpr engine::Vector2 kDotOn{-26, -31};
    static constexpr engine::Vector2 kDotOff{-31, -55.5f};

    std::string renderTex;  // the preview target's name, created on the first frame with this size
    int renderTexWidth = 512;
    int renderTexHeight = 512;

    // Read by the tab panels: true while they show owned items only.
    bool OwnedOn = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Owned count over the fixed total for the visible kind: arrows, else bows, else sights.
    void FreshOwnNum();
    void UpdateEquipDot(const funmsg::Payload& data);
    void OnBowChange(bool b);
    void OnArrowChange(bool b);
    void OnSightChange(bool b);
    void OnValueChange(bool b);
    void OnLocalized();

    // "5/32": owned categories of the kind over its fixed total, not the category table's size.
    static std::string OwnedText(EquipKind kind);

private:
    struct Tab {
        engine::Handle<engine::GameObject> panel;
        engine::Handle<engine::Toggle> toggle;
        engine::Handle<engine::GameObject> on;
        engine::Handle<engine::GameObject> off;
        engine::Handle<engine::RectTransform> dot;
        engine::Handle<engine::RectTransform> graphic;
    };

    void ChangeTab(EquipKind kind, bool b);
    void LayTabGraphics(EquipKind selected);
    Tab& TabOf(EquipKind kind) { return tabs_[static_cast<size_t>(kind)]; }

    std::array<Tab, 3> tabs_;  // by EquipKind
    engine::Handle<engine::Toggle> ownToggle;
    engine::Handle<engine::Text> ownTxt;
    engine::Handle<engine::Text> ownNum;
    engine::Handle<engine::Text> myEquipTxt;
    engine::Handle<engine::Camera> equipCamera;
    int languageListener_ = 0;
    bool listening_ = false;
};

}  // namespace game
