/*
 * Runs one equipment tab, with the differences between bows, arrows and sights held in a constant
 * EquipTab each. Init gathers the categories, builds or repoints the cells of the full and owned
 * lists, and shows the selected one; page changes, upgrades and equipping all lead back to
 * CurrentChangeInit, which redraws everything from cateData. The building_ flag mutes page reports
 * while cells are added, and inited separates the first pass from later refreshes. The full list
 * is filled over several frames, and the preview camera belongs to the parent page, so only a
 * visible tab moves it on a change of selection.
 */
#include "src/shop/equipment/EquipShopPanel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetBaseData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/equipment/ArrowAround.h"
#include "src/shop/equipment/EquipShopItemCell.h"
#include "src/shop/equipment/EquipShopWindow.h"
#include "src/shop/equipment/EquipShow.h"
#include "src/shop/equipment/PreviewModel.h"
#include "src/shop/equipment/TipsEquipDscWindow.h"
#include "src/shop/equipment/UpgradeEquipWindow.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

namespace {


template <class Row>
std::optional<EquipPanelLevel> Level(const Row* row, std::array<double, 3> values, bool showDis = false) {
    // No row gives an empty result, which callers treat as level 0 with zero attributes. The
    // template lets the three level tables share this, as long as their rows have id and
    // exp_to_next.
    if (!row) return std::nullopt;
    return EquipPanelLevel{row->id, row->exp_to_next, values, showDis};
}

std::string Translate(const std::string& term) { return engine::LocalizationTable::Instance().Translate(term); }

// Given to the login dialogs as their button action.
void ReLogin() { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReLogin); }

// 0 when the category is missing from the list.
int PositionOf(const std::vector<Category>& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Category& c) { return c.id == id; });
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

}  // namespace

// The values are matched to EquipTab's members by position, so a member added or moved there must
// be changed in all three tabs alike. The first two are the inclusive range of category ids: 0 to
// 199 here, 201 to 299 for arrows and 301 to 399 for sights, so ids 200 and 300 fall in no tab.
const EquipTab EquipShopBowPanel::kTab{
    0,
    199,
    [] { return UserData::GetInstance().GetEquipBow(); },
    [](int id) { UserData::GetInstance().EquipBow(id); },
    [](int cate) {
        const BowLevel* r = GameData::GetInstance().GetBowLevel(cate);
        // The row is tested here as well as in Level, because the array is built from its fields
        // before Level is entered.
        return Level(r, r ? std::array<double, 3>{r->pull_speed_show, r->atk_add_show, r->range_show}
                          : std::array<double, 3>{});
    },
    {"{0:F1}", "{0:F1}%", "{0:F1}m"},
    {&ProjectConst::MaxPullSpeed, &ProjectConst::MaxBowAtkAddNum, &ProjectConst::MaxBowRange},
    {"bow_pull_speed_desc", "bow_add_atk_desc", "bow_range_desc"},
    "prefab/bow/gong_",
    {0, 0, 82},
    std::nullopt,
    true,
    true,
    {{{false, false, true}, {0, 0, 220}, 2},
     {{false, true, false}, {0, 90, 0}, 5},
     {{false, true, false}, {0, -40, 0}, 7},
     {{true, true, true}, {0, 10, 80}, 2}},
    0,
    {0, 10, -50},
    UIWindowName::UpgradeBow,
    MessageDefine::Msg_UpgradeBow,
    false,
    true,
    ProjectConst::LegendBow,
    ProjectConst::EpicBow,
    999,
    1999,
    "rare_bow",
    "Legendary_bow_999",
    "Epic_bow_1999"};

// The three values, formats, maxima and description terms must keep the same order, since the
// panel pairs them by index: defence, attack, speed. This tab's viewer mode is 1, so the viewer is
// handed the model itself and not the root.
const EquipTab EquipShopArrowPanel::kTab{
    201,
    299,
    [] { return UserData::GetInstance().GetEquipArrow(); },
    [](int id) { UserData::GetInstance().EquipArrow(id); },
    [](int cate) {
        const ArrowLevel* r = GameData::GetInstance().GetArrowLevel(cate);
        return Level(r, r ? std::array<double, 3>{r->defend_show, r->atk_show, r->speed_show}
                          : std::array<double, 3>{});
    },
    {"{0:F1}", "{0:F1}", "{0:F1}"},
    {&ProjectConst::MaxDefend, &ProjectConst::MaxArrowAtk, &ProjectConst::MaxArrowSpeed},
    {"arrow_defend_show_desc", "arrow_atk_show_desc", "arrow_speed_show_desc"},
    "prefab/arrow/arrow_",
    {40, 50, -185},
    engine::Vector3{55, -89, -74},
    false,
    false,
    {{{false, false, true}, {0, 0, 92}, 2},
     {{true, true, true}, {28, 52, 92}, 5},
     {{true, true, true}, {-28, -28, 92}, 7},
     {{true, true, true}, {0, 10, 0}, 2}},
    1,
    {0, 10, -50},
    UIWindowName::UpgradeArrow,
    MessageDefine::Msg_UpgradeArrow,
    true,
    false,
    ProjectConst::LegendArrow,
    ProjectConst::EpicArrow,
    499,
    999,
    "rare_arrow",
    "Legendary_arrow_499",
    "Epic_arrow_999"};

// The third attribute has a null format, which makes the panel show a have or not-have word in
// place of a number. Its null maximum is never read, because that row is handled before the maxima
// are used. The empty camera loop keeps the camera at rest.
const EquipTab EquipShopSightPanel::kTab{
    301,
    399,
    [] { return UserData::GetInstance().GetEquipSight(); },
    [](int id) { UserData::GetInstance().EquipSight(id); },
    [](int cate) {
        // The third value is a filler 0; what the row really shows travels in the flag passed
        // beside the array.
        const SightLevel* r = GameData::GetInstance().GetSightLevel(cate);
        return Level(r, r ? std::array<double, 3>{r->aim_speed_show, r->zoom_show, 0} : std::array<double, 3>{},
                     r && r->realShowDis);
    },
    {"{0:F1}", "{0:F1}", nullptr},
    {&ProjectConst::MaxAimSpeed, &ProjectConst::MaxZoom, nullptr},
    {"sight_aim_speed_desc", "sight_aim_zoom_desc", "sight_aim_showDis_desc"},
    "prefab/miaozhun/maozhun_",
    {0, 0, -185},
    engine::Vector3{-90, 0, 0},
    true,
    false,
    {},
    2,
    EquipShopPanel::camPos,
    UIWindowName::UpgradeSight,
    MessageDefine::Msg_UpgradeSight,
    false,
    true,
    ProjectConst::LegendSight,
    ProjectConst::EpicSight,
    499,
    999,
    "rare_sight",
    "Legendary_sight_499",
    "Epic_sight_999"};

// Finds the parts by their path in the layout, hooks up the buttons and lists, and joins the bus.
// Nothing is drawn here: the first Init comes later, from Update.
void EquipShopPanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    allPageview = TemplatePartHandle<UIPageView>(root, "allPageview");
    ownedPageview = TemplatePartHandle<UIPageView>(root, "ownedPageview");
    itemName = TemplatePartHandle<engine::Text>(root, "itemName");
    unlockPanel = TemplateChildHandle(root, "unlockPanel");
    lockPanel = TemplateChildHandle(root, "lockPanel");
    level = TemplatePartHandle<engine::Text>(root, "unlockPanel/level");
    progress = TemplatePartHandle<engine::Text>(root, "unlockPanel/progress");
    progressBar = TemplatePartHandle<engine::Image>(root, "unlockPanel/progressBar");
    btnUse = TemplateChildHandle(root, "unlockPanel/btnUse");
    BtnBuy1 = TemplateChildHandle(root, "unlockPanel/BtnBuy1");
    TxtPrice1 = TemplatePartHandle<engine::Text>(root, "unlockPanel/BtnBuy1/TxtPrice1");
    cashObj1 = TemplateChildHandle(root, "unlockPanel/BtnBuy1/cashObj1");
    upgradeArrow = TemplateChildHandle(root, "unlockPanel/upgradeArrow");
    upgradeLight = TemplateChildHandle(root, "unlockPanel/upgradeLight");
    upgradeBtn = TemplateChildHandle(root, "unlockPanel/upgradeBtn");
    BtnGet = TemplateChildHandle(root, "lockPanel/BtnGet");
    BtnBuy = TemplateChildHandle(root, "lockPanel/BtnBuy");
    TxtPrice = TemplatePartHandle<engine::Text>(root, "lockPanel/BtnBuy/TxtPrice");
    cashObj = TemplateChildHandle(root, "lockPanel/BtnBuy/cashObj");
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Layout names count from 1 while rows_ counts from 0, so row 0 holds progressBar1, Num1
        // and desc1. The button passes the layout number, and OnClickDescBtn turns it back into a
        // row.
        const std::string n = std::to_string(i + 1);
        rows_[i].bar = TemplatePartHandle<engine::Image>(root, "attrs/progressBar" + n);
        rows_[i].num = TemplatePartHandle<engine::Text>(root, "attrs/Num" + n);
        rows_[i].anchor = TemplateChildHandle(root, "attrs/desc" + n);
        BindPartButton(root, "attrs/desc" + n, [this, i] { OnClickDescBtn(static_cast<int>(i) + 1); });
    }
    if (engine::GameObject* r = TemplateChild(root, "equipRoot"))
        equipRoot = engine::Handle<engine::Transform>(&r->GetTransform());
    equipShow = TemplatePartHandle<EquipShow>(root, "equipShow");
    // The camera and the window holding the owned switch sit on the parent page, so they are
    // shared by the panels under it. Without a parent both stay empty and the code that uses them
    // skips or takes its default.
    if (engine::GameObject* page = root.Parent()) {
        cam = TemplatePartHandle<engine::Camera>(*page, "equipCamera");
        pWindow = engine::Handle<EquipShopWindow>(page->GetComponent<EquipShopWindow>());
    }
    BindPartButton(root, "unlockPanel/btnUse", [this] { OnClickUse(); });
    BindPartButton(root, "unlockPanel/upgradeBtn", [this] { OnClickUpgrade(); });
    BindPartButton(root, "lockPanel/BtnGet", [this] { OnClickGet(); });
    // The locked and the unlocked part each have their own buy button, and both start the same
    // purchase.
    BindPartButton(root, "lockPanel/BtnBuy", [this] { OnClickBuy(); });
    BindPartButton(root, "unlockPanel/BtnBuy1", [this] { OnClickBuy(); });
    SetUpStoreSale();
    BindPartButton(root, "equipBtn", [this] { OnClickEquip(); });
    if (UIPageView* view = allPageview.Get())
        view->OnCurrentChange().AddListener([this](int index) { OnCurrentChangeAll(index); });
    if (UIPageView* view = ownedPageview.Get())
        view->OnCurrentChange().AddListener([this](int index) { OnCurrentChangeOwned(index); });

    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    // The upgrade message comes from the tab's constants, so an upgraded bow redraws the bow panel
    // and not the other two.
    bus.Register(tab_.upgradeMessage, funmsg::Bind(this, &EquipShopPanel::OnUpgrade));
    bus.Register(MessageDefine::Msg_EquipOwnStateChange, funmsg::Bind(this, &EquipShopPanel::OnEquipOwnStateChange));
    bus.Register(MessageDefine::Msg_TouchEquipShowTips, funmsg::Bind(this, &EquipShopPanel::OnTouchEquipShowTips));
    bus.Register(MessageDefine::Msg_CloseEquipShowTips, funmsg::Bind(this, &EquipShopPanel::OnCloseEquipShowTips));
    languageListener_ = engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { OnLocalized(); });
    // Kept ready translated because the third row may be rewritten every frame; OnLocalized renews
    // them.
    haveText = Translate("have");
    notHaveText = Translate("not_have");
}

void EquipShopPanel::Start() {
    if (GameUtil::GetDeviceDpi() >= kTallScreen) {
        const engine::Vector3 scale{kTallViewScale, kTallViewScale, kTallViewScale};
        for (UIPageView* view : {allPageview.Get(), ownedPageview.Get()})
            if (view) view->GetTransform().SetLocalScale(scale);
    }
    // Puts the first Init off to the following frame: a Start in frame 100 lets Update run it from
    // frame 101.
    initFrame_ = engine::Time::FrameCount() + 1;
}

void EquipShopPanel::OnEnable() {
    // Before the first Init there are no lists to refresh. Afterwards each return to the tab takes
    // in what was unlocked or equipped elsewhere.
    if (inited) Init();
}

void EquipShopPanel::OnDisable() {
    // Stops this tab's camera run and puts the camera back at its rest position, so that the loop
    // does not go on moving the shared camera while the tab is hidden.
    if (!tab_.cameraLoop.empty()) StopCameraLoop(camPos);
}

void EquipShopPanel::OnDestroy() {
    // The loop's steps write to the camera through a plain pointer, so the sequence is ended along
    // with the panel.
    camSeq.Kill();
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Remove(tab_.upgradeMessage, funmsg::Bind(this, &EquipShopPanel::OnUpgrade));
    bus.Remove(MessageDefine::Msg_EquipOwnStateChange, funmsg::Bind(this, &EquipShopPanel::OnEquipOwnStateChange));
    bus.Remove(MessageDefine::Msg_TouchEquipShowTips, funmsg::Bind(this, &EquipShopPanel::OnTouchEquipShowTips));
    bus.Remove(MessageDefine::Msg_CloseEquipShowTips, funmsg::Bind(this, &EquipShopPanel::OnCloseEquipShowTips));
    if (languageListener_ != 0)
        engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    languageListener_ = 0;
}

void EquipShopPanel::Update() {
    if (!inited) {
        if (engine::Time::FrameCount() >= initFrame_) Init();  // Update runs only once started
    } else if (!AllCellsBuilt()) {
        // The rest of the full list is added a few cells per frame, which spreads the cost of a
        // long list instead of paying it all when the tab opens.
        BuildAllCells(kCellsPerFrame);
    }
    // Tabs that turn the root do it here; in the others each model carries its own spinner. A
    // finger on the viewer stops the turning through isTouch.
    if (tab_.turnsRoot && !isTouch)
        if (engine::Transform* root = equipRoot.Get()) root->Rotate({0, 1, 0}, kRootDegreesPerFrame);
    // Only a tab whose third attribute is a word needs this.
    if (inited && !tab_.formats[2]) ShowNum3();
}

void EquipShopPanel::ShowNum3() { SetPartText(rows_[2].num, isShowDis ? haveText : notHaveText); }

// The order matters: cells are made from the lists DealDatas fills, and the jump inside
// CreateCells may set cateData before the panel is drawn from it. inited is set last because
// DealDatas picks the equipped category only while it is still false.
void EquipShopPanel::Init() {
    DealDatas();
    CreateCells();
    CurrentChangeInit();
    inited = true;
    isTouch = false;
}

void EquipShopPanel::DealDatas() {
    const GameData& data = GameData::GetInstance();
    // The full list is gathered once, as its categories do not depend on what the player owns.
    if (allDatas.empty())
        for (const auto& [id, category] : data.ItemData)
            if (id >= tab_.firstId && id <= tab_.lastId) allDatas.push_back(category);
    // Ownership can change between calls, so this list is rebuilt each time, in the order of the
    // full list.
    ownDatas.clear();
    for (const Category& category : allDatas)
        if (data.IsEquipUnlock(category.id)) ownDatas.push_back(category);
    // Later calls leave cateData alone, so a refresh does not throw away the player's selection.
    if (!inited) {
        auto it = data.ItemData.find(tab_.equipped());
        if (it != data.ItemData.end()) cateData = it->second;
    }
}

void EquipShopPanel::PointCell(EquipShopItemCell& cell, const Category& data, int index) {
    // Only sets the data. A new cell draws itself in its Start, but one already on screen needs
    // Refresh afterwards.
    cell.ItemData = data;
    cell.Index = index;
}

EquipShopItemCell* EquipShopPanel::MakeCell(UIPageView& view) {
    engine::RectTransform* content = view.root();
    engine::GameObject* object =
        ResourcesManager::InstantiateSync(cellTemplate, content ? content->GetGameObject() : nullptr, "EquipShopPanel");
    EquipShopItemCell* cell = object ? object->GetComponent<EquipShopItemCell>() : nullptr;
    // A template without the cell component is of no use here; the object made from it is
    // destroyed so that no blank page stays in the list.
    if (!cell) {
        if (object) engine::Destroy(object);
        engine::Log::Error("EquipShopPanel: the cell template \"" + cellTemplate + "\" has no EquipShopItemCell");
        return nullptr;
    }
    return cell;
}

void EquipShopPanel::CreateCells() {
    // A view reports its page as each new page is added; those reports are not the player's choice.
    building_ = true;
    if (allCells.empty()) {
        // Jumping to the equipped item needs the pages before it.
        const size_t equipped = static_cast<size_t>(PositionOf(allDatas, tab_.equipped()));
        // An equipped item at index 7 asks for at least 9 cells, 0 to 8: itself, those before it
        // and the next neighbour. BuildAllCells stops earlier if the list ends.
        BuildAllCells(std::max(kCellsPerFrame, equipped + 2));
    } else {
        for (size_t i = 0; i < allCells.size() && i < allDatas.size(); ++i) {
            if (EquipShopItemCell* cell = allCells[i].Get()) {
                PointCell(*cell, allDatas[i], static_cast<int>(i));
                cell->Refresh();
            }
        }
    }
    if (UIPageView* view = ownedPageview.Get()) {
        for (size_t i = 0; i < ownDatas.size(); ++i) {
            // Existing cells are reused by position and redrawn only where the category differs.
            // When owned ids 1 and 4 become 1, 3 and 4, the first cell is kept, the second turns
            // from 4 to 3, and a new cell is added for 4.
            if (i < ownCells.size()) {
                EquipShopItemCell* cell = ownCells[i].Get();
                if (cell && cell->ItemData.id != ownDatas[i].id) {
                    PointCell(*cell, ownDatas[i], static_cast<int>(i));
                    cell->Refresh();
                }
                continue;
            }
            EquipShopItemCell* cell = MakeCell(*view);
            if (!cell) break;
            PointCell(*cell, ownDatas[i], static_cast<int>(i));
            ownCells.emplace_back(cell);
            view->AddPage(engine::RectTransform::Of(cell->GetGameObject()));
        }
    }
    const bool owned = OwnedOn();
    // Exactly one of the two lists is active, chosen by the window's switch.
    if (UIPageView* view = ownedPageview.Get()) view->GetGameObject()->SetActive(owned);
    if (UIPageView* view = allPageview.Get()) view->GetGameObject()->SetActive(!owned);
    // Lowered before the jump, so that a page report caused by the jump is no longer ignored.
    building_ = false;
    if (firstIn) JumpToEquiped();
}

// Adds up to count cells after those already there. A cell's place in allCells is also its place
// in allDatas, which is why a failure ends the batch and does not skip an entry.
void EquipShopPanel::BuildAllCells(size_t count) {
    UIPageView* view = allPageview.Get();
    if (!view) return;
    // CreateCells calls this with the flag already up and Update with it down, so the earlier
    // value is put back and not simply cleared.
    const bool outer = building_;
    building_ = true;
    for (size_t made = 0; made < count && allCells.size() < allDatas.size(); ++made) {
        EquipShopItemCell* cell = MakeCell(*view);
        if (!cell) {
            cellsFailed_ = true;
            break;
        }
        const size_t i = allCells.size();
        PointCell(*cell, allDatas[i], static_cast<int>(i));
        allCells.emplace_back(cell);
        view->AddPage(engine::RectTransform::Of(cell->GetGameObject()));
    }
    building_ = outer;
}

void EquipShopPanel::JumpToEquiped() {
    const int id = tab_.equipped();
    auto it = GameData::GetInstance().ItemData.find(id);
    // The selection is set directly, so it is right even if neither list reports a page change.
    if (it != GameData::GetInstance().ItemData.end()) cateData = it->second;
    firstIn = false;
    // The two lists hold different categories, so the same item usually has a different index in
    // each. An item that is missing from a list sends it to page 0.
    if (UIPageView* view = allPageview.Get()) view->SetCurrentPage(PositionOf(allDatas, id));
    if (UIPageView* view = ownedPageview.Get()) view->SetCurrentPage(PositionOf(ownDatas, id));
}

void EquipShopPanel::OnCurrentChangeAll(int index) {
    // Only the list on show may change the selection; the hidden one is moved by JumpToEquiped
    // too, and its index refers to the other list. The range test guards the access below.
    if (building_ || OwnedOn() || index < 0 || index >= static_cast<int>(allDatas.size())) return;
    cateData = allDatas[static_cast<size_t>(index)];
    CurrentChangeInit();
}

void EquipShopPanel::OnCurrentChangeOwned(int index) {
    if (building_ || !OwnedOn() || index < 0 || index >= static_cast<int>(ownDatas.size())) return;
    cateData = ownDatas[static_cast<size_t>(index)];
    CurrentChangeInit();
}

// Switches between all and owned items. The old list is hidden first, both jump to the equipped
// item while neither is shown, and then the new one appears, so a selection made in the old list
// is given up.
void EquipShopPanel::OnEquipOwnStateChange(const funmsg::Payload&) {
    const bool owned = OwnedOn();
    UIPageView* leaving = owned ? allPageview.Get() : ownedPageview.Get();
    UIPageView* coming = owned ? ownedPageview.Get() : allPageview.Get();
    if (leaving) leaving->GetGameObject()->SetActive(false);
    JumpToEquiped();
    if (coming) coming->GetGameObject()->SetActive(true);
    CurrentChangeInit();
}

int EquipShopPanel::LevelNumber() const {
    const std::optional<EquipPanelLevel> row = tab_.level(cateData.id);
    if (!row) return 0;
    const std::string text = std::to_string(row->id);
    // The level is the part of the row id after its first three digits: 10112 gives 12, and 1015
    // gives 5. An id of three digits or fewer has no such part and gives 0.
    return text.size() > 3 ? std::atoi(text.c_str() + 3) : 0;
}

// The single place that draws the selected category: camera, name, buttons, level, attributes and
// model. It reads everything anew from cateData and the tables, so callers only need to set
// cateData first.
void EquipShopPanel::CurrentChangeInit() {
    // The camera is shared by the tabs, so a hidden panel that gets a message must not move it.
    if (Visible()) {
        if (tab_.cameraLoop.empty()) {
            StopCameraLoop(camPos);
        } else {
            StartCameraLoop();
        }
    }
    const std::optional<EquipPanelLevel> row = tab_.level(cateData.id);
    const bool owned = GameData::GetInstance().IsEquipUnlock(cateData.id);
    SetPartText(itemName, Translate(cateData.name));
    SetShown(unlockPanel, owned);
    SetShown(lockPanel, !owned);
    ShowButtons(owned);
    if (owned) {
        const int n = LevelNumber();
        SetPartText(level, std::to_string(n));
        auto own = GameData::GetInstance().OwnItemDic.find(cateData.id);
        // An unlocked category without an entry in the owned table counts as 0 exp.
        const int e = own == GameData::GetInstance().OwnItemDic.end() ? 0 : own->second.exp;
        const int next = row ? row->exp_to_next : 0;
        // 30 exp of 40 fills the bar to 0.75. A next value of 0, which also stands for a missing
        // row, gives a full bar and avoids dividing by zero.
        float fill = next > 0 ? static_cast<float>(e) / static_cast<float>(next) : 1.0f;
        if (n < cateData.max_level) {
            SetPartText(progress, std::to_string(e) + "/" + std::to_string(next));
        } else {
            SetPartText(progress, Translate("MAX"));
            // At the top level the bar is full whatever exp is left over, and the numbers give way
            // to the word.
            fill = 1;
        }
        if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(fill);
        // The arrow, the light and the button appear together, below the top level and with enough
        // exp: at 30 of 40 they are hidden, at 40 of 40 they show.
        const bool cue = n < cateData.max_level && e >= next;
        for (const auto* part : {&upgradeArrow, &upgradeLight, &upgradeBtn}) SetShown(*part, cue);
    }
    if (!row) engine::Log::Warning("EquipShopPanel: no level row for category " + std::to_string(cateData.id));
    // Without a row the attributes are still drawn, as zeros, so the previous category's values do
    // not stay on screen.
    ShowAttributes(row ? &*row : nullptr);
    ShowModel();
}

// Sorts categories into three groups: Epic and above carry a store price, Rare shows the cash
// sign, and the rest cannot be bought here. A locked item offers either the way to get it or the
// purchase; an owned one offers its use button until it is equipped.
void EquipShopPanel::ShowButtons(bool owned) {
    // A quality above Legend is treated as Legend.
    const int quality = std::min(static_cast<int>(cateData.quality), static_cast<int>(EquipQuality::Legend));
    const bool store = quality >= static_cast<int>(EquipQuality::Epic);
    const bool rare = quality == static_cast<int>(EquipQuality::Rare);
    std::string price;
    // Quality 4 takes the epic product's price and the other store quality the legendary one's.
    // For the rest the price stays empty.
    if (store) price = GameData::GetInstance().GetItemPriceLocal(quality == 4 ? tab_.epicProduct : tab_.legendaryProduct);
    if (!owned) {
        SetShown(BtnGet, !store && !rare);
        SetShown(BtnBuy, store || rare);
        SetShown(cashObj, rare);
        if (engine::Text* text = TxtPrice.Get()) text->GetGameObject()->SetActive(store);
        SetPartText(TxtPrice, price);
        return;
    }
    const bool equipped = Equipped(cateData.id);
    SetShown(btnUse, !equipped);
    // Buying again is offered only for the equipped item, where the use button is hidden, so the
    // two never show together.
    SetShown(BtnBuy1, equipped && (store || rare));
    SetShown(cashObj1, rare);
    if (engine::Text* text = TxtPrice1.Get()) text->GetGameObject()->SetActive(store);
    SetPartText(TxtPrice1, price);
}

void EquipShopPanel::ShowAttributes(const EquipPanelLevel* row) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        AttributeRow& r = rows_[i];
        // Ends a fill still running from the previous selection; otherwise two tweens would write
        // to the same bar.
        r.fill.Kill();
        engine::Image* bar = r.bar.Get();
        // A null format marks the word row: its bar is simply full or empty, and going on here
        // keeps its null maximum from being read below.
        if (!tab_.formats[i]) {
            isShowDis = row && row->realShowDis;
            ShowNum3();
            if (bar) bar->SetFillAmount(isShowDis ? 1.0f : 0.0f);
            continue;
        }
        const double value = row ? row->values[i] : 0;
        SetPartText(r.num,
                    engine::NumberFormat::Format(tab_.formats[i], value, ProjectConst::GetCurrentCulture()));
        if (!bar) continue;
        // Every redraw starts the bar at zero and lets it grow, also when the same item is shown
        // again.
        bar->SetFillAmount(0);
        // The tab keeps the addresses of the maxima, not copies, so a limit changed after start-up
        // is picked up here.
        const float maximum = *tab_.maxima[i];
        // A value of 45 against a maximum of 60 fills 0.75; a maximum of 0 leaves the bar empty
        // and avoids the division.
        const float target = maximum > 0 ? static_cast<float>(value) / maximum : 0;
        r.fill = engine::Tweens::To<float>(
                     *bar, [bar] { return bar->FillAmount(); }, [bar](const float& v) { bar->SetFillAmount(v); },
                     target, kBarSeconds)
                     .SetEase(engine::Ease::Linear);
    }
}

void EquipShopPanel::ShowModel() {
    auto kept = objs.find(cateData.id);
    // Models stay loaded once shown and are only switched off, so going back to an item needs no
    // new load. If the selected one has no entry yet, all are hidden until it arrives.
    for (auto& [id, model] : objs)
        if (engine::GameObject* m = model.Get()) m->SetActive(kept != objs.end() && id == cateData.id);
    // An entry whose model has been destroyed does not count as kept; it is loaded again and its
    // handle replaced.
    if (kept != objs.end() && kept->second.Get()) {
        // Each selection starts facing the same way, however far the root had turned.
        if (engine::Transform* root = equipRoot.Get()) root->SetLocalRotation(engine::Quaternion::identity());
        return;
    }
    const int id = cateData.id;
    ResourcesManager::LoadSync(tab_.modelPrefix + std::to_string(id), [this, id](const std::shared_ptr<engine::Asset>& a) {
        // The load's answer is used only if its category is still selected, since OnEquipLoaded
        // files the model under the current cateData.id.
        if (id == cateData.id) OnEquipLoaded(std::dynamic_pointer_cast<engine::Template>(a));
    });
}

void EquipShopPanel::OnEquipLoaded(const std::shared_ptr<engine::Template>& templ) {
    engine::Transform* root = equipRoot.Get();
    if (!templ || !root) {
        engine::Log::Warning(std::string("EquipShopPanel: no preview model ") + tab_.modelPrefix + std::to_string(cateData.id));
        return;
    }
    engine::GameObject* model = templ->Instantiate(root->GetGameObject());
    engine::Transform& t = model->GetTransform();
    // Position, scale and rotation come before the framing step, which therefore works on the
    // model as placed.
    t.SetLocalPosition(tab_.modelPosition);
    t.SetLocalScale({kModelScale, kModelScale, kModelScale});
    if (tab_.modelRotation) t.SetLocalEulerAngles(*tab_.modelRotation);
    if (tab_.framesModel) FramePreviewModel(*model, kPreviewModelMinSize);
    // When the root turns, a spinner would add a second rotation, so only the other tabs get one.
    // A template that already has one keeps it.
    if (!tab_.turnsRoot && !model->GetComponent<ArrowAround>()) model->AddComponent<ArrowAround>();
    model->SetActive(true);
    objs[cateData.id] = engine::Handle<engine::GameObject>(model);
    root->SetLocalRotation(engine::Quaternion::identity());
}

engine::GameObject* EquipShopPanel::Model(int cateId) const {
    auto it = objs.find(cateId);
    // Gives null both when the model was never loaded and when it has since been destroyed.
    return it == objs.end() ? nullptr : it->second.Get();
}

void EquipShopPanel::StartCameraLoop() {
    // Ends a running loop and returns the camera to rest, so each run begins from the same point
    // and two loops never compete.
    StopCameraLoop(camPos);
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    engine::Transform* t = &camera->GetTransform();
    engine::SequenceHandle seq = engine::Tweens::Sequence();
    for (const CameraStep& step : tab_.cameraLoop) {
        // The setter writes only the axes flagged in the step and leaves the others as they are:
        // the bow's first step moves z to 220, and the zeros given for x and y have no effect. The
        // step is captured by value, so the setter does not depend on the loop variable.
        engine::TweenHandle move = engine::Tweens::To<engine::Vector3>(
            [t] { return t->LocalPosition(); },
            [t, step](const engine::Vector3& v) {
                engine::Vector3 p = t->LocalPosition();
                if (step.axes[0]) p.x = v.x;
                if (step.axes[1]) p.y = v.y;
                if (step.axes[2]) p.z = v.z;
                t->SetLocalPosition(p);
            },
            step.to, step.seconds);
        seq.Append(move.SetEase(engine::Ease::Linear));
    }
    // The pause closes each round: the bow's steps take 2 + 5 + 7 + 2 = 16 seconds, so its round
    // lasts 19.5, and the arrow's durations are the same.
    seq.AppendInterval(3.5f);
    seq.SetLoops(-1, engine::LoopType::Restart);
    seq.SetTarget(camera);
    camSeq = seq;
}

// Also serves to place the camera when no loop is running; tabs without a loop use it for that
// alone.
void EquipShopPanel::StopCameraLoop(engine::Vector3 rest) {
    camSeq.Kill();
    camSeq = {};
    if (engine::Camera* camera = cam.Get()) camera->GetTransform().SetLocalPosition(rest);
}

void EquipShopPanel::ShowBusy(bool on) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (on) {
        ui->Show(UIWindowName::Waiting, false);
    } else {
        ui->Close(UIWindowName::Waiting, false);
    }
}

bool EquipShopPanel::Visible() const { return GetGameObject()->ActiveInHierarchy(); }

bool EquipShopPanel::OwnedOn() const {
    const EquipShopWindow* host = pWindow.Get();
    // Without a window the full list is used.
    return host && host->OwnedOn;
}

void EquipShopPanel::OnClickEquip() {
    EquipShow* viewer = equipShow.Get();
    if (!viewer) return;
    viewer->GetGameObject()->SetActive(true);
    engine::GameObject* model = Model(cateData.id);
    // Mode 0 turns the root that holds the models; the other modes turn the model itself, which is
    // null if it has not loaded.
    engine::Transform* target = tab_.viewerMode == 0 ? equipRoot.Get() : model ? &model->GetTransform() : nullptr;
    viewer->SetEquip(target, tab_.viewerMode);
    // For a tab with a loop the camera is placed only while the loop runs, so a second press with
    // the viewer already open leaves the camera where it is.
    if (tab_.cameraLoop.empty() || camSeq.IsActive()) StopCameraLoop(tab_.viewerCamera);
}

void EquipShopPanel::OnTouchEquipShowTips(const funmsg::Payload& data) {
    const bool* touch = PayloadAs<bool>(data);
    if (!touch) return;
    // Here the touch only sets the flag that Update reads, so it is taken even while the panel is
    // hidden; the spinner of the other tabs is paused on the visible panel alone.
    if (tab_.turnsRoot) {
        isTouch = *touch;
        return;
    }
    if (!Visible()) return;
    if (engine::GameObject* model = Model(cateData.id))
        if (auto* spinner = model->GetComponent<ArrowAround>()) spinner->SetState(*touch);
}

// Undoes what the viewer changed: turning resumes, and the camera goes back to its loop or its
// rest position. The flag is cleared before the visibility test, so a hidden panel does not stay
// frozen.
void EquipShopPanel::OnCloseEquipShowTips(const funmsg::Payload&) {
    if (tab_.turnsRoot) isTouch = false;
    if (!Visible()) return;
    if (tab_.cameraLoop.empty()) {
        StopCameraLoop(camPos);
    } else {
        StartCameraLoop();
    }
    if (tab_.turnsRoot) return;
    if (engine::GameObject* model = Model(cateData.id))
        if (auto* spinner = model->GetComponent<ArrowAround>()) spinner->SetState(false);
}

void EquipShopPanel::OnClickDescBtn(int num) {
    // Buttons 1 and 2 map to rows 0 and 1, and any other number to row 2, so the index stays
    // within the three rows.
    const size_t row = num == 1 ? 0 : num == 2 ? 1 : 2;
    engine::GameObject* tip = ResourcesManager::InstantiateSync(TipsEquipDscWindow::kResource, nullptr, "EquipShopPanel");
    auto* window = tip ? tip->GetComponent<TipsEquipDscWindow>() : nullptr;
    if (!window) return;
    const engine::GameObject* anchor = rows_[row].anchor.Get();
    // Without an anchor the tip is placed at the origin.
    window->Init(Translate(tab_.descTerms[row]), anchor ? anchor->GetTransform().Position() : engine::Vector3{});
}

void EquipShopPanel::OnClickGet() {
    // Set before the message, so the wanted page is known by the time the shop reacts.
    CoinShopWindow::gotoPage = ShopPageEnum::Box;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
}

void EquipShopPanel::OnClickUpgrade() {
    if (!HttpNetWork::isLogin) {
        Tips::DoubleWritten("Please login first!", "Login", "Cancel", ReLogin, nullptr);
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Copied, so the window gets the category selected at the tap even if the selection changes
    // before it opens.
    const Category cate = cateData;
    ui->Show(tab_.upgradeWindow, false, [cate](BaseWindow* window) {
        if (auto* upgrade = dynamic_cast<UpgradeEquipWindow*>(window)) upgrade->cateData = cate;
    });
}

void EquipShopPanel::OnUpgrade(const funmsg::Payload&) { CurrentChangeInit(); }

void EquipShopPanel::OnClickUse() {
    // Shown here and not in SendEquip, because silent resends go through SendEquip while the
    // waiting window is already up.
    ShowBusy(true);
    SendEquip();
}

void EquipShopPanel::SendEquip() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->ChangeEquip(cateData.id, NetCallback::Bind(this, &EquipShopPanel::OnEquipChange));
}

void EquipShopPanel::OnEquipChange(const NetResponse& response) {
    if (!response.IsError) {
        tryTime = 0;
        ShowBusy(false);
        const std::optional<NetBaseData> reply = NetBaseData::Parse(response.Data);
        if (reply && reply->code == "200") {
            // The player's data changes only after the server has agreed; Init then redraws the
            // cells and buttons from it.
            tab_.equip(cateData.id);
            Init();
        } else if (tab_.translateRefusalContinue) {
            Tips::Single(response.Error, "Continue", nullptr);
        } else {
            Tips::SingleWritten(response.Error, "Continue", nullptr);
        }
        return;
    }
    if (HttpNetWork::isConnect) {
        // Each silent resend returns with the waiting window still up; only when they are used up
        // does the player see a choice.
        if (tryTime < kSilentResends) {
            ++tryTime;
            SendEquip();
            return;
        }
        // Reset so that a retry chosen in the dialog has its full number of silent resends again.
        tryTime = 0;
        ShowBusy(false);
        // The dialog can outlast the panel, so its action goes through a handle and does nothing
        // once the panel is gone.
        engine::Handle<EquipShopPanel> self(this);
        Tips::OfferRetry(response.Error, [self] {
            if (EquipShopPanel* panel = self.Get()) panel->OnClickUse();
        });
        return;
    }
    ShowBusy(false);
    if (tab_.translateOfflineDialog) {
        Tips::Single(Translate("Lose connection,please login!"), "Continue", ReLogin);
    } else {
        Tips::SingleWritten("Lose connection,please login!", "Continue", ReLogin);
    }
}

void EquipShopPanel::OnLocalized() {
    haveText = Translate("have");
    notHaveText = Translate("not_have");
    SetPartText(itemName, Translate(cateData.name));
    // Of the progress texts only the word for the top level depends on the language; numbers such
    // as 30/40 are left alone.
    if (GameData::GetInstance().IsEquipUnlock(cateData.id) && LevelNumber() >= cateData.max_level)
        SetPartText(progress, Translate("MAX"));
}

}  // namespace game
