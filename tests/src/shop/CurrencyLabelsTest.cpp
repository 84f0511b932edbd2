/*
 * Checks how currency codes are matched to cultures and how the coin and cash labels follow their
 * balances. Both labels go through one shared sequence, driven by a table of functions and message
 * names: first drawing, redraw at once, silent change, timed roll, interrupted roll and removal.
 * The second argument of the balance setters decides the path: true redraws the label immediately,
 * false stores the balance and leaves the old figure until a roll message arrives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/Culture.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/util/DecimalExtension.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/shop/purchase/CurrencyUpdater.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

using testing_support::FrameDriver;

class CurrencyLabelsTest : public testing_support::GameTest {};

TEST_F(CurrencyLabelsTest, CurrencyCodesFindOneCultureWhateverTheirCaseAndUnknownOnesTheFallback) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    for (const Case& c : {Case{"usd", "USD"}, Case{"eur", "EUR"}, Case{"jpy", "JPY"}, Case{"inr", "INR"}}) {
        SCOPED_TRACE(c.upper);
        const engine::Culture& culture = DecimalExtension::GetCurrency(c.upper);
        // Compares addresses, not contents: both spellings must lead to the same stored culture,
        // which is why the lookup has to return a reference to a lasting object.
        EXPECT_EQ(&DecimalExtension::GetCurrency(c.lower), &culture);
        EXPECT_EQ(culture.currencyCode, c.upper);
        EXPECT_EQ(&SDKManager::GetUserCulture(c.lower), &culture) << "the bridge uses the same rule";
    }
    // A code must match as a whole: "us" is the start of "usd" and still gets the fallback, as
    // does an empty code.
    for (const char* unknown : {"XYZ", "", "us", "dollars"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(DecimalExtension::GetCurrency(unknown).name, "zh");
        EXPECT_EQ(SDKManager::GetUserCulture(unknown).name, "zh");
    }
}

// One member of the label family: how to set its balance and the roll message.
struct Label {
    const char* name;
    void (*add)(engine::GameObject&);
    // A pointer to the setter lets the test change either balance with the same lines.
    void (UserData::*set)(int64_t, bool);
    const char* redraw;
    const char* roll;
};

// The lambdas capture nothing, so they convert to the plain function pointers of the table.
const Label kLabels[] = {
    {"coin", [](engine::GameObject& o) { o.AddComponent<CoinUpdater>(); }, &UserData::SetCoin,
     MessageDefine::Msg_CoinUpdate, MessageDefine::Msg_CoinStartChange},
    {"cash", [](engine::GameObject& o) { o.AddComponent<CashUpdater>(); }, &UserData::SetCash,
     MessageDefine::Msg_CashUpdate, MessageDefine::Msg_CashStartChange},
};

TEST_F(CurrencyLabelsTest, LabelsDrawRedrawKeepAndRollTheirBalance) {
    for (const Label& label : kLabels) {
        SCOPED_TRACE(label.name);
        UserData& user = UserData::GetInstance();
        (user.*label.set)(1234567, true);
        engine::GameObject* object = engine::GameObject::Create(label.name);
        object->AddComponent<engine::Text>();
        object->AddComponent<NumberChange>();
        label.add(*object);
        auto text = [object] { return object->GetComponent<engine::Text>()->GetText(); };
        // The label has no figure to check until a frame has run, so the balance is set before it.
        Step();
        EXPECT_EQ(text(), "1,234,567") << "drawn at the first frame";

        (user.*label.set)(1234000, true);
        EXPECT_EQ(text(), "1,234,000") << "redrawn at once";

        (user.*label.set)(1235000, false);
        FrameDriver::RunFor(2);
        EXPECT_EQ(text(), "1,234,000") << "the old figure stays until a roll";

        // The payload must be a float, the length of the roll in seconds.
        UnsafeMsgCenter::Instance().RunListener(label.roll, 1.0f);
        FrameDriver::RunFor(0.5f);
        const std::string halfway = text();
        EXPECT_NE(halfway, "1,234,000");
        EXPECT_NE(halfway, "1,235,000");
        // Together with the half second above this makes 1.1 s, just past the roll of 1 s.
        FrameDriver::RunFor(0.6f);
        EXPECT_EQ(text(), "1,235,000") << "rolled to the balance over the given seconds";

        // A redraw during a roll ends the roll at the new balance.
        (user.*label.set)(9, false);
        UnsafeMsgCenter::Instance().RunListener(label.roll, 5.0f);
        FrameDriver::RunFor(0.5f);
        (user.*label.set)(7, true);
        // Only 1.5 s of the 5 s roll have passed by now. A roll that was still running would
        // overwrite the 7 with a figure on its way to the old target.
        FrameDriver::RunFor(1);
        EXPECT_EQ(text(), "7");

        UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
        // Counts are compared as differences, so listeners registered elsewhere do not matter.
        const size_t redraws = bus.ListenerCount(label.redraw), rolls = bus.ListenerCount(label.roll);
        engine::Destroy(object);
        // The frame lets the destruction take effect, which is when the label has to give up both
        // subscriptions. It also keeps this label from reacting during the next round of the loop.
        Step();
        EXPECT_EQ(bus.ListenerCount(label.redraw), redraws - 1) << "no longer listening";
        EXPECT_EQ(bus.ListenerCount(label.roll), rolls - 1);
    }
}

}  // namespace
}  // namespace game
