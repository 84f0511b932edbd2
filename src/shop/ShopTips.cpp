/*
 * Passes the shops' dialogs on to LoginTips, which builds them. The calls differ in whether a text
 * is shown as given or translated first, and the lost-connection dialog asks for a new login by
 * message when it closes.
 */
#include "src/shop/ShopTips.h"

#include "src/home/login/LoginTips.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

void ShopTips::Notice(const std::string& content, const std::string& button) {
    LoginTips::SingleWritten(content, button, nullptr);
}

void ShopTips::OfferRetry(const std::string& content, std::function<void()> retry) {
    LoginTips::Double(content, "Retry", "Cancel", std::move(retry), nullptr);
}

void ShopTips::LostConnection() {
    LoginTips::Single(LoginTips::Term("Lose connection,please login!"), "Continue",
                      [] { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReLogin); });
}

std::string ShopTips::Term(const std::string& term) { return LoginTips::Term(term); }

}  // namespace game
