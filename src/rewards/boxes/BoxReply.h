#pragma once

#include <functional>
#include <optional>
#include <string>

#include "src/data/replies/NetResponse.h"
#include "src/rewards/boxes/CoolDownDataCondom.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"

namespace game {

// What the box page's requests share: reading a reply as accepted (code "200", success "true", readable
// data), the Retry/Cancel dialog of every failure, and the analytics of an opening. Main thread.
namespace BoxReply {
// The data of an accepted reply; none for a transport or decoding failure or a refusal.
std::optional<OpenBoxData> Opened(const NetResponse& response);
std::optional<CoolDownData> CutShort(const NetResponse& response);
// Accepted without data (a header-only reply).
bool Accepted(const NetResponse& response);
// The server answered with a readable header that refuses (a code other than "200" or success not "true");
// false for transport and decoding failures.
bool Refused(const NetResponse& response);
// A refusal of the request's one-use code ("14": spent or unknown, "500": it did not pass verification): the
// code is not worth sending again.
bool CodeRefused(const NetResponse& response);
// TipsDoubleButton with the reply's error text (the connection error when it has none), "Retry" running
// `retry` and "Cancel" doing nothing.
void OfferRetry(const NetResponse& response, std::function<void()> retry);
// The source event of cash found in a box (only when there is some).
void CountBoxCash(int cash);
// The sink event of cash paid for an opening.
void CountPaidCash(int cash);
// Deletes a stored notification moment so that the scheduler plans that notification anew.
void ForgetNotification(const char* key);
}  // namespace BoxReply

}  // namespace game
