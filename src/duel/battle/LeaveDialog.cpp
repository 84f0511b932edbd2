/*
 * Both overloads end in the same two-button Tips dialog; the shorter one supplies a fixed question
 * and moves its callback on to the longer one.
 */
#include "src/duel/battle/LeaveDialog.h"

#include <utility>

#include "src/shell/dialogs/Tips.h"

namespace game {

void ShowLeaveDialog(const std::string& content, bool async, std::function<void()> leave) {
    Tips::Double(Tips::Term(content), "Resume", "Leave Game", nullptr, std::move(leave), async);
}

void ShowLeaveDialog(std::function<void()> leave) {
    ShowLeaveDialog("Do you want to exit game?", true, std::move(leave));
}

}  // namespace game
