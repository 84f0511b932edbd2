#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/tables/Category.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class UIPageView;

// One equipment category as a page of a tab panel's paged list: icon, translated name, quality frame, the
// lock while not owned, the equipped badge, the upgrade hint and the new label. Selecting the cell's page
// erases its new-item mark. The cell grows towards the middle of its view every frame it is active (a
// hidden list's cells get no frames, so they cost nothing).
//
// The selection message carries only a page index, so a cell acts on it only while its own view is the one
// announcing it: a cell with the same index in another list keeps its mark and its label.
//
// Layout parts: "img", "bgImg", "lockObj", "itemName", "equiped", "newLabel", "upable"; a Button on the
// cell's own object. Its parent is the page view's content, under the viewport, under the UIPageView.
// Main thread.
class EquipShopItemCell : public engine::Component {
public:
    static constexpr int kViewLevelsUp = 3;  // cell, content, viewport, page view

    std::string greenSprite, blueSprite, yellowSprite, redSprite;  // frames by quality
    float midScale = 0.8f;
    float normalScale = 0.65f;

    // Set by the tab panel before Refresh.
    Category ItemData;
    int Index = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Refresh();
    void Init();
    void OnClickSelf();

    int CurIndex() const { return curIndex; }
    bool Inited() const { return inited; }

private:
    void Display();
    void ShowOwnedMarks();  // the upgrade hint and the new label of an owned category
    void ShowEquipped();
    void OnEquipChange(const funmsg::Payload&);
    void OnEquipSwitch(const funmsg::Payload& data);
    void OnUpgradeEquip(const funmsg::Payload& data);
    UIPageView* PageView() const;

    engine::Handle<engine::Image> img;
    engine::Handle<engine::Image> bgImg;
    engine::Handle<engine::GameObject> lockObj;
    engine::Handle<engine::Text> itemName;
    engine::Handle<engine::GameObject> equiped;
    engine::Handle<engine::GameObject> newLabel;
    engine::Handle<engine::GameObject> upable;
    engine::Handle<engine::RectTransform> myTrans;
    engine::Handle<engine::RectTransform> myParent;
    int curIndex = -1;
    bool inited = false;
    bool started_ = false;
    float myPos = 0;
    float halfW = 0;
    int languageListener_ = 0;
};

}  // namespace game
