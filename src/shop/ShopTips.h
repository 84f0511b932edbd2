#pragma once

#include <functional>
#include <string>

namespace game {

// The dialogs of the shops and prompts. Main thread.
namespace ShopTips {
// TipsSingleButton with `content` and `button` shown as given; the button only closes it.
void Notice(const std::string& content, const std::string& button);
// TipsDoubleButton with `content` as given, the translated "Retry" (runs `retry` after the close) and
// "Cancel" (nothing).
void OfferRetry(const std::string& content, std::function<void()> retry);
// "Lose connection,please login!" with "Continue", both translated; its close sends "Msg_ReLogin".
void LostConnection();
// The term's translation in the current language.
std::string Term(const std::string& term);
}  // namespace ShopTips

}  // namespace game
