/*
 * Shows a player balance as formatted text and redraws or rolls it when told to by message. A
 * constant descriptor ties a UserData getter to its two messages, and the shared base class works
 * from the one its subclass passes in. Awake finds the widgets and subscribes, Start draws the
 * first figure and OnDestroy unsubscribes. The balance is read afresh at each draw or roll, so no
 * figure is cached here.
 */
#include "src/shop/purchase/CurrencyUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/widgets/text/NumberChange.h"

namespace game {

const CurrencyUpdater::Currency CoinUpdater::kCoin{&UserData::GetCoin, MessageDefine::Msg_CoinUpdate,
                                                   MessageDefine::Msg_CoinStartChange};
const CurrencyUpdater::Currency CashUpdater::kCash{&UserData::GetCash, MessageDefine::Msg_CashUpdate,
                                                   MessageDefine::Msg_CashStartChange};

void CurrencyUpdater::Awake() {
    engine::GameObject& object = *GetGameObject();
    text_ = object.GetComponent<engine::Text>();
    change_ = object.GetComponent<NumberChange>();
    // A missing widget is logged but does not stop the subscription; Draw and OnRoll test their
    // handles and skip what is absent.
    if (!text_ || !change_) {
        engine::Log::Error("UI: the balance label " + object.Name() +
                           " needs a Text and a NumberChange on its object; check its template");
    }
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Register(currency_.redrawMessage, funmsg::Bind(this, &CurrencyUpdater::OnRedraw));
    bus.Register(currency_.rollMessage, funmsg::Bind(this, &CurrencyUpdater::OnRoll));
}

void CurrencyUpdater::Start() { Draw(); }

void CurrencyUpdater::OnDestroy() {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Remove(currency_.redrawMessage, funmsg::Bind(this, &CurrencyUpdater::OnRedraw));
    bus.Remove(currency_.rollMessage, funmsg::Bind(this, &CurrencyUpdater::OnRoll));
}

// The member pointer picks the getter: kCoin leads to GetCoin and kCash to GetCash.
int64_t CurrencyUpdater::Balance() const { return (UserData::GetInstance().*currency_.balance)(); }

void CurrencyUpdater::Draw() {
    // A roll still under way would write over the new figure in its next step.
    if (NumberChange* change = change_.Get()) change->Change(Balance(), Balance(), 0, "", nullptr);
    if (engine::Text* text = text_.Get())
        text->SetText(engine::NumberFormat::Format("{0:N0}", Balance(), ProjectConst::GetCurrentCulture()));
}

void CurrencyUpdater::OnRedraw(const funmsg::Payload& payload) {
    // A payload that is not a bool is treated like false: nothing is drawn.
    const bool* now = PayloadAs<bool>(payload);
    if (now && *now) Draw();
}

void CurrencyUpdater::OnRoll(const funmsg::Payload& payload) {
    const float* seconds = PayloadAs<float>(payload);
    if (!seconds) return;
    if (NumberChange* change = change_.Get()) change->Change(Balance(), *seconds, "", nullptr);
}

}  // namespace game
