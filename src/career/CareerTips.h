#pragma once

#include <functional>
#include <string>

namespace game {

// The message dialogs of the career's result and offer windows. Texts are already translated. Main thread.
namespace CareerTips {
// TipsSingleButton with `text` and `button`; its button only closes it.
void Notice(const std::string& text, const std::string& button);
// TipsDoubleButton with `text`, the translated "Retry" (runs `retry`) and "Cancel" (nothing). An empty text,
// as a transport failure may carry, shows the translated connection error instead.
void OfferRetry(const std::string& text, std::function<void()> retry);
// The translated term.
std::string Term(const char* term);
}  // namespace CareerTips

}  // namespace game
