#pragma once

#include <functional>
#include <string>

#include "src/shell/Tips.h"

namespace game {

// The dialogs of the gift, daily and bonus windows. Main thread.
namespace GiftTips {
// Which button of the two-button dialog repeats the failed step; the other is the translated "Cancel" and only
// closes. The retry runs after the dialog has gone.
using RetryOn = Tips::RetryOn;
// TipsDoubleButton with `text` (a reply's error text, already translated; empty shows the translated
// connection error), the translated "Retry" on `side` running `retry`, and "Cancel" on the other; `cancel`
// runs when the player cancels (may be null).
void OfferRetry(const std::string& text, RetryOn side, std::function<void()> retry,
                std::function<void()> cancel = nullptr);
// TipsSingleButton with `text` (empty: the translated connection error) and `button` shown as given; the
// button only closes it.
void Notice(const std::string& text, const std::string& button);
// The translated term with `value` in its "{0}".
std::string Format(const std::string& term, int value);
}  // namespace GiftTips

}  // namespace game
