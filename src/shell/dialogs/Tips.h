#pragma once

#include <functional>
#include <string>

namespace game {

// The message dialogs every part shows. `content` is shown as given (a term the caller translated, or a
// response's error text, which the request client has translated); the button labels are terms and shown
// translated, and follow a change of language while the dialog is open. Each action runs after its dialog
// has closed; the caller guards its own lifetime in it (a handle). On the two-button dialog the back key acts
// as the left button. Main thread.
class Tips {
public:
    static void Single(const std::string& content, const std::string& button, std::function<void()> action,
                       bool async = true);
    static void Double(const std::string& content, const std::string& left, const std::string& right,
                       std::function<void()> onLeft, std::function<void()> onRight, bool async = true);
    // The two-button dialog with its content a term too, so all three texts follow the language.
    static void Ask(const std::string& content, const std::string& left, const std::string& right,
                    std::function<void()> onLeft, std::function<void()> onRight, bool async = true);
    // The same dialogs with every text shown exactly as given, whatever the interface language.
    static void SingleWritten(const std::string& content, const std::string& button,
                              std::function<void()> action, bool async = true);
    static void DoubleWritten(const std::string& content, const std::string& left, const std::string& right,
                              std::function<void()> onLeft, std::function<void()> onRight, bool async = true);
    // TipsSingleButton with `content` and `button` shown as given; the button only closes it.
    static void Notice(const std::string& content, const std::string& button);
    // Which button of the retry dialog repeats the failed step.
    enum class RetryOn { Left, Right };
    // TipsDoubleButton with `content`, "Retry" on `side` (runs `retry`) and "Cancel" on the other (runs
    // `cancel`, may be null). An empty content, as a transport failure may carry, shows the translated
    // connection error instead.
    static void OfferRetry(const std::string& content, std::function<void()> retry,
                           RetryOn side = RetryOn::Left, std::function<void()> cancel = nullptr,
                           bool async = true);
    // "Lose connection,please login!" with "Continue"; its close sends "Msg_ReLogin".
    static void LostConnection(bool async = true);
    // The prompt of a part that needs a logged-in player: "Login" sends "Msg_ReLogin", "Cancel" only closes.
    // Loaded at once, so it is up before the caller's next step.
    static void NeedLogin();
    // The partner channel's notice that its payment is switched off ("该计费暂不可用！" with "确定", the
    // partner's own terms, translated).
    static void PaymentUnavailable();
    // The term's translation in the current language.
    static std::string Term(const std::string& term);

private:
    struct Shown;
    static void OpenSingle(Shown shown, std::function<void()> action, bool async);
    static void OpenDouble(Shown shown, std::function<void()> onLeft, std::function<void()> onRight,
                           bool async);
};

}  // namespace game
