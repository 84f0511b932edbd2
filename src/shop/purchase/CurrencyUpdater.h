#pragma once

#include <cstdint>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class NumberChange;
class UserData;

// A balance label: the Text and the NumberChange on its object show one balance of UserData, "{0:N0}" in the
// screen culture. It draws at its first frame, redraws at once on its redraw message with true (false keeps
// the old figure for a later roll) and, on its roll message (float seconds), rolls from the figure shown to
// the balance. Listens from creation to destruction. Main thread.
class CurrencyUpdater : public engine::Component {
public:
    // One member of the family: its balance and its two messages.
    struct Currency {
        int64_t (UserData::*balance)() const;
        const char* redrawMessage;  // payload bool
        const char* rollMessage;    // payload float seconds
    };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnRedraw(const funmsg::Payload& payload);
    void OnRoll(const funmsg::Payload& payload);

protected:
    explicit CurrencyUpdater(const Currency& currency) : currency_(currency) {}

private:
    int64_t Balance() const;
    void Draw();

    const Currency& currency_;
    engine::Handle<engine::Text> text_;
    engine::Handle<NumberChange> change_;
};

class CoinUpdater final : public CurrencyUpdater {
public:
    static const Currency kCoin;  // UserData::GetCoin, "Msg_CoinUpdate", "Msg_CoinStartChange"
    CoinUpdater() : CurrencyUpdater(kCoin) {}
};

class CashUpdater final : public CurrencyUpdater {
public:
    static const Currency kCash;  // UserData::GetCash, "Msg_CashUpdate", "Msg_CashStartChange"
    CashUpdater() : CurrencyUpdater(kCash) {}
};

}  // namespace game
