/*
 * Forwards the dialogs of the gift windows to Tips and formats translated terms in the player's
 * culture.
 */
#include "src/rewards/gifts/GiftTips.h"

#include <utility>

#include "engine/text/NumberFormat.h"
#include "src/data/ProjectConst.h"
#include "src/net/NetReplyReader.h"
#include "src/shell/Tips.h"

namespace game::GiftTips {

void OfferRetry(const std::string& text, RetryOn side, std::function<void()> retry, std::function<void()> cancel) {
    // Tips takes the retry before the side, unlike this function.
    Tips::OfferRetry(text, std::move(retry), side, std::move(cancel));
}

void Notice(const std::string& text, const std::string& button) {
    Tips::SingleWritten(text.empty() ? Tips::Term(NetReplyReader::kConnectionError) : text, button, nullptr);
}

std::string Format(const std::string& term, int value) {
    // The translation must keep the placeholder: "Day {0}" with 3 gives "Day 3".
    return engine::NumberFormat::Format(Tips::Term(term), value, ProjectConst::GetCurrentCulture());
}

}  // namespace game::GiftTips
