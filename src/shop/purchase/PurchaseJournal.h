#pragma once

#include <functional>
#include <string>

#include "src/data/records/PurchaseRecord.h"
#include "src/data/records/PurchaseRecordList.h"

namespace game {

// The purchase journal of the logged-in player: UserData::purchaseRecordList and its file "/purchase_" +
// user id + ".txt", one line of JSON rewritten whole from the live list on every change (RecordFile: atomic,
// a damaged file kept aside when read). An entry is added when the store reports a payment and removed when
// the server has settled it; what is left is re-sent after the next login. A write that fails keeps the
// live list as it is, so the entry reaches the file with the next change. Receipts, signatures and order ids
// never reach the log. Main thread.
class PurchaseJournal {
public:
    // What a seller adds to the bridge's values of the purchase.
    struct Grant {
        int item_id = 0;          // equipment or offer item; 0 for none
        std::string purchase_id;  // the server's offer id; empty for none
        int cashNum = 0;          // for the reward display of a later restore
        int coinNum = 0;
    };
    using Written = std::function<void(bool written)>;

    // The entry of the purchase the bridge reported last (PurchaseDataCache), by the player of UserData and
    // the build's channel.
    static PurchaseRecord MakeRecord(const Grant& grant);
    // Appends `entry` and rewrites the file. `written` hears whether the file took it, on the main thread: a
    // frame later, or at once when the player's id cannot name a file.
    static void WriteRecord(const PurchaseRecord& entry, Written written = {});
    // Removes this purchase's entry, the last one with its store order id, or the last one equal to it when
    // the store gave no order id, and rewrites the file. False, with the file untouched, when it holds none.
    static bool EraseRecord(const PurchaseRecord& entry);

    // The file's text: {"list":[...]} with each entry's members in the record's order.
    static std::string ToJson(const PurchaseRecordList& journal);

private:
    static void Rewrite(Written written);
};

}  // namespace game
