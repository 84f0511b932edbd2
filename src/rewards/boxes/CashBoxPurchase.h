#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "src/data/replies/NetResponse.h"
#include "src/data/replies/SyncReply.h"

namespace game {

// The steps every seller of boxes for game cash shares: the balance checked before the request, the busy
// overlay over it, a failure offered again. Main thread.
class CashBoxPurchase {
public:
    // True when the cash balance covers `price`: the busy overlay is up and the caller sends the purchase.
    // Else `beforeShop` runs (a seller's window closes itself), the player is taken to the shop's cash
    // section and the answer is false.
    static bool Begin(int64_t price, const std::function<void()>& beforeShop = {});

    // The data of an accepted purchase reply (`success` "true" with readable data). On a transport error, an
    // unreadable reply or a refusal: the "Cancel"/"Retry" dialog, whose Retry runs `retry` (which starts
    // again at Begin), and none. The busy overlay closes either way.
    template <class Data>
    static std::optional<Data> Accepted(const NetResponse& response, std::function<void()> retry) {
        Finished();
        std::optional<SyncReply<Data>> reply;
        if (!response.NetWorkError) reply = SyncReply<Data>::Read(response.Data, JsonMapper::Mode::Plain);
        if (reply && reply->success == "true" && reply->data) return std::move(reply->data);
        const bool unreadable = reply && reply->success == "true";
        Refused(response, unreadable ? reply->error : std::string(), std::move(retry));
        return std::nullopt;
    }

private:
    static void Finished();
    static void Refused(const NetResponse& response, const std::string& readError,
                        std::function<void()> retry);
};

}  // namespace game
