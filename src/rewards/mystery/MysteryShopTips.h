#pragma once

#include <functional>
#include <string>

namespace game {

// The mystery shop's retry dialog: TipsDoubleButton, loaded at once, with `error` (a response's error text;
// empty shows the translated connection error), "Cancel" on the left doing nothing and "Retry" on the right
// running `retry` once the dialog has gone. Main thread.
void MysteryOfferRetry(const std::string& error, std::function<void()> retry);

}  // namespace game
