/*
 * Keeps its own copy of the cached offer for `frame` and draws from that copy. Choose takes the
 * copy, Fill writes the labels, and Update measures the time left against the moment kept in
 * TimeManager. The bus brings two changes: a new list, which replaces the copy, and moved
 * guarantee counters, of which only the count is taken over. Purchases and the detail window are
 * given the copy, and taps do nothing while there is none.
 */
#include "src/rewards/boxes/HalloweenCard.h"

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/player/TimeManager.h"
#include "src/rewards/boxes/HalloweenPackInfoWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

void Bind(engine::GameObject& root, const char* path, std::function<void()> onClick) {
    // A null path means the card itself. A missing part, or one without a Button, gets no handler.
    engine::GameObject* object = path ? TemplateChild(root, path) : &root;
    if (!object) return;
    if (auto* button = object->GetComponent<engine::Button>())
        button->OnClick().AddListener(std::move(onClick));
}

}  // namespace

void HalloweenCard::Awake() {
    engine::GameObject& root = *GetGameObject();
    labels_.Bind(root, "");
    timeTxt = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "timeTxt"));
    Bind(root, nullptr, [this] { OnClickCard(); });
    Bind(root, "btnOpen", [this] { OnClickOpen(); });
    Bind(root, "btnOpen5", [this] { OnClickOpen5(); });
    Listen(true);
}

void HalloweenCard::OnDestroy() { Listen(false); }

void HalloweenCard::Listen(bool on) {
    static constexpr std::pair<const char*, void (HalloweenCard::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_RequestHalloweenBoxInfoComplete, &HalloweenCard::OnBoxInfo},
        {MessageDefine::Msg_RedCountChange, &HalloweenCard::OnRedCountChange},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void HalloweenCard::Start() {
    started = true;
    Choose();
    Fill();
}

void HalloweenCard::OnEnable() {
    // A showing before Start is skipped, as Start does the same two steps itself.
    if (!started) return;
    Choose();
    Fill();
}

void HalloweenCard::Choose() { data = HalloweenBoxSale::OfferOf(frame); }

void HalloweenCard::Fill() {
    if (data) labels_.Fill(*data);
}

void HalloweenCard::Update() {
    count += engine::Time::DeltaTime();
    if (count < 1) return;
    // Taking off one second instead of clearing keeps the remainder: 1.02 becomes 0.02, so the
    // ticks do not drift.
    count -= 1;
    const double elapsed = engine::Time::RealtimeSinceStartup() - TimeManager::ServerSetHalloweenBoxMoment;
    // With `diff` 100 and 40.3 seconds gone, 59.7 rounds up to 60, so 0 is reached only when the
    // whole time has passed. Without an offer the result is 0 and the card hides.
    const int64_t left =
        data ? static_cast<int64_t>(std::ceil(static_cast<double>(data->diff) - elapsed)) : 0;
    if (left <= 0) {
        GetGameObject()->SetActive(false);
        if (engine::Text* text = timeTxt.Get()) text->SetText("0");
        return;
    }
    if (engine::Text* text = timeTxt.Get()) text->SetText(GameUtil::ConvertToTimeStrDHM(left));
}

void HalloweenCard::OnBoxInfo(const funmsg::Payload& payload) {
    const bool* got = PayloadAs<bool>(payload);
    if (!got || !*got || !GetGameObject()->ActiveInHierarchy()) return;
    Choose();
    if (!data || data->diff <= 0) GetGameObject()->SetActive(false);
}

void HalloweenCard::OnRedCountChange(const funmsg::Payload&) {
    // The counters move in the cached list; the card shows its entry's.
    if (std::optional<HalloweenBoxData> offer = HalloweenBoxSale::OfferOf(frame)) {
        // Only the count is copied; prices and time stay as they were chosen.
        if (data) data->last_open_count = offer->last_open_count;
    }
    if (data) labels_.FillRed(*data);
}

void HalloweenCard::OnClickCard() {
    if (!data) return;
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::HalloweenPackInfo, true, [offer = *data](BaseWindow* window) {
            if (auto* info = dynamic_cast<HalloweenPackInfoWindow*>(window)) info->slot = offer;
        });
    }
}

void HalloweenCard::OnClickOpen() { Buy(1); }
void HalloweenCard::OnClickOpen5() { Buy(5); }

void HalloweenCard::Buy(int boxes) {
    // The null callback stands for a seller without a window to close.
    if (data) HalloweenBoxSale::Buy(*this, *data, boxes, nullptr);
}

}  // namespace game
