#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/tables/Category.h"
#include "src/net/BalanceCheck.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIWindowName.h"

namespace game {

class EquipShopItemCell;
class EquipShopWindow;
class EquipShow;
class StoreSale;
class UIPageView;
struct NetResponse;
struct PurchaseRecord;

// One level row of a tab's kind as the detail view reads it.
struct EquipPanelLevel {
    int id = 0;
    int exp_to_next = 0;
    std::array<double, 3> values{};  // rows 1 to 3; the sight's third is unused
    bool realShowDis = false;
};

// One step of the preview camera's loop: the axes it moves (x, y, z) to `to` over `seconds`, linear.
struct CameraStep {
    std::array<bool, 3> axes;
    engine::Vector3 to;
    float seconds;
};

// What the bow, arrow and sight tabs do differently: one row each; nothing else differs.
struct EquipTab {
    int firstId, lastId;  // category ids taken from the category table
    int (*equipped)();
    void (*equip)(int cateId);
    std::optional<EquipPanelLevel> (*level)(int cateId);  // the owned level, or level 01
    std::array<const char*, 3> formats;                   // null: the have/not-have row
    std::array<float*, 3> maxima;
    std::array<const char*, 3> descTerms;
    const char* modelPrefix;
    engine::Vector3 modelPosition;
    std::optional<engine::Vector3> modelRotation;  // degrees; none: as loaded
    bool framesModel;                              // centred on its holder's axis (FramePreviewModel)
    bool turnsRoot;                                // the panel turns `equipRoot`; else the model spins
    std::vector<CameraStep> cameraLoop;            // empty: the camera only rests at camPos
    int viewerMode;                                // EquipShow's mode; 0 turns `equipRoot`
    engine::Vector3 viewerCamera;
    UIWindowName upgradeWindow;
    const char* upgradeMessage;
    bool translateOfflineDialog;   // "Lose connection,please login!" and its "Continue"
    bool translateRefusalContinue;  // "Continue" of the equip refusal
    const char* legendaryProduct;   // sold for quality 3
    const char* epicProduct;        // sold for quality 4
    int legendaryCents, epicCents;  // their amounts; the analytics report them in dollars
    const char* rareEvent;          // design events after a purchase of quality 2, 3 and 4
    const char* legendaryEvent;
    const char* epicEvent;
};

// An equipment tab of the Equip page: every category of its kind in two paged views ("all" and "owned",
// EquipShopWindow::OwnedOn picks the visible one), the detail view of the current category `cateData`
// with its buttons, and its 3D preview under a travelling camera. One design for the three tabs of
// EquipTab.
//
// Once per load: the bus listeners and the language listener (Awake, removed at destruction); the "all"
// list and its cells (from the first refresh on, over frames while the tab is shown: kCellsPerFrame). On the
// frame after the first (the page's other starts fill the first) and on every later showing: a full refresh
// (`Init`). Hidden, a tab with a camera loop stops it with the camera at camPos. The panel's StoreSale answers
// only the store purchases this panel started, also while another tab is shown. Main thread.
//
// Layout parts: "allPageview", "ownedPageview" (UIPageView); "itemName"; "unlockPanel" with "level",
// "progress", "progressBar", "btnUse", "BtnBuy1" ("TxtPrice1", "cashObj1"), "upgradeArrow", "upgradeLight",
// "upgradeBtn"; "lockPanel" with "BtnGet", "BtnBuy" ("TxtPrice", "cashObj"); "attrs/progressBar1..3",
// "attrs/Num1..3", "attrs/desc1..3" (buttons and tip anchors); "equipBtn"; "equipRoot"; "equipShow"
// (EquipShow). The preview camera is the page's "equipCamera", a sibling of the panel.
class EquipShopPanel : public engine::Component {
public:
    static constexpr float kBarSeconds = 0.3f;
    static constexpr float kModelScale = 192;
    static constexpr float kRootDegreesPerFrame = -1.2f;  // per frame, not per second
    static constexpr float kTallScreen = 2.0f;
    static constexpr float kTallViewScale = 1.27f;
    static constexpr int kSilentResends = 2;
    // The "all" list is built over frames: the first frame makes the cells up to the one after the equipped
    // item (the page it stands on and its neighbours), every later frame this many more, in list order.
    static constexpr size_t kCellsPerFrame = 3;
    static constexpr engine::Vector3 camPos{0, 10, 0};

    std::string cellTemplate;  // layout field: the cells' resource path

    Category cateData;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void DealDatas();
    void CreateCells();
    // True once every category of the "all" list has its cell.
    bool AllCellsBuilt() const { return cellsFailed_ || allCells.size() >= allDatas.size(); }
    void JumpToEquiped();
    void CurrentChangeInit();
    void OnCurrentChangeAll(int index);
    void OnCurrentChangeOwned(int index);

    void OnClickUse();
    void OnClickUpgrade();
    void OnClickEquip();
    void OnClickDescBtn(int num);
    void OnClickGet();
    void OnClickBuy();

    const std::vector<Category>& AllDatas() const { return allDatas; }
    const std::vector<Category>& OwnDatas() const { return ownDatas; }
    const std::vector<engine::Handle<EquipShopItemCell>>& AllCells() const { return allCells; }
    const std::vector<engine::Handle<EquipShopItemCell>>& OwnCells() const { return ownCells; }
    engine::GameObject* Model(int cateId) const;
    bool CameraLoopRunning() const { return camSeq.IsActive(); }
    bool Inited() const { return inited; }
    bool IsTouch() const { return isTouch; }
    const EquipTab& Tab() const { return tab_; }

protected:
    explicit EquipShopPanel(const EquipTab& tab) : tab_(tab) {}

private:
    struct AttributeRow {
        engine::Handle<engine::Image> bar;
        engine::Handle<engine::Text> num;
        engine::Handle<engine::GameObject> anchor;
        engine::TweenHandle fill;
    };

    static void ShowBusy(bool on);  // the busy overlay Waiting
    // Buying, Rare for cash and Epic or Legend through the store (EquipShopPanelBuy.cpp).
    void SetUpStoreSale();
    void PurchaseLogic();
    void SendCashPurchase();
    void OnBuySuccess(const NetResponse& response);
    // The server sold the Rare item: it is owned here too.
    void RareBought();
    void OnStorePurchaseVerified(const PurchaseRecord& entry);
    void PurchaseRefresh();

    bool Visible() const;
    bool Equipped(int cateId) const { return cateId == tab_.equipped(); }
    int LevelNumber() const;
    void StartCameraLoop();
    void StopCameraLoop(engine::Vector3 rest);
    void ShowButtons(bool owned);
    void ShowAttributes(const EquipPanelLevel* level);
    void ShowModel();
    void OnEquipLoaded(const std::shared_ptr<engine::Template>& templ);
    void PointCell(EquipShopItemCell& cell, const Category& data, int index);
    EquipShopItemCell* MakeCell(UIPageView& view);
    // Appends up to `count` cells of the "all" list; their pages' reports are not the player's choice.
    void BuildAllCells(size_t count);
    void SendEquip();
    void OnEquipChange(const NetResponse& response);
    void OnUpgrade(const funmsg::Payload&);
    void OnEquipOwnStateChange(const funmsg::Payload&);
    void OnTouchEquipShowTips(const funmsg::Payload& data);
    void OnCloseEquipShowTips(const funmsg::Payload&);
    void OnLocalized();
    void ShowNum3();
    bool OwnedOn() const;

    const EquipTab& tab_;
    std::vector<Category> allDatas;
    std::vector<Category> ownDatas;
    std::vector<engine::Handle<EquipShopItemCell>> allCells;
    std::vector<engine::Handle<EquipShopItemCell>> ownCells;
    std::map<int, engine::Handle<engine::GameObject>> objs;
    int tryTime = 0;
    LostSpend rareSpend_;  // the balances before the Rare purchase in flight
    engine::TweenHandle camSeq;
    bool inited = false;
    long long initFrame_ = 0;  // the frame of the first refresh, set at the start
    bool firstIn = true;
    bool isTouch = false;
    bool isShowDis = false;
    bool building_ = false;
    bool cellsFailed_ = false;  // the cell template makes no cell: stop trying
    std::string haveText, notHaveText;  // looked up once per language

    engine::Handle<UIPageView> allPageview, ownedPageview;
    engine::Handle<engine::GameObject> unlockPanel, lockPanel, BtnGet, BtnBuy, cashObj, BtnBuy1, cashObj1,
        btnUse, upgradeArrow, upgradeLight, upgradeBtn;
    engine::Handle<engine::Text> TxtPrice, TxtPrice1, itemName, level, progress;
    engine::Handle<engine::Image> progressBar;
    std::array<AttributeRow, 3> rows_;
    engine::Handle<engine::Transform> equipRoot;
    engine::Handle<engine::Camera> cam;
    engine::Handle<EquipShow> equipShow;
    engine::Handle<EquipShopWindow> pWindow;
    engine::Handle<StoreSale> sale_;
    int languageListener_ = 0;
};

class EquipShopBowPanel final : public EquipShopPanel {
public:
    static const EquipTab kTab;
    EquipShopBowPanel() : EquipShopPanel(kTab) {}
};

class EquipShopArrowPanel final : public EquipShopPanel {
public:
    static const EquipTab kTab;
    EquipShopArrowPanel() : EquipShopPanel(kTab) {}
};

class EquipShopSightPanel final : public EquipShopPanel {
public:
    static const EquipTab kTab;
    EquipShopSightPanel() : EquipShopPanel(kTab) {}
};

}  // namespace game
