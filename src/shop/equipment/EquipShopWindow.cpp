/*
 * Runs the equipment page: it finds the page's parts by name, switches between three tabs and
 * keeps the owned count, the dots and the filter label up to date. Awake fills the handles the
 * other methods read; Start then connects the toggles and sets the first tab through the same
 * handlers a tap reaches. Each tab handler goes to ChangeTab, which shows or hides that tab's
 * parts and, for the selected one, also updates the count and the tab art. The filter goes out as
 * OwnedOn plus a bus message, and OnDestroy takes back the registrations made in Awake.
 */
#include "src/shop/equipment/EquipShopWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Layout name of each tab, by EquipKind.
constexpr const char* kTabNames[] = {"bow", "arrow", "sight"};

// Horizontal edge offsets of the three tab graphics for each selected tab (rows by EquipKind): the bow's
// right, the arrow's left and right, the sight's left. The selected tab spans its cell; the others give up
// kTabGiveWay on the side facing it.
struct TabEdges {
    float bowRight, arrowLeft, arrowRight, sightLeft;
};
constexpr float G = EquipShopWindow::kTabGiveWay;
// A left offset moves its edge inwards when positive, a right one when negative, hence the signs.
// With arrows selected, the bow's right edge goes to -239 and the sight's left edge to 239, while
// both arrow edges stay at 0.
constexpr TabEdges kTabEdges[] = {
    {0, G, 0, G},    // bows
    {-G, 0, 0, G},   // arrows
    {-G, 0, -G, 0},  // sights
};

// Changes the horizontal offset alone; min.y is written back so that the vertical layout stays.
void SetLeft(engine::RectTransform* rect, float left) {
    if (!rect) return;
    engine::Vector2 min = rect->OffsetMin();
    rect->SetOffsetMin({left, min.y});
}

void SetRight(engine::RectTransform* rect, float right) {
    if (!rect) return;
    engine::Vector2 max = rect->OffsetMax();
    rect->SetOffsetMax({right, max.y});
}

std::string Translate(const char* term) { return engine::LocalizationTable::Instance().Translate(term); }

// Takes its arguments by value, since the routine outlives the call that started it. The camera is
// looked up after the wait because it may have been destroyed meanwhile.
engine::Routine StartPreview(engine::Handle<engine::Camera> camera, std::string target) {
    co_await engine::WaitSeconds(EquipShopWindow::kCameraDelaySeconds);
    if (engine::Camera* c = camera.Get()) c->SetTargetTexture(target);
}

}  // namespace

std::string EquipShopWindow::OwnedText(EquipKind kind) {
    const GameData& data = GameData::GetInstance();
    switch (kind) {
        case EquipKind::Bow:
            return std::to_string(data.GetOwneBowNum()) + "/" + std::to_string(ProjectConst::TotalBow);
        case EquipKind::Arrow:
            return std::to_string(data.GetOwneArrowNum()) + "/" + std::to_string(ProjectConst::TotalArrow);
        case EquipKind::Sight:
            break;
    }
    // Sights leave the switch by the break and share this return with a value outside the three
    // kinds, so every path yields a text.
    return std::to_string(data.GetOwneSightNum()) + "/" + std::to_string(ProjectConst::TotalSight);
}

void EquipShopWindow::Awake() {
    engine::GameObject& root = *GetGameObject();
    auto* group = TemplatePart<engine::ToggleGroup>(root, "tabs");
    for (size_t i = 0; i < tabs_.size(); ++i) {
        // The index is the EquipKind value: i = 1 binds "arrowPanel" and "tabs/arrowToggle" to the
        // slot TabOf returns for arrows.
        const std::string name = kTabNames[i];
        const std::string toggle = "tabs/" + name + "Toggle";
        Tab& tab = tabs_[i];
        tab.panel = engine::Handle<engine::GameObject>(TemplateChild(root, name + "Panel"));
        tab.toggle = engine::Handle<engine::Toggle>(TemplatePart<engine::Toggle>(root, toggle));
        tab.on = engine::Handle<engine::GameObject>(TemplateChild(root, toggle + "/on"));
        tab.off = engine::Handle<engine::GameObject>(TemplateChild(root, toggle + "/off"));
        tab.dot =
            engine::Handle<engine::RectTransform>(TemplatePart<engine::RectTransform>(root, toggle + "/dot"));
        tab.graphic = engine::Handle<engine::RectTransform>(
            TemplatePart<engine::RectTransform>(root, toggle + "/graphic"));
        if (engine::Toggle* t = tab.toggle.Get(); t && group) t->SetGroup(group);
    }
    ownToggle = engine::Handle<engine::Toggle>(TemplatePart<engine::Toggle>(root, "ownToggle"));
    ownTxt = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "ownToggle/Label"));
    ownNum = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "ownNum"));
    myEquipTxt = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "myEquipTxt"));
    equipCamera = engine::Handle<engine::Camera>(TemplatePart<engine::Camera>(root, "equipCamera"));

    // Comes after the lookups above, because it writes to myEquipTxt and would skip an empty
    // handle.
    OnLocalized();
    languageListener_ =
        engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { OnLocalized(); });
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_UpdateEquipDot,
                                         funmsg::Bind(this, &EquipShopWindow::UpdateEquipDot));
    // Lets OnDestroy remove the bus listener only if Awake has registered it.
    listening_ = true;
}

void EquipShopWindow::OnEnable() {
    // Checked again on each showing, so the offer returns for as long as day_active stays set.
    if (!DataCache::Instance().day_active || !HttpNetWork::isLogin) return;
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::RandomGift, true);
}

void EquipShopWindow::Start() {
    UpdateEquipDot({});
    SetShown(TabOf(EquipKind::Bow).panel, true);
    using Handler = void (EquipShopWindow::*)(bool);
    constexpr Handler kHandlers[] = {&EquipShopWindow::OnBowChange, &EquipShopWindow::OnArrowChange,
                                     &EquipShopWindow::OnSightChange};
    for (size_t i = 0; i < tabs_.size(); ++i) {
        if (engine::Toggle* t = tabs_[i].toggle.Get()) {
            // Set without notifying and before the listener is added, so no handler runs here; the
            // three direct calls below apply the first state.
            t->SetIsOnWithoutNotify(i == 0);
            t->OnValueChanged().AddListener([this, h = kHandlers[i]](bool b) { (this->*h)(b); });
        }
    }
    if (engine::Toggle* own = ownToggle.Get())
        own->OnValueChanged().AddListener([this](bool b) { OnValueChange(b); });
    OnBowChange(true);
    OnArrowChange(false);
    OnSightChange(false);
    // Created before the routine starts, so the texture exists by the time the camera is pointed
    // at its name.
    if (!renderTex.empty()) engine::RenderTextureRegistry::Create(renderTex, renderTexWidth, renderTexHeight);
    StartRoutine(StartPreview(equipCamera, renderTex));
}

void EquipShopWindow::OnDestroy() {
    if (engine::Camera* camera = equipCamera.Get()) camera->SetTargetTexture("");
    // A zero id means that no listener is held; clearing it afterwards keeps a second pass from
    // removing it again.
    if (languageListener_ != 0)
        engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    languageListener_ = 0;
    if (listening_)
        UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_UpdateEquipDot,
                                           funmsg::Bind(this, &EquipShopWindow::UpdateEquipDot));
    listening_ = false;
}

// Reads which panel is active instead of a stored selection, so EquipShopPanel can ask for a new
// count after a purchase without naming a kind.
void EquipShopWindow::FreshOwnNum() {
    auto visible = [this](EquipKind kind) {
        const engine::GameObject* panel = TabOf(kind).panel.Get();
        return panel && panel->ActiveSelf();
    };
    const EquipKind kind = visible(EquipKind::Arrow) ? EquipKind::Arrow
                           : visible(EquipKind::Bow) ? EquipKind::Bow
                                                     : EquipKind::Sight;
    if (engine::Text* text = ownNum.Get()) text->SetText(OwnedText(kind));
}

void EquipShopWindow::UpdateEquipDot(const funmsg::Payload&) {
    const DotRecord& dots = UserData::GetInstance().dotRecord;
    // Listed in EquipKind order, because the loop pairs counts[i] with tabs_[i]; a count of 0
    // hides the dot.
    const int counts[] = {dots.GetBowDots(), dots.GetArrowDots(), dots.GetSightDots()};
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (engine::RectTransform* dot = tabs_[i].dot.Get()) dot->GetGameObject()->SetActive(counts[i] > 0);
}

void EquipShopWindow::OnBowChange(bool b) { ChangeTab(EquipKind::Bow, b); }
void EquipShopWindow::OnArrowChange(bool b) { ChangeTab(EquipKind::Arrow, b); }
void EquipShopWindow::OnSightChange(bool b) { ChangeTab(EquipKind::Sight, b); }

void EquipShopWindow::ChangeTab(EquipKind kind, bool b) {
    Tab& tab = TabOf(kind);
    SetShown(tab.panel, b);
    SetShown(tab.on, b);
    SetShown(tab.off, !b);
    if (engine::RectTransform* dot = tab.dot.Get()) dot->SetAnchoredPosition(b ? kDotOn : kDotOff);
    // A tab being switched off stops here, so it does not matter whether the old or the new tab
    // reports first: the count and the art come from the selected one.
    if (!b) return;
    if (engine::Text* text = ownNum.Get()) text->SetText(OwnedText(kind));
    LayTabGraphics(kind);
}

void EquipShopWindow::LayTabGraphics(EquipKind selected) {
    // The offsets are absolute, not steps. Each row sets all four edges, so nothing of the
    // previous selection remains.
    const TabEdges& edges = kTabEdges[static_cast<size_t>(selected)];
    SetRight(TabOf(EquipKind::Bow).graphic.Get(), edges.bowRight);
    SetLeft(TabOf(EquipKind::Arrow).graphic.Get(), edges.arrowLeft);
    SetRight(TabOf(EquipKind::Arrow).graphic.Get(), edges.arrowRight);
    SetLeft(TabOf(EquipKind::Sight).graphic.Get(), edges.sightLeft);
}

void EquipShopWindow::OnValueChange(bool b) {
    // Stored before the message goes out, so that a panel reading OwnedOn when notified gets the
    // new value.
    OwnedOn = b;
    // The label names the choice the next tap returns to.
    if (engine::Text* text = ownTxt.Get()) text->SetText(Translate(b ? "ALL" : "OWNED"));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EquipOwnStateChange, funmsg::Payload{});
}

void EquipShopWindow::OnLocalized() {
    if (engine::Text* text = myEquipTxt.Get()) text->SetText(Translate("MY EQUIPMENT"));
}

}  // namespace game
