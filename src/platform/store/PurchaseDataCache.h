#pragma once

#include <string>

namespace game {

// The purchase in flight and the last successful one: filled by the bridge's store callbacks and read by the
// buying windows as soon as "Msg_PaySuccess" arrives. Main thread; back to these values by the game reset.
class PurchaseDataCache {
public:
    static inline int curPayId = 1;              // cash-pack id chosen by the cash shop
    static inline std::string curPayIdentifier;  // sku of the last successful purchase
    static inline std::string curPaySignature;
    static inline std::string curPayOder;  // store order id
    static inline std::string curPayJson;  // store receipt
    static inline std::string localOder;   // player id + Unix seconds at Buy
    static inline int curPayItemId = 0;    // item granted with the purchase; 0 for none
    // The payment partner's token (a secret: never logged); empty while it is being fetched.
    static inline std::string MurrelToken;

    static void Reset() {
        curPayId = 1;
        curPayIdentifier.clear();
        curPaySignature.clear();
        curPayOder.clear();
        curPayJson.clear();
        localOder.clear();
        curPayItemId = 0;
        MurrelToken.clear();
    }
};

}  // namespace game
