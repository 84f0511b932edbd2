#pragma once

#include <string>

namespace game {

// The dialogs of the gift, daily and bonus windows. Main thread.
namespace GiftTips {
// TipsSingleButton with `text` (empty: the translated connection error) and `button` shown as given; the
// button only closes it.
void Notice(const std::string& text, const std::string& button);
// The translated term with `value` in its "{0}".
std::string Format(const std::string& term, int value);
}  // namespace GiftTips

}  // namespace game
