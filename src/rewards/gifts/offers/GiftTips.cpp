/*
 * Shows a one-button notice, falling back to the translated connection error when the text is
 * empty, and fills a number into a translated term using the current culture.
 */
#include "src/rewards/gifts/offers/GiftTips.h"

#include "engine/text/NumberFormat.h"
#include "src/data/replies/NetReplyReader.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/dialogs/Tips.h"

namespace game::GiftTips {

void Notice(const std::string& text, const std::string& button) {
    Tips::SingleWritten(text.empty() ? Tips::Term(NetReplyReader::kConnectionError) : text, button, nullptr);
}

std::string Format(const std::string& term, int value) {
    return engine::NumberFormat::Format(Tips::Term(term), value, ProjectConst::GetCurrentCulture());
}

}  // namespace game::GiftTips
