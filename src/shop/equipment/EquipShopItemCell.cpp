/*
 * Draws one equipment category as a page of a paged list and keeps its badges in step with the
 * player's data. The owner fills ItemData and Index, after which Start or Refresh draws the cell.
 * From then on bus messages redraw only the part they concern, and Update sets the scale from the
 * distance to the middle of the view. A page switch also erases the new mark of the selected
 * category and announces the change of dots.
 */
#include "src/shop/equipment/EquipShopItemCell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/data/records/DotRecord.h"
#include "src/data/tables/GameData.h"
#include "src/rewards/RewardItemLook.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/screen/RectLocalPosition.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

void SendUpdateDot() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpdateEquipDot, funmsg::Payload{});
}

}  // namespace

void EquipShopItemCell::Awake() {
    engine::GameObject& root = *GetGameObject();
    img = TemplatePartHandle<engine::Image>(root, "img");
    bgImg = TemplatePartHandle<engine::Image>(root, "bgImg");
    lockObj = engine::Handle<engine::GameObject>(TemplateChild(root, "lockObj"));
    itemName = TemplatePartHandle<engine::Text>(root, "itemName");
    equiped = engine::Handle<engine::GameObject>(TemplateChild(root, "equiped"));
    newLabel = engine::Handle<engine::GameObject>(TemplateChild(root, "newLabel"));
    upable = engine::Handle<engine::GameObject>(TemplateChild(root, "upable"));
    myTrans = engine::Handle<engine::RectTransform>(engine::RectTransform::Ensure(root));
    // Each of these three needs its matching Remove in OnDestroy, since the bindings hold this
    // cell's address.
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Register(MessageDefine::EQUIP_CHANGE, funmsg::Bind(this, &EquipShopItemCell::OnEquipChange));
    bus.Register(MessageDefine::Msg_EquipSwitch, funmsg::Bind(this, &EquipShopItemCell::OnEquipSwitch));
    bus.Register(MessageDefine::Msg_UpgradeEquip, funmsg::Bind(this, &EquipShopItemCell::OnUpgradeEquip));
}

void EquipShopItemCell::Start() {
    engine::GameObject& object = *GetGameObject();
    if (engine::GameObject* content = object.Parent()) {
        myParent = engine::Handle<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
        // Half the view's width is the point that Update measures from; without a page view it
        // stays 0.
        if (UIPageView* view = PageView())
            if (engine::RectTransform* rect = view->myTransform()) halfW = rect->Size().x * 0.5f;
    }
    Init();
    if (auto* button = object.GetComponent<engine::Button>())
        button->OnClick().AddListener([this] { OnClickSelf(); });
    if (engine::RectTransform* rect = myTrans.Get()) myPos = RectLocalPosition::Get(*rect).x;
    // The name is looked up from ItemData at the time of the change, so a cell that was pointed at
    // another category meanwhile still translates the right one.
    languageListener_ = engine::LocalizationTable::Instance().AddLanguageChangedListener([this] {
        if (engine::Text* text = itemName.Get())
            text->SetText(engine::LocalizationTable::Instance().Translate(ItemData.name));
    });
    started_ = true;
}

// Does nothing before the first Init, which Start runs; later it redraws, since data may have
// changed while the cell was inactive.
void EquipShopItemCell::OnEnable() {
    if (inited) Init();
}

void EquipShopItemCell::OnDestroy() {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Remove(MessageDefine::EQUIP_CHANGE, funmsg::Bind(this, &EquipShopItemCell::OnEquipChange));
    bus.Remove(MessageDefine::Msg_EquipSwitch, funmsg::Bind(this, &EquipShopItemCell::OnEquipSwitch));
    bus.Remove(MessageDefine::Msg_UpgradeEquip, funmsg::Bind(this, &EquipShopItemCell::OnUpgradeEquip));
    if (languageListener_ != 0)
        engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    languageListener_ = 0;
}

void EquipShopItemCell::Refresh() { Display(); }

void EquipShopItemCell::Init() {
    Display();
    inited = true;
}

void EquipShopItemCell::Display() {
    if (engine::Image* icon = img.Get()) icon->SetSprite("icon/" + std::to_string(ItemData.id));
    if (engine::Text* text = itemName.Get())
        text->SetText(engine::LocalizationTable::Instance().Translate(ItemData.name));
    if (engine::Image* frame = bgImg.Get())
        frame->SetSprite(ByQuality(ItemData.quality, greenSprite, blueSprite, yellowSprite, redSprite));
    // The lock shows exactly while the player does not own the category.
    SetShown(lockObj, !UserData::GetInstance().OwnItem(ItemData.id));
    ShowEquipped();
    ShowOwnedMarks();
    // curIndex starts at -1, so no cell counts as selected until a switch message has come.
    if (Index == curIndex) {
        // The selected page's mark was erased when it was selected; a mark added since stays in the list.
        SetShown(newLabel, false);
        SendUpdateDot();
    }
}

void EquipShopItemCell::ShowOwnedMarks() {
    // Both marks are cleared first, so the early return for a category that is not owned leaves
    // neither showing.
    SetShown(upable, false);
    SetShown(newLabel, false);
    const int id = ItemData.id;
    if (!UserData::GetInstance().OwnItem(id)) return;
    const GameData& data = GameData::GetInstance();
    auto owned = data.OwnItemDic.find(id);
    const int toNext = GameData::GetInstance().ExpToNext(id);
    // With 40 needed for the next level, 39 exp hides the hint and 40 shows it. A need of 0 hides
    // it whatever the exp, as there is no level to reach.
    SetShown(upable, owned != data.OwnItemDic.end() && toNext > 0 && owned->second.exp >= toNext);
    SetShown(newLabel, UserData::GetInstance().dotRecord.Has(id));
}

void EquipShopItemCell::ShowEquipped() {
    const UserData& user = UserData::GetInstance();
    const int id = ItemData.id;
    // One comparison against all three slots serves every tab, so the cell need not know which
    // kind it shows.
    SetShown(equiped, id == user.EquipedArrowId || id == user.EquipedBowId || id == user.EquipedSightId);
}

void EquipShopItemCell::Update() {
    engine::RectTransform* rect = myTrans.Get();
    engine::RectTransform* content = myParent.Get();
    if (!rect || !content || !started_) return;
    const float w = rect->Size().x;
    // The width divides the distance below, so a cell that has not been laid out yet is skipped.
    if (w <= 0) return;
    // Content offset plus own position minus half the view gives the distance from the middle,
    // capped at one cell width so that farther cells all take the normal scale.
    const float d = std::clamp(std::fabs(content->AnchoredPosition().x + myPos - halfW), 0.0f, w);
    // Linear between the two scales: with 0.8 and 0.65, a 400 wide cell that is 100 off the middle
    // gets 0.8 - 0.25 * 0.15 = 0.7625.
    const float scale = midScale - (d / w) * (midScale - normalScale);
    rect->GetGameObject()->GetTransform().SetLocalScale({scale, scale, scale});
}

UIPageView* EquipShopItemCell::PageView() const {
    engine::GameObject* object = GetGameObject();
    // Climbs a fixed number of parents, so a level added to or taken from the list's hierarchy
    // must be matched in kViewLevelsUp. Running out of parents gives null.
    for (int i = 0; i < kViewLevelsUp && object; ++i) object = object->Parent();
    return object ? object->GetComponent<UIPageView>() : nullptr;
}

void EquipShopItemCell::OnClickSelf() {
    if (UIPageView* view = PageView()) view->SetCurrentPage(Index);
}

void EquipShopItemCell::OnEquipChange(const funmsg::Payload&) { ShowEquipped(); }

void EquipShopItemCell::OnEquipSwitch(const funmsg::Payload& data) {
    const int* index = PayloadAs<int>(data);
    UIPageView* view = PageView();
    if (!index || !view || !view->IsAnnouncingSwitch()) return;
    // Stored even when another page was chosen; that is how a cell learns it is no longer the
    // selected one.
    curIndex = *index;
    if (curIndex != Index) return;
    SetShown(newLabel, false);
    // The mark is erased before the message goes out, so listeners that count the dots see the new
    // state.
    GameData::GetInstance().EraseDot(ItemData.id);
    SendUpdateDot();
}

void EquipShopItemCell::OnUpgradeEquip(const funmsg::Payload& data) {
    const int* id = PayloadAs<int>(data);
    if (!id || *id != ItemData.id) return;
    ShowOwnedMarks();
}

}  // namespace game
