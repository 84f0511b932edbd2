/*
 * Shows one special offer as a shop panel, joining an OfferPreview for the picture and an
 * OfferSale for purchase and countdown. Awake wires both and starts listening; Show redraws on
 * each activation; Update turns the model and hides the panel once the offer is over. Everything
 * that needs the offer record checks sData first, so a panel without one stays idle.
 */
#include "src/rewards/gifts/offers/SpecialGiftPanel.h"

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

constexpr float kSpecialGiftPanelDelaySetSeconds = 0.01f;

}  // namespace

void SpecialGiftPanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    // Panels 1 and 2 take kLayers[0] and kLayers[1]; any other Index would read outside that
    // pairing, so it leaves modelLayer as it is.
    if (Index == 1 || Index == 2) preview.modelLayer = kLayers[Index - 1];
    preview.keepCameraLoop = true;
    preview.Bind(root);
    title_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "title"));
    timeTxt_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "timeTxt"));
    BindPartButton(root, "btnBuy", [this] { OnClickBuy(); });
    sale.onDone = [this] {
        // With a limit of 1 or less, this purchase was the last one and the panel goes; otherwise
        // it stays for another.
        if (sData && sData->limite <= 1) GetGameObject()->SetActive(false);
    };
    sale.Attach(root);
    Listen(true);
}

void SpecialGiftPanel::OnDestroy() {
    Listen(false);
    preview.Release();
}

void SpecialGiftPanel::Listen(bool on) {
    static constexpr std::pair<const char*, void (SpecialGiftPanel::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_RewardAnimOver, &SpecialGiftPanel::OnAnimOver0},
        {MessageDefine::Msg_SkuGot, &SpecialGiftPanel::OnGotSku},
    };
    Bus().Listen(on, this, table);
    engine::LocalizationTable& table2 = engine::LocalizationTable::Instance();
    if (on) {
        languageListener_ = table2.AddLanguageChangedListener([this] { OnLocalized(); });
    } else if (languageListener_ != 0) {
        table2.RemoveLanguageChangedListener(languageListener_);
        languageListener_ = 0;
    }
}

void SpecialGiftPanel::Start() {
    Show();
    started = true;
}

void SpecialGiftPanel::OnEnable() {
    // The first showing is left to Start; without this flag an earlier OnEnable would draw
    // everything twice.
    if (started) Show();
}

void SpecialGiftPanel::Show() {
    // Makes the next Tick a full step, so the time left appears at once and not a second later.
    sale.count = 1;
    Invoke("DelaySet", kSpecialGiftPanelDelaySetSeconds, [this] { preview.DelaySet(); });
    if (engine::Text* t = title_.Get()) t->SetText(Tips::Term("SPECIAL PACK"));
    if (sData) preview.Init(OfferLook::Of(*sData));
}

void SpecialGiftPanel::Hide() {
    GetGameObject()->SetActive(false);
    Bus().RunListener(MessageDefine::Msg_SpecialStateChange);
}

void SpecialGiftPanel::Update() {
    preview.Turn();
    if (sData && !sale.Tick(*sData, timeTxt_.Get())) Hide();
}

void SpecialGiftPanel::OnClickBuy() {
    if (sData) sale.OnClickBuy(*sData);
}

void SpecialGiftPanel::OnGotSku(const funmsg::Payload&) {
    // Refreshes the prices alone, which spares rebuilding the model.
    if (sData) preview.FillPrices(OfferLook::Of(*sData));
}

void SpecialGiftPanel::OnAnimOver0(const funmsg::Payload&) {
    // A hidden panel still hears the bus, and must not move its reward chain on.
    if (GetGameObject()->ActiveInHierarchy()) sale.OnRewardAnimOver();
}

void SpecialGiftPanel::OnLocalized() {
    if (engine::Text* t = title_.Get()) t->SetText(Tips::Term("SPECIAL PACK"));
    if (sData) preview.Localize(OfferLook::Of(*sData));
}

}  // namespace game
